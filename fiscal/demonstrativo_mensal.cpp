#include "fiscal/demonstrativo_mensal.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "transactions/tipos_venda.h"

#include <QStringList>

namespace fiscal {

namespace {

QVariant idDemonstrativo(long v) { return QVariant::fromValue<qlonglong>(v); }

// A cancelled document bears no tax of its own, whatever totals its rows still hold (an
// NF-e cancelled at the authority is a cancelled document even before its sale follows). Nor
// does one whose NF-e the authority denied: its lines stay as they were, but it is no sale.
const QString kNaoCancelada =
    QStringLiteral(" AND COALESCE(Transacao.SituacaoID, 0) <> 13 AND COALESCE(Transacao.SituacaoNFeID, 0) <> 2 "
                   "AND NOT EXISTS (SELECT NotaFiscalID FROM NotaFiscal WHERE NotaFiscal.TransacaoID = "
                   "Transacao.TransacaoID AND NotaFiscal.SituacaoID = %1)")
        .arg(long(transacoes::kNFeDenegada));

// The sums of the headers of one direction, in the order of the columns.
QList<double> somasCabecalho(long unidade, const QDate& inicio, const QDate& fim, int senso, const QStringList& colunas)
{
    QStringList somas;
    for (const QString& c : colunas) somas << QStringLiteral("SUM(%1)").arg(c);
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT ") + somas.join(QStringLiteral(", "))
                                                + QStringLiteral(" FROM Transacao WHERE Data >= ? AND Data < ? AND "
                                                                 "UnidadeOperacionalID = ? AND SensoID = ?")
                                                + kNaoCancelada,
                                            {inicio, fim.addDays(1), idDemonstrativo(unidade), senso});
    QList<double> r;
    for (int i = 0; i < colunas.size(); ++i) r << (rs.eof() ? 0.0 : rs.campo(i).toDouble());
    return r;
}

// Goods value of the lines whose nature has one of the types: products, IPI and ST,
// plus the charges, less the discounts net of the Free Trade Zone relief.
double movimentoPorTipo(long unidade, const QDate& inicio, const QDate& fim, const QString& tipos)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT SUM(COALESCE(TransacaoProduto.ValorTotal, 0) + COALESCE(TransacaoProduto.ValorIPI, 0) + "
            "COALESCE(TransacaoProduto.ValorICMSSubst, 0)) + SUM(COALESCE(TransacaoProduto.ValorFrete, 0) + "
            "COALESCE(TransacaoProduto.ValorSeguro, 0) + COALESCE(TransacaoProduto.ValorOutrasDespesas, 0)) - "
            "SUM(COALESCE(TransacaoProduto.ValorDesconto, 0) - COALESCE(TransacaoProduto.ValorICMSZFM, 0)) "
            "FROM (TransacaoProduto INNER JOIN Transacao ON TransacaoProduto.TransacaoID = "
            "Transacao.TransacaoID) INNER JOIN Natureza ON TransacaoProduto.NaturezaID = Natureza.NaturezaID "
            "WHERE Transacao.Data >= ? AND Transacao.Data < ? AND Transacao.UnidadeOperacionalID = ? AND "
            "Natureza.TipoNatureza IN (")
            + tipos + QLatin1Char(')') + kNaoCancelada,
        {inicio, fim.addDays(1), idDemonstrativo(unidade)});
    return rs.eof() ? 0 : rs.campo(0).toDouble();
}

double servicosDoMes(long unidade, const QDate& inicio, const QDate& fim)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT SUM(TransacaoServico.ValorUnitario * TransacaoServico.Quantidade) FROM ((TransacaoServico "
            "INNER JOIN Transacao ON TransacaoServico.TransacaoID = Transacao.TransacaoID) INNER JOIN Servico "
            "ON TransacaoServico.ServicoID = Servico.ServicoID) INNER JOIN Natureza ON Servico.NaturezaID = "
            "Natureza.NaturezaID WHERE Transacao.Data >= ? AND Transacao.Data < ? AND "
            "Transacao.UnidadeOperacionalID = ? AND Natureza.TipoNatureza IN (1, 2, 3)")
            + kNaoCancelada,
        {inicio, fim.addDays(1), idDemonstrativo(unidade)});
    return rs.eof() ? 0 : rs.campo(0).toDouble();
}

} // namespace

double DemonstrativoMensal::faturamentoLiquido() const
{
    const auto m = [](double v) { return gfArredondar(v, 2); };
    return m(m(vendas) - m(devolucoesVendas) + m(servicos) - m(icmsST) - m(debitoIPI));
}

DemonstrativoMensal gfApurarDemonstrativoMensal(long plUnidade, int piMes, int piAno)
{
    DemonstrativoMensal d;
    d.inicio = QDate(piAno, piMes, 1);
    d.fim = d.inicio.addMonths(1).addDays(-1);
    const QList<double> entradas =
        somasCabecalho(plUnidade, d.inicio, d.fim, 1,
                       {QStringLiteral("ValorTotalICMS"), QStringLiteral("ValorTotalIPI"),
                        QStringLiteral("TotalBaseIIe"), QStringLiteral("TotalIIe"),
                        QStringLiteral("TotalDespesasAduaneiras"), QStringLiteral("TotalIOF")});
    d.creditoICMS = entradas[0];
    d.creditoIPI = entradas[1];
    d.baseII = entradas[2];
    d.valorII = entradas[3];
    d.despesasAduaneiras = entradas[4];
    d.valorIOF = entradas[5];
    const QList<double> saidas =
        somasCabecalho(plUnidade, d.inicio, d.fim, 2,
                       {QStringLiteral("ValorTotalICMS"), QStringLiteral("ValorTotalIPI"),
                        QStringLiteral("TotalBasePIS"), QStringLiteral("TotalPIS"), QStringLiteral("TotalBaseCOFINS"),
                        QStringLiteral("TotalCOFINS"), QStringLiteral("TotalBaseSN"), QStringLiteral("TotalSN"),
                        QStringLiteral("COALESCE(ValorTotalISSDevido, 0) + COALESCE(ValorTotalISSRetido, 0)"),
                        QStringLiteral("TotalICMSSubst")});
    d.debitoICMS = saidas[0];
    d.debitoIPI = saidas[1];
    d.basePIS = saidas[2];
    d.valorPIS = saidas[3];
    d.baseCOFINS = saidas[4];
    d.valorCOFINS = saidas[5];
    d.baseSN = saidas[6];
    d.valorSN = saidas[7];
    d.valorISS = saidas[8];
    d.icmsST = saidas[9];
    d.vendas = movimentoPorTipo(plUnidade, d.inicio, d.fim, QStringLiteral("1, 2, 3"));
    d.devolucoesVendas = movimentoPorTipo(plUnidade, d.inicio, d.fim, QStringLiteral("8"));
    d.compras = movimentoPorTipo(plUnidade, d.inicio, d.fim, QStringLiteral("5"));
    d.devolucoesCompras = movimentoPorTipo(plUnidade, d.inicio, d.fim, QStringLiteral("7"));
    d.servicos = servicosDoMes(plUnidade, d.inicio, d.fim);
    return d;
}

QString gfTextoPeriodoDemonstrativo(const DemonstrativoMensal& d)
{
    return QStringLiteral("Período de ") + d.inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" à ")
           + d.fim.toString(QStringLiteral("dd/MM/yyyy"));
}

bool gfLerMesAnoDemonstrativo(const QString& psTexto, int& piMes, int& piAno)
{
    const QString digitos = gfExtrairNumeros(psTexto);
    if (digitos.size() != 6) return false;
    piMes = digitos.left(2).toInt();
    piAno = digitos.mid(2).toInt();
    return piMes >= 1 && piMes <= 12 && QDate(piAno, piMes, 1).isValid();
}

} // namespace fiscal
