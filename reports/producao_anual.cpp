/*
 * Adds up one year's product movements by month, ranks the products and lays the result out as a
 * landscape table. msImprimirProducaoAnual first gathers the sums in memory, then writes them to
 * the work table, reads them back in the chosen order and clears the table again, so the caller
 * works from the returned data alone. The month names are shared by the insert and the design and
 * tie both to the same table columns. Rounding happens once, before the totals are formed, so that
 * the printed figures agree with each other.
 */
#include "reports/producao_anual.h"

#include "calc/consultas.h"
#include "common/globais.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/moldura_relatorio.h"
#include "reports/estoque_relatorios_apoio.h"
#include "reports/trabalho_relatorio.h"

#include <QDate>
#include <QMap>
#include <array>

namespace relatorios {

namespace {

// These are column names of the work table, hence "Marco" without the cedilla; the printed
// captions are a separate list. The order must stay January to December, because position 0 is
// paired with meses[0].
const QStringList& mesesProducaoAnual()
{
    static const QStringList m{QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Marco"),
                               QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
                               QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
                               QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};
    return m;
}

struct LinhaProducaoAnual {
    QString referencia;
    QString produto;
    // Zeroed at creation, so a month without movements prints as 0 and can be added to directly.
    std::array<double, 12> meses{};
    double total = 0;
};

// Sums per product and day in one statement; the days fall into their months here. Grouped by
// the product's key alone, its code and description read once per product after: grouping by
// the texts would compare them through the accent-blind collation, row after row, and each day's
// row would carry them again.
QMap<long, LinhaProducaoAnual> lerSaidasProducaoAnual(const FiltroProducaoAnual& f)
{
    // The rows are read by position further down: 0 is the product, 1 the day, 2 the sum. A new
    // column belongs at the end.
    QString sql = QStringLiteral("SELECT TransacaoProduto.ProdutoID, Transacao.Data, ");
    sql += f.quantidade ? QStringLiteral("SUM(TransacaoProduto.Quantidade)")
                        : QStringLiteral("SUM(TransacaoProduto.ValorUnitario * TransacaoProduto.Quantidade)");
    sql += QStringLiteral(
        " FROM ((Transacao INNER JOIN TransacaoProduto ON Transacao.TransacaoID = TransacaoProduto.TransacaoID) "
        "INNER JOIN Produto ON TransacaoProduto.ProdutoID = Produto.ProdutoID) INNER JOIN SubGrupoProduto ON "
        "Produto.SubGrupoProdutoID = SubGrupoProduto.SubGrupoProdutoID WHERE Transacao.Data >= ? AND "
        "Transacao.Data < ?");
    sql += f.considerarOutras ? QStringLiteral(" AND Transacao.TipoTransacaoID IN (1, 3, 4)")
                              : QStringLiteral(" AND Transacao.TipoTransacaoID IN (1, 3)");
    // The range is half open: year 2015 runs from 2015-01-01 up to but not including 2016-01-01,
    // which keeps entries with a time of day on 31 December. The values follow the order of the
    // question marks, so the sub-group's id is added only when its condition is.
    QVariantList p{QDate(f.ano, 1, 1), QDate(f.ano + 1, 1, 1)};
    if (f.somenteControlados) sql += QStringLiteral(" AND Produto.ControlarEstoque = 1");
    if (f.subGrupoId > 0) {
        sql += QStringLiteral(" AND Produto.SubGrupoProdutoID = ?");
        p << qlonglong(f.subGrupoId);
    }
    if (f.somenteExibidos) sql += QStringLiteral(" AND Produto.ExibirSaida = 1");
    sql += QStringLiteral(" GROUP BY TransacaoProduto.ProdutoID, Transacao.Data");
    QMap<long, LinhaProducaoAnual> linhas;
    for (db::Recordset rs = calc::consultar(sql, p); !rs.eof(); rs.moveNext()) {
        // The first row of a product creates its zeroed entry; later days add to the same one.
        LinhaProducaoAnual& l = linhas[long(rs.campo(0).toLongLong())];
        const QDate dia = rs.campo(1).toDate();
        // Months count from 1 and the array from 0, so March goes to index 2. A row without a
        // valid date adds nothing, though its product keeps an entry.
        if (dia.isValid()) l.meses[size_t(dia.month() - 1)] += rs.campo(2).toDouble();
    }
    if (linhas.isEmpty()) return linhas;
    for (db::Recordset rs = calc::consultar(QStringLiteral("SELECT ProdutoID, Codigo, Descricao FROM Produto"));
         !rs.eof(); rs.moveNext()) {
        const auto it = linhas.find(long(rs.campo(0).toLongLong()));
        // This query returns the whole product table, so products without movements in the year
        // are passed over.
        if (it == linhas.end()) continue;
        it->referencia = rs.campo(1).toString();
        it->produto = rs.campo(2).toString();
    }
    // Months are rounded first and the total is built from the rounded values, so each printed
    // line adds up. Two months of 10.004 become 10.00 each and total 20.00, whereas rounding their
    // raw sum would print 20.01.
    for (LinhaProducaoAnual& l : linhas) {
        l.total = 0;
        for (double& m : l.meses) {
            m = gfArredondar(m, 2);
            l.total = gfSomarCentavos(l.total, m);
        }
    }
    return linhas;
}

QString filtroProducaoAnual(const FiltroProducaoAnual& f)
{
    QString t = QStringLiteral("Considera Outras Saídas: ")
                + (f.considerarOutras ? QStringLiteral("SIM    ") : QStringLiteral("NÃO    "));
    if (f.subGrupoId > 0) t += QStringLiteral("Subgrupo de Produto: ") + f.textoSubGrupo;
    t += f.somenteExibidos ? QStringLiteral("    Somente Produtos Exibidos em Vendas: SIM    ")
                           : QStringLiteral("    Somente Produtos Exibidos em Vendas: NÃO    ");
    return t;
}

// Returns a prefix ending in a comma, to which the caller appends Sequencia. That column settles
// ties, and with Nenhuma it is the whole sort order.
QString ordemProducaoAnual(OrdemProducaoAnual o)
{
    switch (o) {
    case OrdemProducaoAnual::Alfabetica: return QStringLiteral("Produto, ");
    case OrdemProducaoAnual::Referencia: return QStringLiteral("Referencia, ");
    case OrdemProducaoAnual::CurvaABC: return QStringLiteral("Total DESC, ");
    case OrdemProducaoAnual::Nenhuma: break;
    }
    return {};
}

} // namespace

// Only the length of the trimmed text decides which digits are put in front. Empty text and text
// of four or more characters come back trimmed but otherwise unchanged.
QString gfCompletarAno(const QString& psAno)
{
    const QString a = psAno.trimmed();
    switch (a.size()) {
    case 1: return QStringLiteral("200") + a;
    case 2: return QStringLiteral("20") + a;
    case 3: return QStringLiteral("2") + a;
    default: return a;
    }
}

ProducaoAnual msImprimirProducaoAnual(const FiltroProducaoAnual& f, qint16 piPermissao)
{
    ProducaoAnual r;
    r.filtro = filtroProducaoAnual(f);
    r.titulo = QStringLiteral("RELATÓRIO DE SAIDAS DE ITENS DE ESTOQUE") + QStringLiteral(" DO ANO DE ")
               + QString::number(f.ano);
    const QMap<long, LinhaProducaoAnual> linhas = lerSaidasProducaoAnual(f);
    // The grand total covers all products read, including those the later "Total > 0" condition
    // leaves out, so the printed shares need not add up to 100.
    double geral = 0;
    for (const LinhaProducaoAnual& l : linhas) geral = gfSomarCentavos(geral, l.total);
    QStringList colunas{QStringLiteral("ProdutoID"), QStringLiteral("Referencia"), QStringLiteral("Produto")};
    colunas << mesesProducaoAnual() << QStringLiteral("Total") << QStringLiteral("CurvaABC");
    const QString tabela = QStringLiteral("RelatorioMensalProduto");
    r.resultado = gfConstruirTrabalho(tabela, piPermissao, [&](ConstrucaoTrabalho& t) {
        if (t.limpar() != kSqlExecutado) return kSqlErro;
        LinhasTrabalho escrita(tabela, piPermissao, QStringLiteral("Sequencia"));
        int feito = 0;
        for (auto it = linhas.cbegin(); it != linhas.cend(); ++it) {
            // The values must follow the order of colunas: three product columns, twelve months,
            // then total and share. A total of 250 out of 1000 gives a share of 25.00.
            QVariantList v{qlonglong(it.key()), it->referencia, it->produto};
            for (double m : it->meses) v << m;
            // With every product at 0 the share is undefined: 0.
            v << it->total << (geral != 0 ? gfArredondar(it->total * 100 / geral, 2) : 0.0);
            // The first refused row ends the run with its error code, unlike the chart of
            // accounts, which carries on.
            if (const int e = escrita.inserir(colunas, v); e != kSqlExecutado) return e;
            gfMostrarProgressoItens(++feito, int(linhas.size()));
        }
        db::Recordset rs = calc::consultar(QStringLiteral("SELECT * FROM RelatorioMensalProduto WHERE NumeroHD = ? AND "
                                                          "Total > 0 ORDER BY ")
                                               + ordemProducaoAnual(f.ordem) + QStringLiteral("Sequencia"),
                                           {gsNumeroHD});
        // Taken before the table is cleared on the next line; the other way round there would be
        // no rows to read.
        r.dados = report::Dados::doRecordset(rs);
        return t.limpar();
    });
    // The data may already be filled when the final clearing fails, so a failed run is emptied
    // here and never returns rows beside an error.
    if (!r.resultado.ok) r.dados = report::Dados();
    return r;
}

std::unique_ptr<report::Relatorio> gfCriarRptSaidaProduto()
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptSaidaProduto");
    r->orientacao = report::Orientacao::Paisagem;
    r->margens = QMarginsF(600, 700, 600, 700);
    r->fontePadrao.tamanho = 7;
    // The title is left blank because it contains the year, which this function does not receive;
    // ProducaoAnual carries the finished text. The same holds for the filter label below.
    const CabecalhoPadrao c = gfMontarCabecalhoPadrao(*r, QString());
    r->controle(QStringLiteral("lblTitulo")).reduzir = true;
    const double w = r->larguraUtil();
    r->cabecalhoPagina().rotulo(QStringLiteral("lblFiltro2"), QRectF(0, c.alturaCabecalho, w, 240), QString());
    const double mes = 880;
    // The product column takes what the others leave: 1000 for the reference and 14 columns of 880
    // for twelve months, total and share. With a usable width of 15000 that is 1680. One more
    // numeric column means changing the 14.
    QList<ColunaListagem> colunas{ColunaListagem::texto(QStringLiteral("Refêrencia"), QStringLiteral("Referencia"),
                                                        1000),
                                  ColunaListagem::texto(QStringLiteral("Produto"), QStringLiteral("Produto"),
                                                        w - 1000 - 14 * mes)};
    const QStringList legendas{QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
                               QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
                               QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
                               QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};
    // One index picks caption and field, so both lists need the same twelve months in the same
    // order.
    for (int m = 0; m < 12; ++m) colunas << ColunaListagem::numero(legendas[m], mesesProducaoAnual()[m], mes, true);
    colunas << ColunaListagem::numero(QStringLiteral("Total"), QStringLiteral("Total"), mes, true)
            << ColunaListagem::numero(QStringLiteral("Curva ABC"), QStringLiteral("CurvaABC"), mes, true);
    // Starts 20 twips below the filter label, which is 240 high.
    gfMontarColunasListagem(*r, c.alturaCabecalho + 260, colunas);
    r->rodapeRelatorio()
        .rotulo(QStringLiteral("lblTotaisMensais"), QRectF(0, 80, 2000, 240), QStringLiteral("Totais Mensais"))
        .comNegrito();
    return r;
}

} // namespace relatorios
