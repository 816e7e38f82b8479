#include "transactions/servico_venda.h"

#include "calc/impostos_servico.h"
#include "calc/leitores.h"
#include "calc/pis_cofins.h"
#include "common/mes_fechado.h"
#include "common/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/opcoes.h"
#include "platform/db/conexao.h"
#include "platform/ui/servicos.h"
#include "receivables/credito.h"
#include "transactions/cabecalho_venda.h"
#include "transactions/mes_fechado_venda.h"
#include "transactions/pagamentos_venda.h"
#include "transactions/valores_parametro.h"

#include <QStringList>
#include <cmath>

namespace transacoes {

namespace {

QVariant idServico(long v) { return qlonglong(v); }

// What a service line's save works on: the document, the line, the nature its PIS and COFINS
// follow (0: the header's) and the permission of the screen.
struct GravacaoServico {
    DocumentoVenda& d;
    ServicoDocumento& s;
    long natureza;
    qint16 permissao;
};

// The columns every write of the line sets, with their values; the regime decides which of
// PIS and COFINS or Simples Nacional carry the line.
void colunasServico(const GravacaoServico& g, QStringList& n, QVariantList& p)
{
    const ServicoDocumento& s = g.s;
    auto col = [&](const char* nome, const QVariant& valor) {
        n << QLatin1String(nome);
        p << valor;
    };
    const double valor = gfArredondar(valorLinhaServico(s.valorUnitario, s.quantidade, s.unidade), 2);
    // The line follows the items tab's nature; a service sale may not have chosen one there.
    const long natureza = g.natureza > 0 ? g.natureza : g.d.cabecalho.naturezaId;
    const PisCofinsLinha pc = gfCalcularPisCofins(natureza, valor);
    const bool normal = gfPegarOptanteSimplesFederal() == 3;
    col("ServicoID", idServico(s.servicoId));
    col("ComplementoServico", textoOuNulo(s.complemento));
    col("CentroCustoID", s.centroCustoId > 0 ? idServico(s.centroCustoId) : idServico(g.d.cabecalho.centroCustoId));
    col("ValorUnitario", valor2(s.valorUnitario));
    col("Quantidade", valor2(s.quantidade));
    col("PercentualISS", valor2(s.aliquotaISS));
    col("PercentualPIS", valor2(s.aliquotaPIS));
    col("PercentualCSSL", valor2(s.aliquotaCSSL));
    col("PercentualINSS", valor2(s.aliquotaINSS));
    col("PercentualCofins", valor2(s.aliquotaCofins));
    col("PercentualIRRF", valor2(s.aliquotaIRRF));
    col("RetencaoISS", sinal(s.retencaoISS));
    col("RetencaoINSS", sinal(s.retencaoINSS));
    col("RetencaoPIS", sinal(s.retencaoPIS));
    col("RetencaoIRRF", sinal(s.retencaoIRRF));
    col("ValorISSRetido", valor2(s.issRetido));
    col("ValorISSPagar", valor2(s.issPagar));
    col("ValorPIS", valor2(s.pis));
    col("ValorCofins", valor2(s.cofins));
    col("ValorCSSL", valor2(s.cssl));
    col("ValorIRRF", valor2(s.irrf));
    col("ValorINSS", valor2(s.inss));
    col("PISBase", normal ? valor2(pc.basePIS) : QVariant(0));
    col("PISAliquota", normal ? valor2(pc.aliquotaPIS) : QVariant(0));
    col("PISValor", normal ? valor2(pc.valorPIS) : QVariant(0));
    col("COFINSBase", normal ? valor2(pc.baseCOFINS) : QVariant(0));
    col("COFINSAliquota", normal ? valor2(pc.aliquotaCOFINS) : QVariant(0));
    col("COFINSValor", normal ? valor2(pc.valorCOFINS) : QVariant(0));
    col("SimplesNacionalBase", normal ? QVariant(0) : valor2(valor));
    col("SimplesNacionalAliquota", normal ? QVariant(0) : valor2(pc.aliquotaSNTotal));
    col("SimplesNacionalValor", normal ? QVariant(0) : valor2(pc.valorSN));
    col("ValorTotal", valor2(valor));
}

// Totals and installments after the line's write; then the credit limit, which sees the
// installments just written; after the commit the settlement at sight.
comum::Resultado concluirServico(GravacaoServico& g, int resultado)
{
    g.d.retencaoISS = g.s.retencaoISS;
    if (resultado == kSqlExecutado) resultado = atualizarDocumentoServicos(g.d, g.permissao);
    if (resultado != kSqlExecutado) return resultadoDoPasso(resultado);
    // A refusal goes back to the window, which shows it after the rollback.
    if (comum::Resultado limite = recusaLimiteCredito(g.d.cabecalho.pessoaId); !limite) return limite;
    return comum::Resultado::sucesso();
}

ResultadoComBaixa depoisDoServico(GravacaoServico& g, const comum::Resultado& r)
{
    const ResultadoComBaixa resultado = baixarDepoisDaGravacao(g.d, g.permissao, r);
    if (r) {
        guardarServico(g.d, g.s);
        g.d.parcelas = lerParcelasDocumento(g.d.cabecalho.transacaoId);
    }
    return resultado;
}

long grupoDoServico(long servicoId)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT G.GrupoServicoID FROM (Servico S INNER JOIN SubGrupoServico SG ON SG.SubGrupoServicoID = "
            "S.SubGrupoServicoID) INNER JOIN GrupoServico G ON G.GrupoServicoID = SG.GrupoServicoID WHERE "
            "S.ServicoID = ?"),
        {idServico(servicoId)});
    return rs.eof() ? 0 : long(rs.campo(0).toLongLong());
}

} // namespace

bool escolherServico(Venda& v, long plServicoId)
{
    LinhaServicoVenda& s = v.servico;
    const long linha = s.transacaoServicoId;
    s = LinhaServicoVenda{};
    s.transacaoServicoId = linha;
    const std::optional<DadosServico> d =
        lerDadosServico(plServicoId, v.cabecalho().pessoaId, v.cabecalho().grupoTabelaPrecoId);
    if (!d) return false;
    s.servicoId = plServicoId;
    s.codigo = gfPegarCodigoServico(plServicoId);
    s.descricao = gfPegarCampoPorID(plServicoId, QStringLiteral("Servico"), QStringLiteral("Descricao"));
    s.valorUnitario = d->preco;
    s.aliquotaISS = d->aliquotaISS;
    s.unidade = d->unidade;
    aplicarRetencoesServico(s, d->retencoes);
    s.centroCustoId = gfPegarCentroCustoServico(plServicoId);
    return true;
}

bool limiteServicosAtingido(const Venda& v, long& plMaximo)
{
    plMaximo = gfPegarNumeroMaximoItens(2);
    if (v.servico.transacaoServicoId > 0) return false;
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT COUNT(*) FROM TransacaoServico WHERE TransacaoID = ?"),
                             {idServico(v.cabecalho().transacaoId)});
    return !rs.eof() && rs.campo(0).toLongLong() >= plMaximo;
}

bool mfVerificarGrupoServico(long plTransacaoId, long plServicoId)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT DISTINCT G.GrupoServicoID FROM ((TransacaoServico TS INNER JOIN Servico S ON S.ServicoID = "
            "TS.ServicoID) INNER JOIN SubGrupoServico SG ON SG.SubGrupoServicoID = S.SubGrupoServicoID) INNER "
            "JOIN GrupoServico G ON G.GrupoServicoID = SG.GrupoServicoID WHERE TS.TransacaoID = ? ORDER BY "
            "G.GrupoServicoID"),
        {idServico(plTransacaoId)});
    if (rs.eof()) return true;
    const long primeiro = long(rs.campo(0).toLongLong());
    rs.fechar();
    return grupoDoServico(plServicoId) == primeiro;
}

bool servicoDuplicado(const Venda& v)
{
    QString sql =
        QStringLiteral("SELECT TransacaoServicoID FROM TransacaoServico WHERE TransacaoID = ? AND ServicoID = ?");
    QVariantList p{idServico(v.cabecalho().transacaoId), idServico(v.servico.servicoId)};
    if (v.servico.transacaoServicoId > 0) {
        sql += QStringLiteral(" AND TransacaoServicoID <> ?");
        p << idServico(v.servico.transacaoServicoId);
    }
    db::Recordset rs = goConexao->consultar(sql, p);
    return !rs.eof();
}

RetencoesServico retencoesDoServico(const ServicoDocumento& s)
{
    RetencoesServico r;
    r.aliquotaPIS = s.aliquotaPIS;
    r.aliquotaCSSL = s.aliquotaCSSL;
    r.aliquotaINSS = s.aliquotaINSS;
    r.aliquotaCofins = s.aliquotaCofins;
    r.aliquotaIRRF = s.aliquotaIRRF;
    r.retencaoISS = s.retencaoISS;
    r.retencaoPIS = s.retencaoPIS;
    r.retencaoINSS = s.retencaoINSS;
    r.retencaoIRRF = s.retencaoIRRF;
    return r;
}

void aplicarRetencoesServico(ServicoDocumento& s, const RetencoesServico& r)
{
    s.aliquotaPIS = r.aliquotaPIS;
    s.aliquotaCSSL = r.aliquotaCSSL;
    s.aliquotaINSS = r.aliquotaINSS;
    s.aliquotaCofins = r.aliquotaCofins;
    s.aliquotaIRRF = r.aliquotaIRRF;
    s.retencaoISS = r.retencaoISS;
    s.retencaoPIS = r.retencaoPIS;
    s.retencaoINSS = r.retencaoINSS;
    s.retencaoIRRF = r.retencaoIRRF;
}

void calcularImpostosServicoDocumento(ServicoDocumento& s)
{
    const ImpostosServico i =
        gfCalcularImpostosServico(s.valorUnitario, s.quantidade, s.aliquotaISS, retencoesDoServico(s), 0, 0, s.unidade);
    s.valorISS = i.iss;
    s.issRetido = i.issRetido;
    s.issPagar = i.issPagar;
    s.pis = i.pis;
    s.cofins = i.cofins;
    s.cssl = i.cssl;
    s.inss = i.inss;
    s.irrf = i.irrf;
}

void calcularImpostosServicoLinha(Venda& v) { calcularImpostosServicoDocumento(v.servico); }

int inserirLinhaServico(DocumentoVenda& d, ServicoDocumento& pServico, qint16 piPermissao, long plNatureza)
{
    // A line is dated by its document, as stored and as saved.
    if (!exigirTransacaoAberta(d.cabecalho.transacaoId, d.cabecalho.data)) return kSqlErro;
    GravacaoServico g{d, pServico, plNatureza, piPermissao};
    QStringList nomes{QStringLiteral("UnidadeOperacionalID"), QStringLiteral("TransacaoID"),
                      QStringLiteral("TransacaoServicoID")};
    QVariantList valores{idServico(ui::servicos().unidadeAtual()), idServico(d.cabecalho.transacaoId), QVariant()};
    colunasServico(g, nomes, valores);
    const QString sql = QStringLiteral("INSERT INTO TransacaoServico (%1) VALUES (?%2)")
                            .arg(nomes.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(nomes.size() - 1));
    const int r = gfInserirComNovoID(QStringLiteral("TransacaoServico"), [&](long chave) {
        pServico.transacaoServicoId = chave;
        valores[2] = idServico(chave);
        return gfExecutarSQL(sql, piPermissao, true, valores);
    });
    if (r != kSqlExecutado) pServico.transacaoServicoId = 0;
    return r;
}

ResultadoComBaixa msInserirServico(DocumentoVenda& d, ServicoDocumento& pServico, qint16 piPermissao, long plNatureza)
{
    GravacaoServico g{d, pServico, plNatureza, piPermissao};
    ServicoDocumento& s = g.s;
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        if (!transacaoDaUnidade(g.d.cabecalho.transacaoId)) return concluirServico(g, kSqlErro);
        return concluirServico(g, inserirLinhaServico(g.d, s, g.permissao, g.natureza));
    });
    if (!r) s.transacaoServicoId = 0;
    return depoisDoServico(g, r);
}

ResultadoComBaixa msAlterarServico(DocumentoVenda& d, ServicoDocumento& pServico, qint16 piPermissao, long plNatureza)
{
    GravacaoServico g{d, pServico, plNatureza, piPermissao};
    return depoisDoServico(g, comum::gravarEmTransacao([&] {
                               if (!transacaoDaUnidade(g.d.cabecalho.transacaoId)) return concluirServico(g, kSqlErro);
                               if (comum::Resultado aberto = recusarTransacaoFechada(g.d.cabecalho.transacaoId); !aberto)
                                   return aberto;
                               QStringList nomes;
                               QVariantList valores;
                               colunasServico(g, nomes, valores);
                               valores << idServico(g.s.transacaoServicoId) << idServico(g.d.cabecalho.transacaoId);
                               return concluirServico(g, gfExecutarSQL(QStringLiteral(
                                                                           "UPDATE TransacaoServico SET %1 = ? WHERE "
                                                                           "TransacaoServicoID = ? AND TransacaoID = ?")
                                                                           .arg(nomes.join(QStringLiteral(" = ?, "))),
                                                                       g.permissao, true, valores));
                           }));
}

ResultadoComBaixa msInserirServico(Venda& v)
{
    return msInserirServico(v.documento, v.servico, v.permissao, v.linha.naturezaId);
}
ResultadoComBaixa msAlterarServico(Venda& v)
{
    return msAlterarServico(v.documento, v.servico, v.permissao, v.linha.naturezaId);
}

bool msMontarServico(Venda& v, long plTransacaoServicoId)
{
    v.servico = LinhaServicoVenda{};
    LinhaServicoVenda& s = v.servico;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT TS.TransacaoServicoID, TS.ComplementoServico, TS.ValorUnitario, TS.Quantidade, "
            "TS.PercentualISS, TS.RetencaoISS, TS.ValorISSRetido, TS.ValorISSPagar, TS.CentroCustoID, "
            "S.ServicoID, S.Codigo, S.Descricao, S.PercentualPIS, S.PercentualCSSL, S.PercentualINSS, "
            "S.PercentualCofins, S.PercentualIRRF, S.RetencaoPIS, S.RetencaoINSS, S.RetencaoIRRF, "
            "U.Simbologia FROM (TransacaoServico TS INNER JOIN Servico S ON S.ServicoID = TS.ServicoID) LEFT "
            "JOIN UnidadeMedida U ON U.UnidadeMedidaID = S.UnidadeMedidaID WHERE TS.TransacaoServicoID = ? AND "
            "TS.TransacaoID = ?"),
        {idServico(plTransacaoServicoId), idServico(v.cabecalho().transacaoId)});
    if (rs.eof()) return false;
    s.transacaoServicoId = long(rs["TransacaoServicoID"].toLongLong());
    s.complemento = rs["ComplementoServico"].toString();
    s.valorUnitario = rs["ValorUnitario"].toDouble();
    s.quantidade = rs["Quantidade"].toDouble();
    s.aliquotaISS = rs["PercentualISS"].toDouble();
    s.retencaoISS = rs["RetencaoISS"].toBool();
    s.issRetido = rs["ValorISSRetido"].toDouble();
    s.issPagar = rs["ValorISSPagar"].toDouble();
    s.valorISS = s.retencaoISS ? s.issRetido : s.issPagar;
    s.centroCustoId = long(rs["CentroCustoID"].toLongLong());
    s.servicoId = long(rs["ServicoID"].toLongLong());
    s.codigo = rs["Codigo"].toString().trimmed();
    s.descricao = rs["Descricao"].toString();
    s.aliquotaPIS = rs["PercentualPIS"].toDouble();
    s.aliquotaCSSL = rs["PercentualCSSL"].toDouble();
    s.aliquotaINSS = rs["PercentualINSS"].toDouble();
    s.aliquotaCofins = rs["PercentualCofins"].toDouble();
    s.aliquotaIRRF = rs["PercentualIRRF"].toDouble();
    s.retencaoPIS = rs["RetencaoPIS"].toBool();
    s.retencaoINSS = rs["RetencaoINSS"].toBool();
    s.retencaoIRRF = rs["RetencaoIRRF"].toBool();
    s.unidade = rs["Simbologia"].toString().trimmed().toUpper();
    return true;
}

QList<LinhaGradeServico> lerLinhasServico(long plTransacaoId)
{
    QList<LinhaGradeServico> linhas;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT TS.TransacaoServicoID, S.Codigo, S.Descricao, TS.ValorUnitario, TS.Quantidade, "
                       "TS.PercentualISS, TS.RetencaoISS, TS.ValorISSRetido, TS.ValorISSPagar, TS.ValorTotal FROM "
                       "TransacaoServico TS "
                       "INNER JOIN Servico S ON S.ServicoID = TS.ServicoID WHERE TS.TransacaoID = ? ORDER BY "
                       "TS.TransacaoServicoID"),
        {idServico(plTransacaoId)});
    for (; !rs.eof(); rs.moveNext()) {
        LinhaGradeServico l;
        l.transacaoServicoId = long(rs["TransacaoServicoID"].toLongLong());
        l.codigo = rs["Codigo"].toString().trimmed();
        l.descricao = rs["Descricao"].toString();
        l.valorUnitario = rs["ValorUnitario"].toDouble();
        l.quantidade = rs["Quantidade"].toDouble();
        l.aliquotaISS = rs["PercentualISS"].toDouble();
        l.valorISS = rs["RetencaoISS"].toBool() ? rs["ValorISSRetido"].toDouble() : rs["ValorISSPagar"].toDouble();
        // What the line is worth, as the ISS and the withholdings took it (hours and minutes for "HR").
        l.subtotal = rs["ValorTotal"].toDouble();
        linhas.append(l);
    }
    return linhas;
}

QString checarQuantidadeServico(double pdQuantidade, const QString& psUnidade)
{
    if (pdQuantidade <= 0) return kQuantidadeServicoNaoPositiva;
    if (psUnidade.trimmed().toUpper() != QLatin1String("HR")) return {};
    // h,mm as the line value reads it: the hundredths are the minutes.
    const double centesimos = gfArredondar(pdQuantidade * 100.0, 0);
    const double minutos = centesimos - std::trunc(centesimos / 100.0) * 100.0;
    return minutos >= 60 ? kMinutosServicoInvalidos : QString();
}

} // namespace transacoes
