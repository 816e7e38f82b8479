#include "transactions/natureza.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/ui/servicos.h"
#include "transactions/valores_parametro.h"

namespace transacoes {

namespace {

std::optional<long> idLido(const db::Valor& v)
{
    if (v.isNull()) return std::nullopt;
    return long(v.toLongLong());
}

// The values of every column but the unit and the key, in the order of kColunas.
QVariantList valoresColunas(const Natureza& n)
{
    return {valorTipoNatureza(n.tipoNatureza),
            textoOuNulo(n.descricao),
            textoOuNulo(n.abreviacao),
            textoOuNulo(n.codigo),
            textoOuNulo(n.classificacao),
            n.sensoID,
            idOuNulo(n.planoContaID),
            sinal(n.frenteCaixa),
            sinal(n.influenciaEstoque),
            sinal(n.controleEstoqueTerceiro),
            idOuNulo(n.historicoID),
            sinal(n.controleIndTerceiro),
            valorCalculaIcmsST(n),
            idOuNulo(n.tributacaoPISID),
            idOuNulo(n.tributacaoCOFINSID),
            idOuNulo(n.tributacaoIPIID),
            idOuNulo(n.tributacaoIPIEnqID),
            valor2(n.descontoBasePIS),
            valor2(n.descontoBaseCOFINS),
            sinal(n.areaLivreComercio),
            valor2(n.pisAliquota),
            valor2(n.cofinsAliquota),
            valor2(n.snAliquotaTotal),
            valor2(n.snAliquotaICMS),
            valorTributacaoSem(n.icmsIsento),
            valorTributacaoSem(n.ipiIsento),
            sinal(n.leiTransparenciaFiscal),
            valorGerarFCI(n)};
}

const QStringList kColunas = {QStringLiteral("TipoNatureza"),
                              QStringLiteral("Descricao"),
                              QStringLiteral("Abreviacao"),
                              QStringLiteral("Codigo"),
                              QStringLiteral("Classificacao"),
                              QStringLiteral("SensoID"),
                              QStringLiteral("PlanoContaID"),
                              QStringLiteral("FrenteCaixa"),
                              QStringLiteral("InfluenciaEstoque"),
                              QStringLiteral("ControleEstoqueTerceiro"),
                              QStringLiteral("HistoricoID"),
                              QStringLiteral("ControleIndTerceiro"),
                              QStringLiteral("CalculaIcmsST"),
                              QStringLiteral("TributacaoPISID"),
                              QStringLiteral("TributacaoCOFINSID"),
                              QStringLiteral("TributacaoIPIID"),
                              QStringLiteral("TributacaoIPIEnqId"),
                              QStringLiteral("DescontoBasePIS"),
                              QStringLiteral("DescontoBaseCOFINS"),
                              QStringLiteral("AreaLivreComercio"),
                              QStringLiteral("PISAliquota"),
                              QStringLiteral("COFINSAliquota"),
                              QStringLiteral("SNAliquotaTotal"),
                              QStringLiteral("SNAliquotaICMS"),
                              QStringLiteral("TributacaoSemICMS"),
                              QStringLiteral("TributacaoSemIPI"),
                              QStringLiteral("LeiTransparenciaFiscal"),
                              QStringLiteral("GerarFCI")};

} // namespace

int valorTipoNatureza(int piTipoEscolhido)
{
    switch (piTipoEscolhido) {
    case kNaturezaVendas:
    case kNaturezaServicos:
    case kNaturezaOutrasSaidas:
    case kNaturezaCompras:
    case kNaturezaOutrasEntradas:
    case kNaturezaDevolucaoCompras: return piTipoEscolhido;
    default: return kNaturezaDevolucaoVendas;
    }
}

QList<int> tiposNaturezaDoSenso(int piSenso)
{
    switch (piSenso) {
    case kSensoEntrada: return {kNaturezaCompras, kNaturezaOutrasEntradas, kNaturezaDevolucaoVendas};
    case kSensoSaida: return {kNaturezaVendas, kNaturezaServicos, kNaturezaOutrasSaidas, kNaturezaDevolucaoCompras};
    default:
        return {kNaturezaVendas,         kNaturezaServicos,         kNaturezaOutrasSaidas,   kNaturezaCompras,
                kNaturezaOutrasEntradas, kNaturezaDevolucaoCompras, kNaturezaDevolucaoVendas};
    }
}

int tipoNaturezaPadrao(int piSenso) { return piSenso == kSensoSaida ? kNaturezaVendas : kNaturezaCompras; }

int sensoPlanoContaLista(int piSenso, int piTipo)
{
    if (piSenso == kSensoSaida) return piTipo == kNaturezaOutrasSaidas ? 3 : 1;
    return piTipo == kNaturezaOutrasEntradas ? 3 : 2;
}

int sensoPlanoContaEscolha(int piSenso)
{
    switch (piSenso) {
    case kSensoSaida: return 1;
    case kSensoEntrada: return 2;
    default: return 3;
    }
}

std::optional<QString> lerPlanoConta(long plPlanoContaID, int piSensoPlano)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral(
                                 "SELECT Descricao FROM PlanoConta WHERE PlanoContaID = ? AND SensoPlanoID = ?"),
                             {qlonglong(plPlanoContaID), piSensoPlano});
    if (rs.eof()) return std::nullopt;
    const QString d = rs["Descricao"].toString();
    rs.fechar();
    return d;
}

std::optional<Natureza> lerNatureza(long plNaturezaID)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT * FROM Natureza WHERE NaturezaID = ?"), {qlonglong(plNaturezaID)});
    if (rs.eof()) return std::nullopt;
    Natureza n;
    auto num = [&](const char* c) { return rs[QLatin1String(c)].toDouble(); };
    auto flag = [&](const char* c) { return rs[QLatin1String(c)].toBool(); };
    n.naturezaID = long(rs["NaturezaID"].toLongLong());
    n.descricao = rs["Descricao"].toString();
    n.abreviacao = rs["Abreviacao"].toString();
    n.codigo = rs["Codigo"].toString();
    n.classificacao = rs["Classificacao"].toString();
    n.tipoNatureza = rs["TipoNatureza"].toInt();
    n.sensoID = rs["SensoID"].toInt();
    n.planoContaID = idLido(rs["PlanoContaID"]);
    n.historicoID = idLido(rs["HistoricoID"]);
    n.tributacaoPISID = idLido(rs["TributacaoPISID"]);
    n.tributacaoCOFINSID = idLido(rs["TributacaoCOFINSID"]);
    n.tributacaoIPIID = idLido(rs["TributacaoIPIID"]);
    n.tributacaoIPIEnqID = idLido(rs["TributacaoIPIEnqId"]);
    n.descontoBasePIS = num("DescontoBasePIS");
    n.descontoBaseCOFINS = num("DescontoBaseCOFINS");
    n.pisAliquota = num("PISAliquota");
    n.cofinsAliquota = num("COFINSAliquota");
    n.snAliquotaTotal = num("SNAliquotaTotal");
    n.snAliquotaICMS = num("SNAliquotaICMS");
    n.influenciaEstoque = flag("InfluenciaEstoque");
    n.frenteCaixa = flag("FrenteCaixa");
    n.controleEstoqueTerceiro = flag("ControleEstoqueTerceiro");
    n.controleIndTerceiro = flag("ControleIndTerceiro");
    // Null counts as "do not compute" too.
    n.naoCalcularIcmsSt = !flag("CalculaIcmsST");
    n.areaLivreComercio = flag("AreaLivreComercio");
    n.leiTransparenciaFiscal = rs["LeiTransparenciaFiscal"].toInt() == 1;
    n.icmsIsento = rs["TributacaoSemICMS"].toInt() == 2;
    n.ipiIsento = rs["TributacaoSemIPI"].toInt() == 2;
    n.gerarFCI = rs["GerarFCI"].toInt() == 1;
    rs.fechar();
    return n;
}

bool codigoNaturezaDuplicado(const QString& psCodigo, long plExceto)
{
    QString sql = QStringLiteral("SELECT NaturezaID FROM Natureza WHERE Codigo = ?");
    QVariantList p{psCodigo.trimmed()};
    if (plExceto != 0) {
        sql += QStringLiteral(" AND NaturezaID <> ?");
        p << qlonglong(plExceto);
    }
    db::Recordset rs = goConexao->consultar(sql, p);
    const bool existe = !rs.eof();
    rs.fechar();
    return existe;
}

int msLimparNaturezaFrenteCaixa(qint16 piPermissao)
{
    return gfExecutarSQL(QStringLiteral("UPDATE Natureza SET FrenteCaixa = 0"), piPermissao, true);
}

int inserirNatureza(Natureza& n, qint16 piPermissao)
{
    const QString marcadores = QStringLiteral(", ?").repeated(kColunas.size());
    const QString sql = QStringLiteral("INSERT INTO Natureza (UnidadeOperacionalID, NaturezaID, %1) VALUES (?, ?%2)")
                            .arg(kColunas.join(QStringLiteral(", ")), marcadores);
    const long unidade = ui::servicos().unidadeAtual();
    return gfInserirComNovoID(
        QStringLiteral("Natureza"),
        [&](long chave) {
            n.naturezaID = chave;
            return gfExecutarSQL(sql, piPermissao, true,
                                 QVariantList{qlonglong(unidade), qlonglong(chave)} + valoresColunas(n));
        },
        &n.naturezaID);
}

int alterarNatureza(const Natureza& n, qint16 piPermissao)
{
    const QString sql =
        QStringLiteral("UPDATE Natureza SET %1 = ? WHERE NaturezaID = ?").arg(kColunas.join(QStringLiteral(" = ?, ")));
    return gfExecutarSQL(sql, piPermissao, true, valoresColunas(n) << qlonglong(n.naturezaID));
}

comum::Resultado gravarNatureza(Natureza& n, qint16 piPermissao)
{
    const bool nova = n.naturezaID == 0;
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        // The code is unique across the units: judged under the write lock, so that two
        // workstations saving one code cannot both pass the window's earlier check.
        if (codigoNaturezaDuplicado(n.codigo, n.naturezaID))
            return comum::Resultado::falha(QStringLiteral("Registro já existe no banco de dados central."),
                                           QStringLiteral("cmbDescricao"));
        int passo = n.frenteCaixa ? msLimparNaturezaFrenteCaixa(piPermissao) : kSqlExecutado;
        if (passo == kSqlExecutado) passo = nova ? inserirNatureza(n, piPermissao) : alterarNatureza(n, piPermissao);
        return passo == kSqlExecutado ? comum::Resultado::sucesso() : comum::Resultado::falha(comum::kErroGravacao);
    });
    if (!r && nova) n.naturezaID = 0;
    return r;
}

int excluirNatureza(long plNaturezaID, qint16 piPermissao)
{
    return gfExecutarSQL(QStringLiteral("DELETE FROM Natureza WHERE NaturezaID = ?"), piPermissao, true,
                         {qlonglong(plNaturezaID)});
}

} // namespace transacoes
