/*
 * Compares what each product cost with what it sold for over a period and prepares the printed
 * listing. The products are read first, then the purchase and sale totals into two hashes keyed by
 * product id, and the three are joined in memory while the work rows are written. The rows come
 * back from the work table as the report's data together with the outcome of the writing. The
 * layout is built apart and meets the data only through the work table's column names.
 */
#include "reports/margem_lucro.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/moldura_relatorio.h"
#include "reports/estoque_relatorios_apoio.h"
#include "reports/trabalho_relatorio.h"

#include <QHash>

namespace relatorios {

namespace {

// Totals of one product in one direction. The default of zeros also stands for a product with no
// movement, and media() then gives 0 instead of dividing by zero.
struct MovimentoMargem {
    double valor = 0;
    double quantidade = 0;
    double media() const { return quantidade != 0 ? gfArredondar(valor / quantidade, 2) : 0; }
};

// Senso 1 reads the purchases and 2 the sales. Grouping by product gives one row per id, so an
// insert never replaces an earlier one. The end date moves on a day and is excluded, which takes
// in the whole last day.
QHash<long, MovimentoMargem> lerMovimentoMargem(int senso, const FiltroMargemLucro& f)
{
    QHash<long, MovimentoMargem> m;
    db::Recordset rs =
        calc::consultar(QStringLiteral(
                            "SELECT TransacaoProduto.ProdutoID, SUM(TransacaoProduto.ValorUnitario * "
                            "TransacaoProduto.Quantidade), SUM(TransacaoProduto.Quantidade) FROM Transacao INNER JOIN "
                            "TransacaoProduto ON Transacao.TransacaoID = TransacaoProduto.TransacaoID WHERE "
                            "Transacao.SensoID = ? AND Transacao.UnidadeOperacionalID = ? AND Transacao.Data >= ? AND "
                            "Transacao.Data < ? GROUP BY TransacaoProduto.ProdutoID"),
                        {senso, qlonglong(calc::unidadeAtual()), gfLerDataDigitada(f.textoInicial),
                         gfLerDataDigitada(f.textoFinal).addDays(1)});
    for (; !rs.eof(); rs.moveNext())
        m.insert(long(rs.campo(0).toLongLong()), {rs.campo(1).toDouble(), rs.campo(2).toDouble()});
    return m;
}

} // namespace

MargemLucro msImprimirMargemLucro(const FiltroMargemLucro& f, qint16 piPermissao)
{
    MargemLucro r;
    r.filtro = QStringLiteral("Filtro: ") + QStringLiteral("Período entre: ") + f.textoInicial + QStringLiteral(" e ")
               + f.textoFinal;
    QString sql = QStringLiteral("SELECT ProdutoID, Codigo, Descricao FROM Produto");
    if (f.somenteControlados) sql += QStringLiteral(" WHERE ControlarEstoque = 1");
    // The rows are inserted in this order, which sets the order of the listing; ProdutoID settles
    // products with equal descriptions.
    sql += QStringLiteral(" ORDER BY Descricao, ProdutoID");
    db::Recordset rs = calc::consultar(sql);
    const report::Dados produtos = report::Dados::doRecordset(rs);
    const QHash<long, MovimentoMargem> compras = lerMovimentoMargem(1, f);
    const QHash<long, MovimentoMargem> vendas = lerMovimentoMargem(2, f);
    const QStringList colunas{QStringLiteral("Codigo"),
                              QStringLiteral("Descricao"),
                              QStringLiteral("CustoUnitarioMedio"),
                              QStringLiteral("QuantidadeComprada"),
                              QStringLiteral("VendaUnitarioMedio"),
                              QStringLiteral("QuantidadeVendida"),
                              QStringLiteral("Media"),
                              QStringLiteral("Percentual")};
    TrabalhoGerado g = gfGerarTrabalho(
        QStringLiteral("RelatorioMargemLucro"), piPermissao, {QStringLiteral("Sequencia")},
        [&](LinhasTrabalho& linhas) {
            for (int i = 0; i < produtos.quantidadeLinhas(); ++i) {
                const long id = long(produtos.valor(i, 0).toLongLong());
                // value() returns the zero default for an id not in the hash, so a product without
                // purchases or sales still gets its row.
                const MovimentoMargem c = compras.value(id);
                const MovimentoMargem v = vendas.value(id);
                // The difference is taken between the averages already rounded, so it agrees with
                // the two printed columns. Purchases of 10 units for 100.00 and sales of 5 for
                // 75.00 give averages of 10.00 and 15.00 and a difference of 5.00.
                const double diferenca = gfArredondar(v.media() - c.media(), 2);
                // The share is of the sale average, not of the cost: 5.00 * 100 / 15.00 = 33.33.
                // With no sales the divisor would be zero, so the percentage stays 0 although the
                // difference is the negative cost.
                const double percentual =
                    diferenca != 0 && v.media() != 0 ? gfArredondar(diferenca * 100 / v.media(), 2) : 0;
                // The values follow the order of colunas one for one; a column added there needs
                // its value at the same place here.
                const int e = linhas.inserir(colunas, {produtos.valor(i, 1).toString(), produtos.valor(i, 2).toString(),
                                                       c.media(), gfArredondar(c.quantidade, 2), v.media(),
                                                       gfArredondar(v.quantidade, 2), diferenca, percentual});
                // The first insert that fails ends the loop, and its code goes back to
                // gfGerarTrabalho as the result of the writing.
                if (e != kSqlExecutado) return e;
            }
            return kSqlExecutado;
        },
        QStringLiteral("Sequencia"));
    r.resultado = g.resultado;
    r.dados = std::move(g.dados);
    return r;
}

std::unique_ptr<report::Relatorio> gfCriarRptMarLu()
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptMarLu");
    r->margens = QMarginsF(850, 850, 850, 850);
    const CabecalhoPadrao c =
        gfMontarCabecalhoPadrao(*r, QStringLiteral("Relatório de Margem de Lucro por Itens de Estoque"));
    // The title label comes from the standard header, so this must follow the call that builds it.
    r->controle(QStringLiteral("lblTitulo")).reduzir = true;
    const double w = r->larguraUtil();
    const double n = 1250;
    // The description gets what is left after the code, five number columns of n and the
    // percentage: w - 1100 - 6250 - 800. A further number column has to be taken off here too, or
    // the row would exceed the usable width.
    gfMontarColunasListagem(
        *r, c.alturaCabecalho,
        {ColunaListagem::texto(QStringLiteral("Código"), QStringLiteral("Codigo"), 1100),
         ColunaListagem::texto(QStringLiteral("Descrição"), QStringLiteral("Descricao"), w - 1100 - 5 * n - 800),
         ColunaListagem::numero(QStringLiteral("Custo Unitário Médio"), QStringLiteral("CustoUnitarioMedio"), n),
         ColunaListagem::numero(QStringLiteral("Qtde. Adquirida"), QStringLiteral("QuantidadeComprada"), n),
         ColunaListagem::numero(QStringLiteral("Venda Unitária Média"), QStringLiteral("VendaUnitarioMedio"), n),
         ColunaListagem::numero(QStringLiteral("Qtde. Vendida"), QStringLiteral("QuantidadeVendida"), n),
         ColunaListagem::numero(QStringLiteral("Ganho/Perda"), QStringLiteral("Media"), n),
         ColunaListagem::numero(QStringLiteral("%"), QStringLiteral("Percentual"), 800)});
    return r;
}

} // namespace relatorios
