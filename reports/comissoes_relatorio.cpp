/*
 * Lists commission payables and lays out their report. msImprimirComissoes reads the titles of the
 * period into memory, writes them to the work table through gfGerarTrabalho and returns the
 * outcome, the rows and the filter text together. gfCriarRptComis builds the page separately and
 * takes that filter text as an argument. Its fields use the column names under which the rows were
 * inserted.
 */
#include "reports/comissoes_relatorio.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/moldura_relatorio.h"
#include "reports/trabalho_relatorio.h"

namespace relatorios {

namespace {

const QString ksTabelaComissao = QStringLiteral("RelatorioComissao");
const QString ksSequenciaComissao = QStringLiteral("Sequencia");

} // namespace

// The period includes both end days, and both dates are used as given, so the caller must supply
// valid ones. The titles of all units are taken, as the query has no condition on the unit.
ListagemComissoes msImprimirComissoes(const FiltroComissoes& f, qint16 piPermissao)
{
    ListagemComissoes l;
    // The processing marks its payables with ComissaoProcessamentoID; older payables carry ComissaoID.
    QString sql =
        QStringLiteral("SELECT l.LancamentoID, p.Nome, l.DataVencimento, l.ValorOriginal, l.ValorImposto, l.ValorBruto "
                       "FROM Lancamento l INNER JOIN Pessoa p ON p.PessoaID = l.PessoaID "
                       "WHERE (l.ComissaoProcessamentoID IS NOT NULL OR l.ComissaoID IS NOT NULL) "
                       "AND l.DataVencimento >= ? AND l.DataVencimento < ?");
    // The end is compared as "before the next day", so a title due on the last day counts even if
    // its date carries a time.
    QVariantList par{f.inicio, f.fim.addDays(1)};
    if (f.vendedorId > 0) {
        sql += QStringLiteral(" AND l.PessoaID = ?");
        par << qlonglong(f.vendedorId);
    }
    sql += QStringLiteral(" ORDER BY p.Nome, l.DataVencimento, l.LancamentoID");
    // The titles are read completely and the recordset is gone before the work table is written.
    QList<QVariantList> titulos;
    {
        db::Recordset rs = calc::consultar(sql, par);
        for (; !rs.eof(); rs.moveNext())
            titulos.append({rs.campo(0).toString(), rs.campo(1).toString(), rs.campo(2).toDate(), rs.campo(3).variant(),
                            rs.campo(4).variant(), rs.campo(5).variant()});
    }
    l.filtro = QStringLiteral("Filtro: ");
    // The period is named only when something was found; an empty result leaves the bare "Filtro:
    // ".
    if (!titulos.isEmpty())
        l.filtro += QStringLiteral(" Vencimentos entre: ") + f.inicio.toString(QStringLiteral("dd/MM/yyyy"))
                    + QStringLiteral(" e ") + f.fim.toString(QStringLiteral("dd/MM/yyyy"));
    // Matches the order of the SELECT, where the names differ: ValorOriginal is stored as
    // ValorPagar and ValorBruto as ValorTotal. Reordering one side alone would print amounts under
    // the wrong captions.
    const QStringList colunas{QStringLiteral("LancamentoID"),   QStringLiteral("Nome"),
                              QStringLiteral("DataVencimento"), QStringLiteral("ValorPagar"),
                              QStringLiteral("ValorImposto"),   QStringLiteral("ValorTotal")};
    const TrabalhoGerado g = gfGerarTrabalho(
        ksTabelaComissao, piPermissao, {ksSequenciaComissao},
        [&](LinhasTrabalho& t) {
            // Stops at the first failed insert and reports it through the returned code, which
            // ends up in l.resultado.
            for (const QVariantList& v : titulos)
                if (t.inserir(colunas, v) != kSqlExecutado) return kSqlErro;
            return kSqlExecutado;
        },
        ksSequenciaComissao);
    l.resultado = g.resultado;
    l.dados = g.dados;
    return l;
}

std::unique_ptr<report::Relatorio> gfCriarRptComis(const QString& psTitulo, const QString& psFiltro)
{
    constexpr double kLinhaComissao = 240;
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptComis");
    r->orientacao = report::Orientacao::Paisagem;
    r->margens = QMarginsF(850, 850, 850, 850);
    const CabecalhoPadrao c = gfMontarCabecalhoPadrao(*r, psTitulo);
    const double w = r->larguraUtil();
    const auto direita = report::Alinhamento::Direita;
    // The left edge of the three value columns, each 2000 wide and set against the right margin.
    // With a usable width of 14000 it is 8000: the due date starts at 6700 and the name, 5300 wide
    // from 1300, ends at 6600.
    const double valores = w - 3 * 2000;
    // These positions and widths are repeated by hand in the detail fields below, so move a
    // caption and its field together.
    gfAdicionarLegendas(*r, c.alturaCabecalho,
                        {{QStringLiteral("Código"), 0, 1200},
                         {QStringLiteral("Vendedor"), 1300, valores - 1300 - 1400},
                         {QStringLiteral("Vencimento"), valores - 1300, 1250},
                         {QStringLiteral("Valor Total"), valores, 1950, direita},
                         {QStringLiteral("Valor Imposto"), valores + 2000, 1950, direita},
                         {QStringLiteral("Valor Líquido"), valores + 4000, 1950, direita}});
    report::Secao& d = r->detalhe();
    d.altura = kLinhaComissao + 20;
    d.campo(QStringLiteral("LancamentoID"), QRectF(0, 0, 1200, kLinhaComissao), QStringLiteral("LancamentoID"));
    d.campo(QStringLiteral("Nome"), QRectF(1300, 0, valores - 1300 - 1400, kLinhaComissao), QStringLiteral("Nome"));
    d.campo(QStringLiteral("DataVencimento"), QRectF(valores - 1300, 0, 1250, kLinhaComissao),
            QStringLiteral("DataVencimento"), QStringLiteral("dd/MM/yyyy"));
    // Gross, tax, net: the order of the captions above, not that of the work table columns. The
    // index gives the position, as in valores + 4000 for ValorPagar.
    const char* colunas[] = {"ValorTotal", "ValorImposto", "ValorPagar"};
    for (int i = 0; i < 3; ++i)
        d.campo(QString::fromLatin1(colunas[i]), QRectF(valores + i * 2000, 0, 1950, kLinhaComissao),
                QString::fromLatin1(colunas[i]), QStringLiteral("###,###,##0.00"))
            .alinhado(direita);
    // Comes after the header has been built, because it fills labels that must already exist.
    gfPreencherRotulosPadrao(*r, psTitulo, psFiltro);
    return r;
}

} // namespace relatorios
