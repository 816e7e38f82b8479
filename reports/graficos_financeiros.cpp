/*
 * Prepares the numbers and titles for two charts. The cash flow chart reuses the in/out cash flow
 * run and copies its rows into points. The management chart sums transaction totals per date in
 * SQL, merges the sales and services dates in order and folds them into months. That folding
 * relies on ascending dates, which the sorted maps supply.
 */
#include "reports/graficos_financeiros.h"

#include "calc/consultas.h"
#include "reports/trabalho_relatorio.h"
#include "transactions/tipos_venda.h"

#include <QMap>

namespace relatorios {

namespace {

QString dataDoGrafico(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
// Serves as the printed label and also as the key that tells one month from the next.
QString mesDoGrafico(const QDate& d) { return d.toString(QStringLiteral("MM/yyyy")); }

// Sum of one total column per transaction date of the period, for the given transaction types.
QMap<QDate, double> somarTransacoesPorDia(const FiltroAnaliseGerencial& f, const QString& coluna, const QString& tipos)
{
    // A cancelled sale, one whose invoices were all cancelled, or one whose NF-e the authority
    // denied is no sale, as in the sales reports.
    QString sql = QStringLiteral("SELECT Data, SUM(%1) FROM Transacao WHERE TipoTransacaoID IN (%2) "
                                 "AND Data >= ? AND Data < ? AND COALESCE(SituacaoID, 0) <> 13 AND NOT EXISTS "
                                 "(SELECT 1 FROM NotaFiscal nf WHERE nf.TransacaoID = Transacao.TransacaoID AND "
                                 "nf.SituacaoID = %3) AND NOT (EXISTS (SELECT 1 FROM NotaFiscal nf WHERE "
                                 "nf.TransacaoID = Transacao.TransacaoID AND nf.Cancelado <> 0) AND NOT EXISTS "
                                 "(SELECT 1 FROM NotaFiscal nf WHERE nf.TransacaoID = Transacao.TransacaoID AND "
                                 "(nf.Cancelado IS NULL OR nf.Cancelado = 0)))")
                      .arg(coluna, tipos)
                      .arg(long(transacoes::kNFeDenegada));
    QVariantList par{f.inicio, f.fim.addDays(1)}; // a date with a time on the last day still counts
    // The unit condition comes after the dates in the text, so its value must also be appended
    // after them.
    if (!f.todasUnidades) {
        sql += QStringLiteral(" AND UnidadeOperacionalID = ?");
        par << qlonglong(calc::unidadeAtual());
    }
    sql += QStringLiteral(" GROUP BY Data");
    QMap<QDate, double> dias;
    db::Recordset rs = calc::consultar(sql, par);
    for (; !rs.eof(); rs.moveNext()) {
        // Rows are grouped by the full stored value, so one day with several times comes back as
        // several rows. They meet here under the same date; a new date starts at 0.
        double& dia = dias[rs.campo(0).toDate()];
        dia = gfSomarCentavos(dia, rs.campo(1).toDouble());
    }
    return dias;
}

} // namespace

QString gfTituloGraficoFluxoCaixa(const FiltroFluxoCaixa& f)
{
    return QStringLiteral("Fluxo de Caixa Finaneiro (") + dataDoGrafico(f.inicio()) + QStringLiteral(" à ")
           + dataDoGrafico(f.fim()) + QStringLiteral(")");
}

// Runs the whole cash flow report to get its rows, so it needs the same filter and permission as
// that report.
GraficoFluxoCaixa gfMontarGraficoFluxoCaixa(const FiltroFluxoCaixa& f, qint16 piPermissao)
{
    const FluxoCaixa fluxo = msImprimirEntradasSaidas(f, piPermissao);
    GraficoFluxoCaixa g;
    g.resultado = fluxo.resultado;
    g.saldoInicial = fluxo.saldoAbertura;
    g.saldoFinal = fluxo.saldoFinal();
    // A failed run returns the result and both balances but no points.
    if (!g.resultado.ok) return g;
    for (int i = 0; i < fluxo.dados.quantidadeLinhas(); ++i)
        g.pontos.append({fluxo.dados.valor(i, QStringLiteral("Data")).toDate(),
                         fluxo.dados.valor(i, QStringLiteral("Entradas")).toDouble(),
                         fluxo.dados.valor(i, QStringLiteral("Saidas")).toDouble(),
                         fluxo.dados.valor(i, QStringLiteral("Saldo")).toDouble()});
    return g;
}

// Months without transactions get no entry, so the list can have gaps and may be empty.
QList<MesAnaliseGerencial> gfLerAnaliseGerencial(const FiltroAnaliseGerencial& f,
                                                 const std::function<void(int, int)>& pfProgresso)
{
    // Sales are the products of sales (with or without services), services the services of
    // service sales (with or without products); both together are exactly these two figures,
    // never other exits or returns.
    const bool comVendas = f.analise != AnaliseGerencial::Servicos;
    // Type 3 is counted on both sides, through different columns: one such transaction with 100.00
    // in products and 40.00 in services adds 100.00 to sales and 40.00 to services. When one side
    // is not wanted, its query is skipped and its map stays empty.
    const bool comServicos = f.analise != AnaliseGerencial::Vendas;
    const QMap<QDate, double> vendas =
        comVendas ? somarTransacoesPorDia(f, QStringLiteral("ValorTotalProdutos"), QStringLiteral("1, 3"))
                  : QMap<QDate, double>();
    const QMap<QDate, double> servicos =
        comServicos ? somarTransacoesPorDia(f, QStringLiteral("ValorTotalServicos"), QStringLiteral("2, 3"))
                    : QMap<QDate, double>();
    // Used as a sorted set: a date found in both maps is kept once, and the dates come out in
    // ascending order.
    QMap<QDate, bool> dias;
    for (const QDate& d : vendas.keys()) dias.insert(d, true);
    for (const QDate& d : servicos.keys()) dias.insert(d, true);

    QList<MesAnaliseGerencial> meses;
    int feitos = 0;
    for (auto it = dias.cbegin(); it != dias.cend(); ++it) {
        const QString mes = mesDoGrafico(it.key());
        // Comparing with the last month is enough because the dates ascend: 30 January, 2 February
        // and 5 February give two entries, the second collecting two dates.
        if (meses.isEmpty() || meses.last().mes != mes) meses.append({mes, 0, 0});
        MesAnaliseGerencial& m = meses.last();
        // A date missing from one of the maps yields 0, so that side of the month is left
        // unchanged.
        m.vendas = gfSomarCentavos(m.vendas, vendas.value(it.key()));
        m.servicos = gfSomarCentavos(m.servicos, servicos.value(it.key()));
        // Counts merged dates, after both queries have finished; the total is the number of
        // distinct dates.
        if (pfProgresso) pfProgresso(++feitos, int(dias.size()));
    }
    return meses;
}

// The combined analysis leaves the switch and takes the final return, as would a value outside the
// enum. The trailing blank separates the text from the bracket in the title.
QString gfTextoAnaliseGerencial(AnaliseGerencial a)
{
    switch (a) {
    case AnaliseGerencial::Vendas: return QStringLiteral("Vendas Mensais ");
    case AnaliseGerencial::Servicos: return QStringLiteral("Prestações de Serviços Mensais ");
    case AnaliseGerencial::VendasServicos: break;
    }
    return QStringLiteral("Vendas x Serviços Mensais ");
}

QString gfTituloAnaliseGerencial(const FiltroAnaliseGerencial& f)
{
    QString titulo = QStringLiteral("Análise Gerêncial de ") + gfTextoAnaliseGerencial(f.analise) + QStringLiteral("(")
                     + mesDoGrafico(f.inicio) + QStringLiteral(" à ") + mesDoGrafico(f.fim) + QStringLiteral(")");
    if (f.todasUnidades) titulo += QStringLiteral(" - Todas as Unidades Operacionais");
    return titulo;
}

// Kept apart from the title text: there is no trailing blank, and the services wording is shorter.
QString gfEixoAnaliseGerencial(AnaliseGerencial a)
{
    switch (a) {
    case AnaliseGerencial::Vendas: return QStringLiteral("Vendas Mensais");
    case AnaliseGerencial::Servicos: return QStringLiteral("Serviços Mensais");
    case AnaliseGerencial::VendasServicos: break;
    }
    return QStringLiteral("Vendas x Serviços Mensais");
}

} // namespace relatorios
