/*
 * Builds a stock cost listing per product, comparing the last purchase with the average of the
 * purchases in a window, and lays out the report for it. Products are read first and purchase
 * figures are gathered separately into a hash keyed by product id; the two are joined while the
 * work rows are written. A product without purchases is therefore still listed, with zeros. The
 * report's columns and footer sums refer to the work table's columns by name, so those names must
 * stay the same in both places.
 */
#include "reports/inventario_custo_medio.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/moldura_relatorio.h"
#include "reports/estoque_relatorios_apoio.h"
#include "reports/trabalho_relatorio.h"

#include <QHash>

namespace relatorios {

namespace {

// The zero defaults are what a product without purchases shows. The average total is the mean of
// the line totals, not the average price times a quantity.
struct CompraCustoMedio {
    double quantidadeUltima = 0;
    double unitarioUltima = 0;
    double unitarioMedio = 0;
    double totalMedio = 0;
};

// The two reads are one grouped statement each over the unit's entries, not two per product:
// the last entry (the highest transaction number dated up to the end) and its first line of the
// product; then the count and sums of the entry lines in the window.
QHash<long, CompraCustoMedio> lerComprasCustoMedio(const QDate& inicio, const QDate& fim)
{
    // Both reads fill this same hash, each setting its own two fields of an entry. The first has
    // no lower date limit, so a product last bought before the window has last purchase figures
    // while its averages stay 0.
    QHash<long, CompraCustoMedio> compras;
    const qlonglong unidade = calc::unidadeAtual();
    db::Recordset ultima = calc::consultar(
        QStringLiteral(
            "SELECT TransacaoProduto.ProdutoID, TransacaoProduto.Quantidade, TransacaoProduto.ValorUnitario "
            "FROM TransacaoProduto WHERE TransacaoProduto.TransacaoProdutoID IN (SELECT MIN(L.TransacaoProdutoID) "
            "FROM TransacaoProduto L INNER JOIN (SELECT P.ProdutoID, MAX(T.TransacaoID) AS Ultima FROM Transacao T "
            "INNER JOIN TransacaoProduto P ON T.TransacaoID = P.TransacaoID WHERE T.SensoID = 1 AND "
            "T.UnidadeOperacionalID = ? AND T.Data < ? GROUP BY P.ProdutoID) U ON L.TransacaoID = U.Ultima AND "
            "L.ProdutoID = U.ProdutoID GROUP BY L.ProdutoID)"),
        {unidade, fim.addDays(1)});
    for (; !ultima.eof(); ultima.moveNext()) {
        // The index operator creates the entry with zeros when the product is new, so the averages
        // need no separate setup.
        CompraCustoMedio& c = compras[long(ultima.campo(0).toLongLong())];
        c.quantidadeUltima = ultima.campo(1).toDouble();
        c.unitarioUltima = ultima.campo(2).toDouble();
    }
    db::Recordset medias = calc::consultar(
        QStringLiteral("SELECT TransacaoProduto.ProdutoID, COUNT(*), SUM(TransacaoProduto.ValorUnitario), "
                       "SUM(TransacaoProduto.ValorUnitario * TransacaoProduto.Quantidade) FROM Transacao INNER JOIN "
                       "TransacaoProduto ON Transacao.TransacaoID = TransacaoProduto.TransacaoID WHERE "
                       "Transacao.SensoID = 1 AND Transacao.UnidadeOperacionalID = ? AND Transacao.Data >= ? AND "
                       "Transacao.Data < ? GROUP BY TransacaoProduto.ProdutoID"),
        {unidade, inicio, fim.addDays(1)});
    for (; !medias.eof(); medias.moveNext()) {
        const double n = medias.campo(1).toDouble();
        // Keeps the divisions below from running on a count of zero.
        if (n <= 0) continue;
        CompraCustoMedio& c = compras[long(medias.campo(0).toLongLong())];
        // A plain mean over lines, not weighted by quantity: 10 units at 5.00 and 2 units at 8.00
        // give (5.00 + 8.00) / 2 = 6.50.
        c.unitarioMedio = gfArredondar(medias.campo(2).toDouble() / n, 2);
        // The same two lines give (50.00 + 16.00) / 2 = 33.00.
        c.totalMedio = gfArredondar(medias.campo(3).toDouble() / n, 2);
    }
    return compras;
}

} // namespace

// Selects the products, looks up their purchases and writes one work row per product. The inner
// joins drop products without a matching measure unit or subgroup, even though no column of the
// measure unit is read.
InventarioCustoMedio msImprimirCustoMedio(const FiltroCustoMedio& f, qint16 piPermissao)
{
    InventarioCustoMedio r;
    r.filtro = QStringLiteral("Filtro:");
    QString sql = QStringLiteral(
        "SELECT Produto.ProdutoID, Produto.Codigo, Produto.Descricao, SubGrupoProduto.Descricao AS GrupoDescricao "
        "FROM (Produto INNER JOIN UnidadeMedida ON Produto.UnidadeMedidaID = UnidadeMedida.UnidadeMedidaID) "
        "INNER JOIN SubGrupoProduto ON Produto.SubGrupoProdutoID = SubGrupoProduto.SubGrupoProdutoID WHERE 1 = 1");
    QVariantList parametros;
    // The statement ends in WHERE 1 = 1, so optional conditions can be appended with AND in any
    // combination.
    if (f.somenteControlados) sql += QStringLiteral(" AND Produto.ControlarEstoque = 1");
    if (f.subGrupoId > 0) {
        sql += QStringLiteral(" AND Produto.SubGrupoProdutoID = ?");
        parametros << qlonglong(f.subGrupoId);
    }
    sql += QStringLiteral(" ORDER BY Produto.ProdutoID");
    db::Recordset rs = calc::consultar(sql, parametros);
    // Copying the rows out gives the total needed for the progress and lets the writer below reach
    // them by index.
    const report::Dados produtos = report::Dados::doRecordset(rs);
    const int total = produtos.quantidadeLinhas();
    // The group name is taken from the first product, since with a group filter the rows share it.
    // Without products the text stays at "Filtro:".
    if (total > 0)
        r.filtro += f.subGrupoId > 0 ? QStringLiteral(" Grupo: ") + produtos.valor(0, 3).toString()
                                     : QStringLiteral(" Todos os grupos.");

    const QHash<long, CompraCustoMedio> compras =
        lerComprasCustoMedio(gfLerDataDigitada(f.textoInicial), gfLerDataDigitada(f.textoFinal));
    // The order must match the value list of the insert below.
    const QStringList colunas{QStringLiteral("Codigo"),
                              QStringLiteral("Descricao"),
                              QStringLiteral("QuantidadeUltimaCompra"),
                              QStringLiteral("ValorUnitarioUltimaCompra"),
                              QStringLiteral("ValorUnitarioMedio"),
                              QStringLiteral("ValorTotalUltimaCompra"),
                              QStringLiteral("ValorTotalMedio")};
    TrabalhoGerado g = gfGerarTrabalho(
        QStringLiteral("RelatorioCustoMedio"), piPermissao, {QStringLiteral("Descricao"), QStringLiteral("Sequencia")},
        [&](LinhasTrabalho& linhas) {
            for (int i = 0; i < total; ++i) {
                // value() returns a zeroed entry for an unknown product and, unlike the index
                // operator, adds nothing to the hash.
                const CompraCustoMedio c = compras.value(long(produtos.valor(i, 0).toLongLong()));
                // The purchase total is worked out here from the unrounded figures and then
                // rounded: 10 units at 5.00 give 50.00. The two averages were already rounded when
                // read.
                const int e =
                    linhas.inserir(colunas, {produtos.valor(i, 1).toString(), produtos.valor(i, 2).toString(),
                                             gfArredondar(c.quantidadeUltima, 2), gfArredondar(c.unitarioUltima, 2),
                                             c.unitarioMedio, gfArredondar(c.quantidadeUltima * c.unitarioUltima, 2),
                                             c.totalMedio});
                // The first failed insert ends the writing and hands its code back.
                if (e != kSqlExecutado) return e;
                gfMostrarProgressoItens(i + 1, total);
            }
            return kSqlExecutado;
        },
        QStringLiteral("Sequencia"));
    r.resultado = g.resultado;
    r.dados = std::move(g.dados);
    return r;
}

// Uses the texts as typed: the start stands for the item entries and the end for the stock.
QString gfDataBaseCustoMedio(const FiltroCustoMedio& f)
{
    return QStringLiteral("Data Base: Entrada de Itens: ") + f.textoInicial + QStringLiteral("  e  ")
           + QStringLiteral("Estoque: ") + f.textoFinal;
}

// Only lays out the report; the formula label is created empty and the rows are supplied
// separately.
std::unique_ptr<report::Relatorio> gfCriarRptProCM()
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptProCM");
    r->margens = QMarginsF(850, 850, 850, 850);
    const CabecalhoPadrao c = gfMontarCabecalhoPadrao(*r, QStringLiteral("INVENTÁRIO COM DEMONSTRAÇÃO DO CUSTO MÉDIO"));
    // The standard header has to be built first, because the title control is looked up by name.
    r->controle(QStringLiteral("lblTitulo")).reduzir = true;
    r->cabecalhoPagina().rotulo(QStringLiteral("lblFormulaA"), QRectF(0, c.alturaCabecalho, r->larguraUtil(), 240),
                                QString());
    const double w = r->larguraUtil();
    const double numero = 1350;
    // The columns begin 280 below the header, which clears the 240 high formula label by 40. The
    // description takes the width left over by the reference and five numeric columns, w - 1300 -
    // 5 × 1350 = w - 8050.
    gfMontarColunasListagem(
        *r, c.alturaCabecalho + 280,
        {ColunaListagem::texto(QStringLiteral("Referência"), QStringLiteral("Codigo"), 1300),
         ColunaListagem::texto(QStringLiteral("Descrição"), QStringLiteral("Descricao"), w - 1300 - 5 * numero),
         ColunaListagem::numero(QStringLiteral("Qtde."), QStringLiteral("QuantidadeUltimaCompra"), numero),
         ColunaListagem::numero(QStringLiteral("Custo Últ. Compra"), QStringLiteral("ValorUnitarioUltimaCompra"),
                                numero),
         ColunaListagem::numero(QStringLiteral("Custo Médio"), QStringLiteral("ValorUnitarioMedio"), numero),
         ColunaListagem::numero(QStringLiteral("Custo Compra Total"), QStringLiteral("ValorTotalUltimaCompra"), numero),
         ColunaListagem::numero(QStringLiteral("Custo Médio Total"), QStringLiteral("ValorTotalMedio"), numero)});
    report::Secao& fim = r->rodapeRelatorio();
    fim.linha(QStringLiteral("linResumo"), QPointF(0, 40), QPointF(w, 40));
    fim.rotulo(QStringLiteral("lblResumo"), QRectF(0, 100, 4000, 240), QStringLiteral("Resumo do Inventário"))
        .comNegrito();
    // Both control names are built from the column name, so a column may appear once in this list.
    const struct {
        const char* legenda;
        const char* coluna;
    } somas[] = {{"Total de Custo da Última Compra", "ValorUnitarioUltimaCompra"},
                 {"Total do Custo Médio", "ValorUnitarioMedio"},
                 {"Total do Custo de Compra", "ValorTotalUltimaCompra"},
                 {"Total do Custo Médio", "ValorTotalMedio"},
                 {"Total de Quantidade", "QuantidadeUltimaCompra"}};
    double y = 380;
    for (const auto& s : somas) {
        const QString coluna = QString::fromLatin1(s.coluna);
        // The captions contain accented letters and are read as UTF-8; the column names are plain
        // ASCII, for which Latin-1 is enough.
        fim.rotulo(QStringLiteral("lblResumo") + coluna, QRectF(0, y, 4000, 240), QString::fromUtf8(s.legenda));
        fim.soma(QStringLiteral("fncResumo") + coluna, QRectF(4000, y, 2000, 240), coluna, ksFormatoValor)
            .alinhado(report::Alinhamento::Direita);
        y += 260;
    }
    // Five lines of 260 starting at 380 leave y at 1680, so the section is 1720 high; adding a sum
    // makes it grow by itself.
    fim.altura = y + 40;
    return r;
}

} // namespace relatorios
