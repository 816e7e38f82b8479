/*
 * Lists composed products with their components grouped by sub-group, in a plain form or in one
 * with stock figures. msImprimirComposicao walks products, sub-groups and components in three
 * nested loops and inserts one work row for each heading or component as it meets it. The
 * insertion order thus carries the hierarchy, and a row has no other link to its product.
 * f.comEstoque decides which columns are filled, and each form has its layout: gfCriarRptCProd
 * prints the three text columns of the plain form, and gfCriarRptRelPComp the columns of the stock
 * form.
 */
#include "reports/composicao_relatorio.h"

#include "calc/consultas.h"
#include "calc/estoque.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/moldura_relatorio.h"
#include "common/rodape.h"
#include "reports/estoque_relatorios_apoio.h"
#include "reports/trabalho_relatorio.h"

namespace relatorios {

namespace {

// Twelve blanks that push the dashes of the plain form to the right, so that lower levels look
// indented under the product.
const QString ksRecuoComposicao = QString(12, QLatin1Char(' '));

// The recordset ends with this call and the callers work on the Dados, so no recordset stays open
// while the nested loops run further queries and inserts.
report::Dados lerComposicao(const QString& sql, const QVariantList& p)
{
    db::Recordset rs = calc::consultar(sql, p);
    return report::Dados::doRecordset(rs);
}

// "###,###,##0.00000" in Brazilian notation.
QString quantidadeComposicao(double q) { return gfFormatarNumeroBrasil(q, 5); }

} // namespace

// The columns filled depend on f.comEstoque, so the caller must pick the layout with the same
// flag. pfProgresso may be empty.
ComposicaoProdutos msImprimirComposicao(const FiltroComposicao& f, qint16 piPermissao,
                                        const std::function<void(const QString&)>& pfProgresso)
{
    ComposicaoProdutos r;
    // The filter text is made for the stock form alone; in the plain form r.filtro stays empty.
    if (f.comEstoque)
        r.filtro = (f.produtoId > 0 ? QStringLiteral("Filtro: ") + f.textoProduto
                                    : QStringLiteral("Filtro: Todos os Produtos"))
                   + (f.subGrupoId > 0 ? QStringLiteral(", Subgrupo: ") + f.textoSubGrupo
                                       : QStringLiteral(", Subgrupo: Todos os Subgrupos"));
    // The join yields one row per component, and DISTINCT brings a product with five components
    // back to one. "WHERE 1 = 1" lets each optional condition below start with AND.
    QString sql = QStringLiteral("SELECT DISTINCT Produto.ProdutoID, Produto.Codigo, Produto.Descricao FROM Produto "
                                 "INNER JOIN ProdutoComposicao ON Produto.ProdutoID = "
                                 "ProdutoComposicao.ProdutoOriginalID WHERE 1 = 1");
    QVariantList p;
    // An id of zero or less means no restriction. Text and parameter are added together, because
    // the placeholders are bound by position.
    if (f.produtoId > 0) {
        sql += QStringLiteral(" AND Produto.ProdutoID = ?");
        p << qlonglong(f.produtoId);
    }
    if (f.subGrupoId > 0) {
        sql += QStringLiteral(" AND Produto.SubGrupoProdutoID = ?");
        p << qlonglong(f.subGrupoId);
    }
    sql += QStringLiteral(" ORDER BY Produto.Descricao, Produto.ProdutoID");
    gfMostrarMensagemRodape(ksProcessandoRelatorio);
    const report::Dados compostos = lerComposicao(sql, p);
    // Pairs by position with the values inserted for a component further down.
    const QStringList colunasEstoque{QStringLiteral("NomeComposto"),  QStringLiteral("Codigo"),
                                     QStringLiteral("QtdeUtilizada"), QStringLiteral("EstoqueMinimo"),
                                     QStringLiteral("EstoqueMaximo"), QStringLiteral("EstoqueAtual")};
    // The component queries run inside this callback, between the inserts. A code other than
    // kSqlExecutado leaves all the loops at once and is passed on to gfGerarTrabalho.
    TrabalhoGerado g = gfGerarTrabalho(
        QStringLiteral("RelatorioComposicao"), piPermissao, {QStringLiteral("RelatorioComposicaoID")},
        [&](LinhasTrabalho& linhas) {
            const int n = compostos.quantidadeLinhas();
            for (int i = 0; i < n; ++i) {
                // Calling an empty std::function throws, hence the test. The count starts at 1, so
                // the first of 40 products shows "1/40".
                if (pfProgresso) pfProgresso(QStringLiteral("%1/%2").arg(i + 1).arg(n));
                const long id = long(compostos.valor(i, 0).toLongLong());
                const QString codigo = compostos.valor(i, 1).toString();
                const QString descricao = compostos.valor(i, 2).toString();
                // The stock form keeps code and description in separate columns. The plain form
                // joins them, so code "A10" and description "Mesa" become "A10 - Mesa".
                int e = f.comEstoque ? linhas.inserir({QStringLiteral("Codigo"), QStringLiteral("NomeProduto")},
                                                      {codigo, descricao})
                                     : linhas.inserir({QStringLiteral("NomeProduto")},
                                                      {codigo.trimmed() + QStringLiteral(" - ") + descricao.trimmed()});
                if (e != kSqlExecutado) return e;
                // The sub-groups are those of the components, not of the composed product. The
                // inner joins leave out a component without a sub-group, which then appears
                // nowhere under the product.
                const report::Dados grupos = lerComposicao(
                    QStringLiteral("SELECT DISTINCT SubGrupoProduto.SubGrupoProdutoID, SubGrupoProduto.Descricao FROM "
                                   "(ProdutoComposicao INNER JOIN Produto ON ProdutoComposicao.ProdutoCompostoID = "
                                   "Produto.ProdutoID) INNER JOIN SubGrupoProduto ON Produto.SubGrupoProdutoID = "
                                   "SubGrupoProduto.SubGrupoProdutoID WHERE ProdutoComposicao.ProdutoOriginalID = ? "
                                   "ORDER BY SubGrupoProduto.Descricao"),
                    {qlonglong(id)});
                for (int gr = 0; gr < grupos.quantidadeLinhas(); ++gr) {
                    const QString grupo = grupos.valor(gr, 1).toString();
                    // A sub-group gets a row of its own before its components. In the plain form
                    // the product column holds twelve blanks and twelve dashes, which lead the eye
                    // to the name in the next column.
                    e = f.comEstoque
                            ? linhas.inserir({QStringLiteral("NomeSubGrupo")}, {grupo})
                            : linhas.inserir({QStringLiteral("NomeProduto"), QStringLiteral("NomeSubGrupo")},
                                             {ksRecuoComposicao + QString(12, QLatin1Char('-')), grupo.trimmed()});
                    if (e != kSqlExecutado) return e;
                    // Repeats the sub-group test by id, so each component falls under the heading
                    // just inserted. The column positions in this SELECT are used as numbers
                    // below: 0 is the quantity, 3 the description and 6 the unit symbol.
                    const report::Dados itens =
                        lerComposicao(QStringLiteral(
                                          "SELECT ProdutoComposicao.Quantidade, Produto.ProdutoID, Produto.Codigo, "
                                          "Produto.Descricao, Produto.QuantidadeMinima, Produto.QuantidadeMaxima, "
                                          "UnidadeMedida.Simbologia FROM (ProdutoComposicao INNER JOIN Produto ON "
                                          "ProdutoComposicao.ProdutoCompostoID = Produto.ProdutoID) INNER JOIN "
                                          "UnidadeMedida ON Produto.UnidadeMedidaID = UnidadeMedida.UnidadeMedidaID "
                                          "WHERE ProdutoComposicao.ProdutoOriginalID = ? AND Produto.SubGrupoProdutoID "
                                          "= ? ORDER BY Produto.Descricao, Produto.ProdutoID"),
                                      {qlonglong(id), grupos.valor(gr, 0).toLongLong()});
                    for (int k = 0; k < itens.quantidadeLinhas(); ++k) {
                        const double quantidade = itens.valor(k, 0).toDouble();
                        const QString componente = itens.valor(k, 3).toString();
                        if (f.comEstoque) {
                            // The stock is worked out anew for each component row at the working
                            // date, so a part used in ten products is calculated ten times. This
                            // makes the stock form slower on long lists.
                            const double atual =
                                gfCalcularEstoqueAteData(long(itens.valor(k, 1).toLongLong()), gdtDataTrabalho);
                            // Quantities are rounded to two decimals here, while the plain form
                            // shows five. A usage of 0.125 therefore loses its third decimal in
                            // this form.
                            e = linhas.inserir(colunasEstoque,
                                               {componente, itens.valor(k, 2).toString(), gfArredondar(quantidade, 2),
                                                gfArredondar(itens.valor(k, 4).toDouble(), 2),
                                                gfArredondar(itens.valor(k, 5).toDouble(), 2), gfArredondar(atual, 2)});
                        } else {
                            // The plain form packs everything into one text: 4 units of "Parafuso"
                            // with the symbol "UN" give "Parafuso (4,00000 UN)". The dashes fill
                            // the sub-group column, one level further in than those of the
                            // sub-group row.
                            e = linhas.inserir({QStringLiteral("NomeSubGrupo"), QStringLiteral("NomeComposto")},
                                               {ksRecuoComposicao + QString(28, QLatin1Char('-')),
                                                componente.trimmed() + QStringLiteral(" (")
                                                    + quantidadeComposicao(quantidade) + QStringLiteral(" ")
                                                    + itens.valor(k, 6).toString().trimmed() + QStringLiteral(")")});
                        }
                        if (e != kSqlExecutado) return e;
                    }
                }
            }
            return kSqlExecutado;
        });
    // Clears the status message after success and failure alike, since a failed insert returns
    // from the callback and not from this method.
    gfMostrarMensagemRodape(QString());
    r.resultado = g.resultado;
    r.dados = std::move(g.dados);
    return r;
}

// Layout of the plain form. The three columns have no captions, because names and dashes in the
// rows already show the levels. The title and filter values are not filled here.
std::unique_ptr<report::Relatorio> gfCriarRptCProd()
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptCProd");
    r->margens = QMarginsF(850, 850, 850, 850);
    const CabecalhoPadrao c = gfMontarCabecalhoPadrao(*r, QStringLiteral("Relatório de Composição de Produtos"));
    const double w = r->larguraUtil();
    // The rule sits 20 units below the standard header and closes it off from the first row.
    r->cabecalhoPagina().linha(QStringLiteral("linCabecalho"), QPointF(0, c.alturaCabecalho + 20),
                               QPointF(w, c.alturaCabecalho + 20));
    report::Secao& d = r->detalhe();
    d.altura = 250;
    // Product and sub-group have 3000 units each and the component text takes the rest, so the
    // page must be wider than 6000.
    d.campo(QStringLiteral("NomeProduto"), QRectF(0, 0, 3000, 240), QStringLiteral("NomeProduto"));
    d.campo(QStringLiteral("NomeSubGrupo"), QRectF(3000, 0, 3000, 240), QStringLiteral("NomeSubGrupo"));
    d.campo(QStringLiteral("NomeComposto"), QRectF(6000, 0, w - 6000, 240), QStringLiteral("NomeComposto"));
    return r;
}

// Layout of the stock form. lblUnidade and lblFiltro are created empty, so their texts have to be
// set before printing.
std::unique_ptr<report::Relatorio> gfCriarRptRelPComp()
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptRelPComp");
    r->margens = QMarginsF(850, 850, 850, 850);
    const CabecalhoPadrao c = gfMontarCabecalhoPadrao(*r, QStringLiteral("Relatório de Composição de Produtos"), false);
    const double w = r->larguraUtil();
    report::Secao& cab = r->cabecalhoPagina();
    cab.rotulo(QStringLiteral("lblEmpresaLegenda"), QRectF(0, c.alturaCabecalho, 900, 240), QStringLiteral("Empresa"));
    cab.rotulo(QStringLiteral("lblUnidade"), QRectF(900, c.alturaCabecalho, w - 900, 240), QString());
    cab.rotulo(QStringLiteral("lblFiltro"), QRectF(0, c.alturaCabecalho + 240, w, 240), QString());
    // Leaves room for the two label rows of 240 units each, plus a gap of 40, before the captions
    // begin.
    const double topo = c.alturaCabecalho + 520;
    const double n = 1000;
    // The composition column takes what the reference, the main product and the four number
    // columns leave. A usable width of 11000 gives 11000 - 1200 - 2600 - 4000 = 3200.
    const double composicao = w - 1200 - 2600 - 4 * n;
    // Two-line captions: the upper words over their columns.
    cab.rotulo(QStringLiteral("lblQtdeSuperior"), QRectF(1200 + 2600 + composicao, topo, n - 60, 240),
               QStringLiteral("Qtde."))
        .alinhado(report::Alinhamento::Direita);
    // Spans the minimum, maximum and current columns: 3 * 1000 - 60 = 2940 units, centred. It
    // starts one number column after "Qtde.", which stands over the used quantity alone.
    cab.rotulo(QStringLiteral("lblEstoqueSuperior"), QRectF(1200 + 2600 + composicao + n, topo, 3 * n - 60, 240),
               QStringLiteral("Estoque"))
        .alinhado(report::Alinhamento::Centro);
    // The returned list holds the left edge of each column. x[2] is read below as that of the
    // composition column, so inserting a column before it means changing that index.
    const QList<double> x =
        gfMontarColunasListagem(*r, topo + 240,
                                {ColunaListagem::texto(QStringLiteral("Referência"), QStringLiteral("Codigo"), 1200),
                                 ColunaListagem::texto(QStringLiteral("Produto Principal"),
                                                       QStringLiteral("NomeProduto"), 2600),
                                 ColunaListagem::texto(QStringLiteral("Composição (Peças e Materiais)"),
                                                       QStringLiteral("NomeSubGrupo"), composicao),
                                 ColunaListagem::numero(QStringLiteral("Utilizada"), QStringLiteral("QtdeUtilizada"),
                                                        n),
                                 ColunaListagem::numero(QStringLiteral("Minímo"), QStringLiteral("EstoqueMinimo"), n),
                                 ColunaListagem::numero(QStringLiteral("Máximo"), QStringLiteral("EstoqueMaximo"), n),
                                 ColunaListagem::numero(QStringLiteral("Atual"), QStringLiteral("EstoqueAtual"), n)});
    // The component's name shares the composition column with its sub-group, indented under it.
    r->detalhe().campo(QStringLiteral("NomeComposto"), QRectF(x[2] + 300, 0, composicao - 360, 240),
                       QStringLiteral("NomeComposto"));
    // The notice starts at 120 and its text box is 480 high, ending at 600, so the footer height
    // of 700 leaves a margin under it.
    report::Secao& fim = r->rodapeRelatorio();
    fim.rotulo(QStringLiteral("lblAtencao"), QRectF(0, 120, 1000, 240), QStringLiteral("Atenção:")).comNegrito();
    fim.memo(QStringLiteral("lblAtencaoTexto"), QRectF(1000, 120, w - 1000, 480), QString()).texto =
        QStringLiteral("O estoque atual foi apurado na data e hora que consta no relatório, caso haja "
                       "movimentação após esta data/hora, devera ser emitido novo relatório.");
    fim.altura = 700;
    return r;
}

} // namespace relatorios
