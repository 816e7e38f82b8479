/*
 * Builds two serial-number reports from three kinds of function that share no state: one words the
 * filter line, one runs the query, one lays out the page. The link between query and layout is the
 * column name: a field prints the result column it names, so an alias changed in the SQL must
 * change in the layout too. Both readers start from the current unit and append a condition for
 * each filter given. Values travel as bound parameters in the order of their question marks.
 */
#include "reports/lotes_series.h"

#include "calc/consultas.h"
#include "common/moldura_relatorio.h"

namespace relatorios {

namespace {

const QString ksDiaLotes = QStringLiteral("dd/MM/yyyy");

} // namespace

// Surrounding blanks are dropped before the conversion, so " 120 " gives 120, while empty text,
// "12a" and a number too large for 64 bits give nothing. A leading plus is refused separately
// because toLongLong would accept it: "+12" gives nothing, "-12" gives -12.
std::optional<qlonglong> gfLerNumeroLote(const QString& psTexto)
{
    const QString t = psTexto.trimmed();
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    if (!ok || t.startsWith(QLatin1Char('+'))) return std::nullopt;
    return n;
}

QString gfFiltroLotes(const FiltroLotes& f)
{
    QString s = QStringLiteral("Filtro: ");
    // The id decides whether the client is named; the name alone has no effect.
    if (f.clienteId != 0) s += QStringLiteral("Cliente: ") + f.nomeCliente;
    if (f.producaoInicial.isValid())
        s += QStringLiteral(" Data da produção: ") + f.producaoInicial.toString(ksDiaLotes) + QStringLiteral(" a ")
             + f.producaoFinal.toString(ksDiaLotes);
    if (f.vendaInicial.isValid())
        s += QStringLiteral(" Data de Venda: ") + f.vendaInicial.toString(ksDiaLotes) + QStringLiteral(" a ")
             + f.vendaFinal.toString(ksDiaLotes);
    return s;
}

// The inner joins decide which serials appear: one without a matching production, person or
// transaction drops out, which is what keeps out serials not tied to a transaction. MAX reduces
// several invoices of one transaction to the highest number, so a serial isn't repeated, and
// COALESCE turns to the manual number when no invoice number is found.
report::Dados gfLerLotes(const FiltroLotes& f)
{
    QString sql = QStringLiteral(
        "SELECT ps.ProdutoSerieID, ps.TransacaoID, ps.ProdutoID, ps.ProducaoID, ps.PessoaID, ps.DataVenda, "
        "ps.Observacao, ps.UnidadeOperacionalID, ps.NumeroSerie, p.Codigo, p.Descricao, pr.Lote, pr.DataProducao, "
        "pe.Nome, COALESCE((SELECT MAX(nf.NumeroNota) FROM NotaFiscal nf WHERE nf.TransacaoID = ps.TransacaoID), "
        "t.NumeroNotaManual) AS NumeroNota, t.Data "
        "FROM (((ProdutoSerie ps INNER JOIN Produto p ON ps.ProdutoID = p.ProdutoID) "
        "INNER JOIN Producao pr ON ps.ProducaoID = pr.ProducaoID) "
        "INNER JOIN Pessoa pe ON ps.PessoaID = pe.PessoaID) "
        "INNER JOIN Transacao t ON ps.TransacaoID = t.TransacaoID "
        "WHERE ps.UnidadeOperacionalID = ?");
    // The unit fills the first question mark, so it has to stay first; from here each added
    // condition appends its values in the same step.
    QVariantList par{qlonglong(calc::unidadeAtual())};
    if (f.clienteId != 0) {
        sql += QStringLiteral(" AND ps.PessoaID = ?");
        par << qlonglong(f.clienteId);
    }
    if (f.producaoInicial.isValid()) {
        sql += QStringLiteral(" AND pr.DataProducao >= ? AND pr.DataProducao < ?");
        // The upper bound is the day after the last one, compared with "less than", so a time of
        // day on the last day still counts. For 01/03 to 31/03 the bounds are 01/03 and 01/04.
        // Only the start is tested, so a period needs both dates.
        par << f.producaoInicial << f.producaoFinal.addDays(1);
    }
    if (f.vendaInicial.isValid()) {
        sql += QStringLiteral(" AND ps.DataVenda >= ? AND ps.DataVenda < ?");
        par << f.vendaInicial << f.vendaFinal.addDays(1);
    }
    if (f.produtoId != 0) {
        sql += QStringLiteral(" AND ps.ProdutoID = ?");
        par << qlonglong(f.produtoId);
    }
    // Tested as an optional, not against zero as the ids are: lot 0 is a real filter value here.
    if (f.lote) {
        sql += QStringLiteral(" AND pr.Lote = ?");
        par << *f.lote;
    }
    if (!f.serie.isEmpty()) {
        sql += QStringLiteral(" AND ps.NumeroSerie = ?");
        par << f.serie;
    }
    sql += QStringLiteral(" ORDER BY p.Codigo, t.Data, ps.NumeroSerie");
    db::Recordset rs = calc::consultar(sql, par);
    return report::Dados::doRecordset(rs);
}

QString gfFiltroInventarioSerie(const FiltroInventarioSerie& f)
{
    return QStringLiteral("Filtro: ") + QStringLiteral(" SubGrupo: ")
           + (f.subGrupoId != 0 ? f.textoSubGrupo : QStringLiteral("Todos")) + QStringLiteral(", Produto: ")
           + (f.produtoId != 0 ? f.textoProduto : QStringLiteral("Todos"));
}

// A serial counts as in stock while its DataVenda is null. The join to Producao adds no column but
// still leaves out serials whose production record doesn't exist.
report::Dados gfLerInventarioSerie(const FiltroInventarioSerie& f)
{
    QString sql =
        QStringLiteral("SELECT p.Codigo, p.Descricao, p.ValorReais, p.ProdutoID, ps.ProducaoID, ps.NumeroSerie "
                       "FROM (Produto p INNER JOIN ProdutoSerie ps ON p.ProdutoID = ps.ProdutoID) "
                       "INNER JOIN Producao pr ON ps.ProducaoID = pr.ProducaoID "
                       "WHERE ps.DataVenda IS NULL AND ps.UnidadeOperacionalID = ?");
    QVariantList par{qlonglong(calc::unidadeAtual())};
    if (f.subGrupoId != 0) {
        sql += QStringLiteral(" AND p.SubGrupoProdutoID = ?");
        par << qlonglong(f.subGrupoId);
    }
    if (f.produtoId != 0) {
        sql += QStringLiteral(" AND p.ProdutoID = ?");
        par << qlonglong(f.produtoId);
    }
    // An optional as well, so a production id of 0 would filter instead of meaning all
    // productions.
    if (f.producaoId) {
        sql += QStringLiteral(" AND ps.ProducaoID = ?");
        par << *f.producaoId;
    }
    sql += QStringLiteral(" ORDER BY p.Descricao, ps.NumeroSerie");
    db::Recordset rs = calc::consultar(sql, par);
    return report::Dados::doRecordset(rs);
}

std::unique_ptr<report::Relatorio> gfCriarRptLote()
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptLote");
    r->margens = QMarginsF(700, 850, 700, 850);
    const CabecalhoPadrao c =
        gfMontarCabecalhoPadrao(*r, QStringLiteral("Rastreabilidade de Produtos por Lote/Série"), true, false);
    report::Secao& cab = r->cabecalhoPagina();
    const double w = r->larguraUtil();
    cab.rotulo(QStringLiteral("lblFantasia"), QRectF(0, c.alturaCabecalho, w, 240), QString()).comNegrito();
    cab.imagem(QStringLiteral("imgLogotipo"), QRectF(w - 1200, 0, 1200, 500));
    const double y = c.alturaCabecalho + 260;
    // Column left edges: code, description, production date, lot, invoice, sale date, client, serial.
    const double x[] = {0, 1000, 3300, 4300, 5000, 6000, 7000, 9300};
    const double fim = w;
    // A column runs to the next left edge less a gap of 60, and the last one to the page's usable
    // width. Column 0 is 1000 - 0 - 60 = 940 wide.
    const auto larg = [&](int i) { return (i + 1 < 8 ? x[i + 1] : fim) - x[i] - 60; };
    const struct {
        const char* texto;
        int de, ate;
    } grupos[] = {{"Produto", 0, 1}, {"Produção", 2, 3}, {"Venda / Saída", 4, 6}, {"Série", 7, 7}};
    // A group heading spans from the left edge of its first column to the right edge of its last:
    // "Produto" covers columns 0 and 1, so 1000 + 2240 - 0 = 3240. The first column's index goes
    // into the control name, which keeps the names distinct.
    for (const auto& g : grupos)
        cab.rotulo(QStringLiteral("lblGrupo") + QString::number(g.de),
                   QRectF(x[g.de], y, x[g.ate] + larg(g.ate) - x[g.de], 240), QString::fromUtf8(g.texto))
            .comNegrito()
            .alinhado(report::Alinhamento::Centro);
    // The last legend is blank because the group heading above it already says "Série".
    const char* legendas[] = {"Referência", "Descrição", "Data", "Lote", "Nota Fiscal", "Data", "Cliente", ""};
    QList<ColunaCabecalho> colunas;
    for (int i = 0; i < 8; ++i) colunas << ColunaCabecalho{QString::fromUtf8(legendas[i]), x[i], larg(i)};
    gfAdicionarLegendas(*r, y + 240, colunas);
    report::Secao& d = r->detalhe();
    d.altura = 260;
    // Same order as the legends and the edges in x: the index ties the three together, so a new
    // column needs an entry in each, and the loops' limit of 8 and the group ranges follow.
    const char* campos[] = {"Codigo", "Descricao", "DataProducao", "Lote", "NumeroNota", "Data", "Nome", "NumeroSerie"};
    for (int i = 0; i < 8; ++i) {
        const QString col = QString::fromLatin1(campos[i]);
        // Columns 2 and 5 are the production and transaction dates; without the format they would
        // not be printed as dd/MM/yyyy.
        const bool data = i == 2 || i == 5;
        d.campo(col, QRectF(x[i], 0, larg(i), 240), col, data ? ksDiaLotes : QString()).reduzindo();
    }
    return r;
}

// The description takes the width the fixed columns leave. With a usable width of 10000, valor is
// 8400: the description runs from 1400 to 5200, the production from 5300 to 6600, the serial from
// 6700 to 8300 and the value from 8400 to 10000.
std::unique_ptr<report::Relatorio> gfCriarRptInvSerie()
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptInvSerie");
    r->margens = QMarginsF(850, 850, 850, 850);
    const CabecalhoPadrao c =
        gfMontarCabecalhoPadrao(*r, QStringLiteral("Relatório de Inventário de Itens de Estoque por Número de Série"));
    report::Secao& cab = r->cabecalhoPagina();
    const double w = r->larguraUtil();
    cab.rotulo(QStringLiteral("lblUnidade"), QRectF(0, c.alturaCabecalho, w, 240), QString()).comNegrito();
    const double y = c.alturaCabecalho + 260;
    const auto direita = report::Alinhamento::Direita;
    const double valor = w - 1600;
    gfAdicionarLegendas(*r, y,
                        {{QStringLiteral("Referência"), 0, 1300},
                         {QStringLiteral("Documento"), 1400, valor - 4600},
                         {QStringLiteral("Nº Produção"), valor - 3100, 1300, direita},
                         {QStringLiteral("Nº Série"), valor - 1700, 1600, direita},
                         {QStringLiteral("Valor Venda"), valor, 1600, direita}});
    // The fields repeat the positions and widths given to the legends above, so a column moved in
    // one place must be moved in the other to stay under its heading.
    report::Secao& d = r->detalhe();
    d.altura = 260;
    d.campo(QStringLiteral("Codigo"), QRectF(0, 0, 1300, 240), QStringLiteral("Codigo"));
    d.campo(QStringLiteral("Descricao"), QRectF(1400, 0, valor - 4600, 240), QStringLiteral("Descricao")).reduzindo();
    d.campo(QStringLiteral("ProducaoID"), QRectF(valor - 3100, 0, 1300, 240), QStringLiteral("ProducaoID"))
        .alinhado(direita);
    d.campo(QStringLiteral("NumeroSerie"), QRectF(valor - 1700, 0, 1600, 240), QStringLiteral("NumeroSerie"))
        .alinhado(direita);
    d.campo(QStringLiteral("ValorReais"), QRectF(valor, 0, 1600, 240), QStringLiteral("ValorReais"),
            QStringLiteral("###,###,##0.00"))
        .alinhado(direita);
    return r;
}

} // namespace relatorios
