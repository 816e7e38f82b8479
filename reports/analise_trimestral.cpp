/*
 * Lists each selected product with three months of sales and purchases side by side and the stock
 * at the end of the third month. msImprimirAnaliseTrimestral derives the month ranges from the
 * filter, loads the products, has lerLadoAnalise sum each side into a hash keyed by product, and
 * then writes one work row per product through gfGerarTrabalho. gfCriarRptACV builds the page on
 * its own and finds the figures by column name, so the names used in both places must stay equal.
 */
#include "reports/analise_trimestral.h"

#include "calc/consultas.h"
#include "calc/estoque.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/moldura_relatorio.h"
#include "reports/estoque_relatorios_apoio.h"
#include "reports/trabalho_relatorio.h"

#include <QHash>

namespace relatorios {

namespace {

using MesesAnalise = std::array<double, 3>;

// Sums per product and day of one side over the three months; the days fall into their months here.
QHash<long, MesesAnalise> lerLadoAnalise(const FiltroAnaliseTrimestral& f, bool vendas)
{
    const auto meses = f.meses();
    QString medida = f.reais ? QStringLiteral("TransacaoProduto.ValorUnitario * TransacaoProduto.Quantidade")
                             : QStringLiteral("TransacaoProduto.Quantidade");
    // IPI counts only in money and is added once per item line, not times the quantity: 3 units at
    // 10.00 with 3.00 of IPI give 33.00. Without the IIF a NULL ValorIPI would make the whole
    // expression NULL, and SUM would skip the line.
    if (f.reais && f.ipi)
        medida += QStringLiteral(" + IIF(TransacaoProduto.ValorIPI IS NULL, 0, TransacaoProduto.ValorIPI)");
    QString sql = QStringLiteral("SELECT TransacaoProduto.ProdutoID, Transacao.Data, SUM(") + medida
                  + QStringLiteral(") FROM Transacao INNER JOIN TransacaoProduto ON Transacao.TransacaoID = "
                                   "TransacaoProduto.TransacaoID WHERE Transacao.Data >= ? AND Transacao.Data < ?");
    // The upper bound is exclusive and lies one day after the period, so a Data with a time on the
    // last day still counts: a period ending 31/01/2024 binds 01/02/2024. The markers are
    // positional, so the person's ID must follow these two.
    QVariantList p{meses[0].first, meses[2].second.addDays(1)};
    // The customer narrows the sales alone and the supplier the purchases alone; choosing one
    // leaves the other side's columns unfiltered.
    if (vendas) {
        sql += QStringLiteral(" AND Transacao.SensoID = 2 AND Transacao.TipoTransacaoID IN (1, 3)");
        if (f.clienteId > 0) {
            sql += QStringLiteral(" AND Transacao.PessoaID = ?");
            p << qlonglong(f.clienteId);
        }
    } else {
        sql += QStringLiteral(" AND Transacao.SensoID = 1 AND Transacao.TipoTransacaoID = 5");
        if (f.fornecedorId > 0) {
            sql += QStringLiteral(" AND Transacao.PessoaID = ?");
            p << qlonglong(f.fornecedorId);
        }
    }
    sql += QStringLiteral(" GROUP BY TransacaoProduto.ProdutoID, Transacao.Data");
    QHash<long, MesesAnalise> r;
    db::Recordset rs = calc::consultar(sql, p);
    for (; !rs.eof(); rs.moveNext()) {
        const QDate dia = rs.campo(1).toDate();
        // The months do not overlap, so a day falls into one slot at most. A product has a row for
        // each distinct Data, hence the +=; its first hit creates an entry of three zeros.
        for (size_t m = 0; m < 3; ++m)
            if (dia >= meses[m].first && dia <= meses[m].second)
                r[long(rs.campo(0).toLongLong())][m] += rs.campo(2).toDouble();
    }
    return r;
}

// A choice is named only when its ID is above 0, the same test the queries use, so the printed
// filter and the figures agree.
QString filtroAnaliseTrimestral(const FiltroAnaliseTrimestral& f)
{
    const auto meses = f.meses();
    QString t = QStringLiteral("Filtro: ") + QStringLiteral(" Análise em ");
    t += f.reais ? QStringLiteral(" Reais (R$) ") : QStringLiteral(" Quantidade ");
    t += QStringLiteral("Referente ao Período de ") + meses[0].first.toString(QStringLiteral("dd/MM/yyyy"))
         + QStringLiteral(" à ") + meses[2].second.toString(QStringLiteral("dd/MM/yyyy"));
    if (f.subGrupoId > 0) t += QStringLiteral(" - Subgrupo do Produto: ") + f.textoSubGrupo;
    if (f.clienteId > 0) t += QStringLiteral(" - Cliente: ") + f.textoCliente;
    if (f.fornecedorId > 0) t += QStringLiteral(" - Fornecedor: ") + f.textoFornecedor;
    return t;
}

// The row key closes each list and settles ties between equal codes, descriptions or stocks.
// Nenhuma breaks out of the switch and sorts by that key alone.
QStringList ordemAnaliseTrimestral(OrdemAnaliseTrimestral o)
{
    switch (o) {
    case OrdemAnaliseTrimestral::Referencia:
        return {QStringLiteral("CodigoProduto"), QStringLiteral("RelatorioAnaliseACVID")};
    case OrdemAnaliseTrimestral::Alfabetica:
        return {QStringLiteral("DescricaoProduto"), QStringLiteral("RelatorioAnaliseACVID")};
    case OrdemAnaliseTrimestral::Quantidade:
        return {QStringLiteral("QuantidadeEstoqueAtual"), QStringLiteral("RelatorioAnaliseACVID")};
    case OrdemAnaliseTrimestral::Nenhuma: break;
    }
    return {QStringLiteral("RelatorioAnaliseACVID")};
}

} // namespace

QDate FiltroAnaliseTrimestral::inicio() const
{
    return QDate::fromString(QStringLiteral("01/") + textoMes.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// Day 1 exists in each month, so addMonths never has to shorten the date, and the year rolls over:
// "11/2023" gives 01/11 to 30/11/2023, 01/12 to 31/12/2023 and 01/01 to 31/01/2024.
std::array<std::pair<QDate, QDate>, 3> FiltroAnaliseTrimestral::meses() const
{
    std::array<std::pair<QDate, QDate>, 3> m;
    const QDate primeiro = inicio();
    for (int i = 0; i < 3; ++i) {
        const QDate d = primeiro.addMonths(i);
        m[size_t(i)] = {d, QDate(d.year(), d.month(), gfPegarUltimoDiaMes(d.month(), d.year()))};
    }
    return m;
}

// Products and both sides are read before gfGerarTrabalho starts; the stock is worked out while
// the rows are written. The subgroup and ExibirSaida conditions limit the products alone: sums of
// other products are read but not looked up.
AnaliseTrimestral msImprimirAnaliseTrimestral(const FiltroAnaliseTrimestral& f, qint16 piPermissao,
                                              const std::function<void(int, int)>& pfProgresso)
{
    AnaliseTrimestral r;
    const auto meses = f.meses();
    for (size_t i = 0; i < 3; ++i)
        r.titulosMeses[i] = meses[i].first.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" à ")
                            + meses[i].second.toString(QStringLiteral("dd/MM/yyyy"));
    r.filtro = filtroAnaliseTrimestral(f);
    QString sql =
        QStringLiteral("SELECT ProdutoID, Codigo, Descricao, ValorReais, AliquotaIPI FROM Produto WHERE 1 = 1");
    QVariantList p;
    if (f.somenteExibidos) sql += QStringLiteral(" AND ExibirSaida = 1");
    if (f.subGrupoId > 0) {
        sql += QStringLiteral(" AND SubGrupoProdutoID = ?");
        p << qlonglong(f.subGrupoId);
    }
    sql += QStringLiteral(" ORDER BY ProdutoID");
    db::Recordset rs = calc::consultar(sql, p);
    const report::Dados produtos = report::Dados::doRecordset(rs);
    const QHash<long, MesesAnalise> vendas = lerLadoAnalise(f, true);
    const QHash<long, MesesAnalise> compras = lerLadoAnalise(f, false);
    // valores is filled in exactly this order further down; a new column needs its value at the
    // same position there.
    const QStringList colunas{QStringLiteral("CodigoProduto"),
                              QStringLiteral("DescricaoProduto"),
                              QStringLiteral("PriVenda"),
                              QStringLiteral("PriCompra"),
                              QStringLiteral("SegVenda"),
                              QStringLiteral("SegCompra"),
                              QStringLiteral("TriVenda"),
                              QStringLiteral("TriCompra"),
                              QStringLiteral("TotVenda"),
                              QStringLiteral("TotCompra"),
                              QStringLiteral("MedVenda"),
                              QStringLiteral("MedCompra"),
                              QStringLiteral("QuantidadeEstoqueAtual"),
                              QStringLiteral("ValorEstoqueAtual")};
    TrabalhoGerado g =
        gfGerarTrabalho(QStringLiteral("RelatorioAnaliseACV"), piPermissao, ordemAnaliseTrimestral(f.ordem),
                        [&](LinhasTrabalho& linhas) {
                            const int total = produtos.quantidadeLinhas();
                            for (int i = 0; i < total; ++i) {
                                const long id = long(produtos.valor(i, 0).toLongLong());
                                // A product that did not move in the period is missing from the
                                // hash; the default gives it zeros, so it is still listed.
                                const MesesAnalise v = vendas.value(id, {});
                                const MesesAnalise c = compras.value(id, {});
                                QVariantList valores{produtos.valor(i, 1).toString(), produtos.valor(i, 2).toString()};
                                double totVenda = 0, totCompra = 0;
                                for (size_t m = 0; m < 3; ++m) {
                                    // The months are rounded for the row, but the totals add the
                                    // unrounded figures: 0.004 in each month shows 0.00 three
                                    // times and a total of 0.01.
                                    valores << gfArredondar(v[m], 2) << gfArredondar(c[m], 2);
                                    totVenda += v[m];
                                    totCompra += c[m];
                                }
                                valores << gfArredondar(totVenda, 2) << gfArredondar(totCompra, 2)
                                        << gfArredondar(totVenda / 3, 2) << gfArredondar(totCompra / 3, 2);
                                // Taken at the last day of month 3, whatever customer or supplier
                                // is chosen.
                                const double estoque = gfCalcularEstoqueAteData(id, meses[2].second);
                                // The stock is valued in money in quantity mode too. With reais
                                // and ipi the price takes the rate on top: 100.00 at 10 percent
                                // becomes 110.00, so a stock of 5 is worth 550.00.
                                double unitario = produtos.valor(i, 3).toDouble();
                                // A product without an IPI rate is valued at the rate 0.
                                if (f.reais && f.ipi) unitario *= 1 + produtos.valor(i, 4).toDouble() / 100;
                                valores << gfArredondar(estoque, 2) << gfArredondar(estoque * unitario, 2);
                                // The first insert that fails ends the loop and hands its own code
                                // to gfGerarTrabalho.
                                if (const int e = linhas.inserir(colunas, valores); e != kSqlExecutado) return e;
                                gfMostrarProgressoItens(i + 1, total);
                                // The callback is optional, and calling an empty std::function
                                // would throw.
                                if (pfProgresso) pfProgresso(i + 1, total);
                            }
                            return kSqlExecutado;
                        });
    r.resultado = g.resultado;
    r.dados = std::move(g.dados);
    return r;
}

std::unique_ptr<report::Relatorio> gfCriarRptACV()
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptACV");
    r->orientacao = report::Orientacao::Paisagem;
    r->margens = QMarginsF(600, 700, 600, 700);
    r->fontePadrao.tamanho = 7;
    const CabecalhoPadrao c =
        gfMontarCabecalhoPadrao(*r, QStringLiteral("ANÁLISE TRIMESTRAL DE COMPRAS E VENDAS DE MERCADORIAS"));
    const double w = r->larguraUtil();
    const double n = 900;
    // The description takes what the fixed columns leave: with w at 15000 it gets 15000 - 1000 -
    // 12 * 900 = 3200.
    const double descricao = w - 1000 - 12 * n;
    report::Secao& cab = r->cabecalhoPagina();
    // The headings over each pair of columns.
    const struct {
        const char* nome;
        const char* texto;
    } grupos[] = {{"lblPrimeiro", ""},
                  {"lblSegundo", ""},
                  {"lblTerceiro", ""},
                  {"lblTotalPeriodo", "T O T A L  P E R Í O D O"},
                  {"lblMediaPeriodo", "M É D I A  P E R Í O D O"},
                  {"lblEstoqueAtual", "E S T O Q U E  A T U A L"}};
    // Each heading spans two number columns less a gap of 60, beginning where the description
    // ends. The first three stay blank here because their texts, the month ranges in titulosMeses,
    // depend on the run.
    double x = 1000 + descricao;
    for (const auto& gr : grupos) {
        cab.rotulo(QString::fromLatin1(gr.nome), QRectF(x, c.alturaCabecalho, 2 * n - 60, 240),
                   QString::fromUtf8(gr.texto))
            .comNegrito()
            .alinhado(report::Alinhamento::Centro);
        x += 2 * n;
    }
    QList<ColunaListagem> colunas{ColunaListagem::texto(QStringLiteral("Referência"), QStringLiteral("CodigoProduto"),
                                                        1000),
                                  ColunaListagem::texto(QStringLiteral("Descrição do Item"),
                                                        QStringLiteral("DescricaoProduto"), descricao)};
    // Prefix and suffix together must give a work column, as "Pri" and "Venda" give PriVenda, and
    // the prefixes must follow the order of grupos, or the figures would stand under the wrong
    // heading.
    for (const char* prefixo : {"Pri", "Seg", "Tri", "Tot", "Med"})
        colunas << ColunaListagem::numero(QStringLiteral("Venda"),
                                          QString::fromLatin1(prefixo) + QStringLiteral("Venda"), n, true)
                << ColunaListagem::numero(QStringLiteral("Compra"),
                                          QString::fromLatin1(prefixo) + QStringLiteral("Compra"), n, true);
    colunas << ColunaListagem::numero(QStringLiteral("Quantidade"), QStringLiteral("QuantidadeEstoqueAtual"), n, true)
            << ColunaListagem::numero(QStringLiteral("Valor"), QStringLiteral("ValorEstoqueAtual"), n, true);
    gfMontarColunasListagem(*r, c.alturaCabecalho + 260, colunas);
    r->rodapeRelatorio()
        .rotulo(QStringLiteral("lblResumo"), QRectF(0, 80, 2000, 240), QStringLiteral("Resumo"))
        .comNegrito();
    return r;
}

} // namespace relatorios
