#include "notas_impressas/emissao_nota.h"

#include "common/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/opcoes.h"
#include "notas_impressas/modelo_nota.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "platform/ui/servicos.h"

#include <algorithm>
#include <map>
#include <optional>

namespace notas {

namespace {

long unidadeDaEmissao() { return ui::servicos().unidadeAtual(); }

QString tiposDoGrupo(int piTipoTransacao)
{
    return grupoNumeracao(piTipoTransacao) == 1 ? QStringLiteral("1, 4, 5, 6") : QString::number(piTipoTransacao);
}

QString colunaDaLista(const QString& psTexto, int piLargura)
{
    return psTexto.left(piLargura).leftJustified(piLargura, QLatin1Char(' '));
}

QString formatacaoDaUnidade() { return lerConfiguracaoNota(*goConexao, unidadeDaEmissao()).formatacaoNumeroNota; }

} // namespace

int grupoNumeracao(int piTipoTransacao)
{
    return (piTipoTransacao == 1 || piTipoTransacao == 4 || piTipoTransacao == 5 || piTipoTransacao == 6)
               ? 1
               : piTipoTransacao;
}

int mfConsultarTipoTransacao(long plTransacaoID)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT TipoTransacaoID FROM Transacao WHERE TransacaoID = ?"),
                             {qlonglong(plTransacaoID)});
    return rs.eof() ? 0 : rs.campo(0).toInt();
}

namespace {

// The numbers the group's printed invoices hold in the current unit: the stored number of the rows
// this screen records (the one the unique index guards), and for older rows, which have none,
// the digits of their text, whatever the unit's number format put around them.
std::vector<long long> numerosDoGrupo(int piTipoTransacao)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT NF.NumeroFormulario, NF.NumeroNota FROM NotaFiscal NF INNER JOIN Transacao T ON "
                       "T.TransacaoID = NF.TransacaoID WHERE T.UnidadeOperacionalID = ? AND T.TipoTransacaoID IN (%1) "
                       "AND (T.ModeloNFID IS NULL OR T.ModeloNFID <> 55) AND (NF.NumeroNota IS NOT NULL OR "
                       "NF.NumeroFormulario IS NOT NULL) UNION ALL SELECT NumeroFormulario, NumeroNota FROM "
                       "NotaFiscal WHERE UnidadeOperacionalID = ? AND GrupoNumeracao = ? AND NumeroFormulario IS "
                       "NOT NULL")
            .arg(tiposDoGrupo(piTipoTransacao)),
        {qlonglong(unidadeDaEmissao()), qlonglong(unidadeDaEmissao()), grupoNumeracao(piTipoTransacao)});
    std::vector<long long> numeros;
    for (; !rs.eof(); rs.moveNext()) {
        if (!rs.campo(0).isNull()) {
            numeros.push_back(rs.campo(0).toLongLong());
            continue;
        }
        if (const std::optional<long long> n = lerNumeroNota(rs.campo(1).toString())) numeros.push_back(*n);
    }
    return numeros;
}

} // namespace

std::optional<long long> lerNumeroNota(const QString& psTexto)
{
    bool ok = false;
    const long long n = gfExtrairNumeros(psTexto).toLongLong(&ok);
    return ok ? std::optional<long long>(n) : std::nullopt;
}

comum::Resultado verificarNumerosLivres(const std::vector<NotaNumerada>& pvNotas)
{
    std::map<int, std::vector<long long>> tomados;
    for (const NotaNumerada& n : pvNotas) {
        const int tipo = mfConsultarTipoTransacao(n.transacaoID);
        auto it = tomados.find(n.grupo);
        if (it == tomados.end()) it = tomados.emplace(n.grupo, numerosDoGrupo(tipo)).first;
        if (std::find(it->second.begin(), it->second.end(), n.numero) != it->second.end())
            return comum::Resultado::emCaixa(ksNumeroJaRegistrado.arg(n.numeroFormatado), comum::Caixa::Erro);
    }
    return comum::Resultado::sucesso();
}

long long proximoNumeroNota(int piTipoTransacao)
{
    long long maior = -1;
    for (long long n : numerosDoGrupo(piTipoTransacao)) maior = std::max(maior, n);
    return maior < 0 ? 0 : maior + 1;
}

QString mfConsultarProximaNota(int piTipoTransacao)
{
    return formatarNumeroNota(proximoNumeroNota(piTipoTransacao), formatacaoDaUnidade());
}

std::vector<OpcaoTipoNota> opcoesTipoNota()
{
    if (gfPegarNotaFiscalUnificada()) return {{kNotaUnificada, QStringLiteral("Unificada (Produtos + Serviços)")}};
    const QString digitos = QString::number(giTipoEmpresaID);
    const bool servicos = digitos.contains(QLatin1Char('3'));
    const bool outros =
        digitos.contains(QLatin1Char('1')) || digitos.contains(QLatin1Char('2')) || digitos.contains(QLatin1Char('4'));
    if (servicos && outros)
        return {{kNotaProdutos, QStringLiteral("Produtos")}, {kNotaServicos, QStringLiteral("Serviços")}};
    if (servicos) return {{kNotaServicos, QStringLiteral("Serviços")}};
    return {{kNotaProdutos, QStringLiteral("Produtos")}};
}

std::vector<LinhaTransacaoNota> msMontarListaTransacao(long plModeloNF, int piTipoNota)
{
    QString tipos;
    if (piTipoNota == kNotaProdutos) tipos = QStringLiteral(" AND T.TipoTransacaoID IN (1, 4, 5, 6)");
    if (piTipoNota == kNotaServicos) tipos = QStringLiteral(" AND T.TipoTransacaoID = 2");
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT T.TransacaoID, T.TipoTransacaoID, T.SensoID, T.Data, T.CondicaoPagamentoID, "
                       "T.ValorTotalTransacao, P.Nome FROM (Transacao T INNER JOIN Pessoa P ON P.PessoaID = "
                       "T.PessoaID) INNER JOIN Pessoa V ON V.PessoaID = T.VendedorID WHERE T.UnidadeOperacionalID = ? "
                       "AND T.ModeloNFID = ? AND (T.FrenteCaixa = 0 OR T.FrenteCaixa IS NULL) AND "
                       "(T.NotaFiscalTerceiro = 0 OR T.NotaFiscalTerceiro IS NULL) AND (T.NotaFiscalManual = 0 OR "
                       "T.NotaFiscalManual IS NULL) AND NOT EXISTS (SELECT 1 FROM NotaFiscal NF WHERE "
                       "NF.TransacaoID = T.TransacaoID AND NF.NumeroNota IS NOT NULL AND NF.NumeroNota <> '')%1 "
                       "ORDER BY T.SensoID, T.Data, P.Nome, T.TransacaoID")
            .arg(tipos),
        {qlonglong(unidadeDaEmissao()), qlonglong(plModeloNF)});
    std::vector<LinhaTransacaoNota> linhas;
    for (; !rs.eof(); rs.moveNext()) {
        LinhaTransacaoNota l;
        l.transacaoID = long(rs["TransacaoID"].toLongLong());
        l.tipoTransacao = rs["TipoTransacaoID"].toInt();
        const long condicao = long(rs["CondicaoPagamentoID"].toLongLong());
        const QString descricaoCondicao =
            condicao == 0
                ? QString()
                : gfPegarCampoPorID(condicao, QStringLiteral("CondicaoPagamento"), QStringLiteral("Descricao"));
        const QDate data = rs["Data"].toDate();
        l.texto = colunaDaLista(rs["SensoID"].toInt() == 1 ? QStringLiteral("Entrada") : QStringLiteral("Saída"), 9)
                  + colunaDaLista(data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString(), 15)
                  + colunaDaLista(rs["Nome"].toString(), 40) + colunaDaLista(descricaoCondicao, 20)
                  + colunaDaLista(gfFormatarValor(rs["ValorTotalTransacao"].toDouble()).rightJustified(18), 30);
        linhas.push_back(l);
    }
    return linhas;
}

std::vector<NotaNumerada> planejarNumeros(const std::vector<long>& pvTransacoes, long long plNumeroInicial,
                                          int piTipoLinhaAtual)
{
    const QString formatacao = formatacaoDaUnidade();
    const int grupoAtual = grupoNumeracao(piTipoLinhaAtual);
    std::map<int, long long> proximo{{grupoAtual, plNumeroInicial}};
    std::vector<NotaNumerada> notas;
    for (long t : pvTransacoes) {
        const int tipo = mfConsultarTipoTransacao(t);
        NotaNumerada n;
        n.transacaoID = t;
        n.grupo = grupoNumeracao(tipo);
        auto it = proximo.find(n.grupo);
        if (it == proximo.end()) it = proximo.emplace(n.grupo, proximoNumeroNota(tipo)).first;
        n.numero = it->second++;
        n.numeroFormatado = formatarNumeroNota(n.numero, formatacao);
        notas.push_back(n);
    }
    return notas;
}

comum::Resultado verificarPermissaoRegistro(qint16 piPermissao)
{
    if (piPermissao != 0) return comum::Resultado::sucesso();
    return comum::Resultado::emCaixa(QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários"),
                                     comum::Caixa::Erro);
}

comum::Resultado msConfirmarNotas(const std::vector<NotaNumerada>& pvNotas, const QDate& pdDataSaida,
                                  const QString& psHoraSaida, qint16 piPermissao)
{
    if (comum::Resultado r = verificarPermissaoRegistro(piPermissao); !r) return r;
    QString hora = psHoraSaida.trimmed();
    hora.remove(QLatin1Char(':'));
    const QVariant horaGravada = hora.isEmpty() ? QVariant() : QVariant(hora);
    const QVariant dataGravada = pdDataSaida.isValid() ? QVariant(pdDataSaida) : QVariant();
    const long unidade = unidadeDaEmissao();
    return comum::gravarEmTransacao([&]() -> comum::Resultado {
        for (const NotaNumerada& n : pvNotas) {
            const int tipo = mfConsultarTipoTransacao(n.transacaoID);
            // Read again inside the transaction: a number another workstation took meanwhile refuses the run.
            const std::vector<long long> tomados = numerosDoGrupo(tipo);
            if (grupoNumeracao(tipo) != n.grupo || std::find(tomados.begin(), tomados.end(), n.numero) != tomados.end())
                return comum::Resultado::emCaixa(ksNumeroTomado.arg(n.numeroFormatado), comum::Caixa::Erro);
            db::Recordset t = goConexao->consultar(QStringLiteral("SELECT Data FROM Transacao WHERE TransacaoID = ?"),
                                                   {qlonglong(n.transacaoID)});
            const QVariant emissao = t.eof() ? QVariant() : QVariant(t.campo(0).toDate());
            long chave = 0;
            int r = gfInserirComNovoID(
                QStringLiteral("NotaFiscal"),
                [&](long plChave) {
                    return gfExecutarSQL(QStringLiteral(
                                             "INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, DataEmissao, "
                                             "DataEntradaSaida, HoraEntradaSaida, NumeroNota, UnidadeOperacionalID, "
                                             "GrupoNumeracao, NumeroFormulario) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                         piPermissao, true,
                                         {qlonglong(plChave), qlonglong(n.transacaoID), emissao, dataGravada,
                                          horaGravada, n.numeroFormatado, qlonglong(unidade), n.grupo, n.numero});
                },
                &chave);
            if (r != kSqlExecutado) return comum::Resultado::falha(comum::kErroGravacao);
            r = gfExecutarSQL(QStringLiteral("UPDATE Lancamento SET NotaFiscalID = ? WHERE TransacaoID = ?"),
                              piPermissao, true, {qlonglong(chave), qlonglong(n.transacaoID)});
            if (r != kSqlExecutado) return comum::Resultado::falha(comum::kErroGravacao);
        }
        return comum::Resultado::sucesso();
    });
}

} // namespace notas
