/*
 * Produces the stock, cost, price and label reports, each from a filter or ready data to a design
 * shown in the preview. Runs that build their rows get a result with them, and a refused result
 * ends the run before any design is created. The lot, serial number and ranking runs read their
 * rows directly and have no result to test. Progress goes to the status bar, which a scope guard
 * empties at the end; the audit and the labels write nothing there. The inventory's building step
 * stands apart so that it can be used without printing.
 */
#include "reports/telas/impressao_estoque.h"

#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/resultado.h"
#include "platform/ui/servicos.h"

#include <QScopeGuard>

namespace relatorios {

namespace {

// Must be held in a named local for the length of the run, since the text is cleared when the
// guard is destroyed.
auto limparRodapeEstoque()
{
    return qScopeGuard([] { gfMostrarMensagemRodape(QString()); });
}

// Asked anew at each call, so the label names the unit that is current when the report is printed.
QString nomeUnidadeEstoque() { return ui::servicos().nomeUnidadeAtual(); }

} // namespace

void gfImprimirCustoMedio(const FiltroCustoMedio& f, qint16 piPermissao, const QString& psTag)
{
    const auto fim = limparRodapeEstoque();
    gfMostrarMensagemRodape(ksProcessandoRelatorio);
    const InventarioCustoMedio run = msImprimirCustoMedio(f, piPermissao);
    if (!comum::mostrarResultado(run.resultado)) return;
    gfMostrarMensagemRodape(QString());
    auto r = gfCriarRptProCM();
    r->titulo = psTag;
    gfPreencherRotulosPadrao(*r, QStringLiteral("Inventário com Custo Médio - ") + ui::servicos().nomeUnidadeAtual(),
                             run.filtro);
    // The base date has a label of its own, beside the filter text that came back with the run.
    r->definirTexto(QStringLiteral("lblFormulaA"), gfDataBaseCustoMedio(f));
    gfExibirRelatorio(*r, run.dados, ErroRelatorioDesign::MensagemPlataforma);
}

// Needs no guard of its own: the status bar is emptied before the result is tested, so both
// returns leave it clear. The caller only has to test for an empty answer, as the result has
// already been through mostrarResultado here.
std::optional<Inventario> gfMontarInventario(const FiltroInventario& f, qint16 piPermissao)
{
    gfMostrarMensagemRodape(ksProcessandoRelatorio);
    // Not const, so that the return can move the rows into the optional instead of copying them.
    Inventario run = msImprimirInventario(f, piPermissao);
    gfMostrarMensagemRodape(QString());
    if (!comum::mostrarResultado(run.resultado)) return std::nullopt;
    return run;
}

void gfImprimirInventario(const FiltroInventario& f, qint16 piPermissao, const QString& psTag)
{
    const auto fim = limparRodapeEstoque();
    const std::optional<Inventario> run = gfMontarInventario(f, piPermissao);
    // Ends without a message, because gfMontarInventario has already dealt with the refused
    // result.
    if (!run) return;
    auto r = gfCriarRptProdu();
    r->titulo = psTag;
    gfPreencherRotulosPadrao(*r, ui::servicos().nomeUnidadeAtual(), run->filtro);
    r->definirTexto(QStringLiteral("lblEmpresa"), gsNomeEmpresa.toUpper());
    r->definirTexto(QStringLiteral("lblSituacao"), gfSituacaoInventario(f));
    gfExibirRelatorio(*r, run->dados, ErroRelatorioDesign::MensagemPlataforma);
}

void gfImprimirMargemLucro(const FiltroMargemLucro& f, qint16 piPermissao, const QString& psTag)
{
    const auto fim = limparRodapeEstoque();
    gfMostrarMensagemRodape(ksProcessandoRelatorio);
    const MargemLucro run = msImprimirMargemLucro(f, piPermissao);
    if (!comum::mostrarResultado(run.resultado)) return;
    auto r = gfCriarRptMarLu();
    r->titulo = psTag;
    gfPreencherRotulosPadrao(*r,
                             QStringLiteral("Relatório de Margem de Lucro por Itens de Estoque - ")
                                 + ui::servicos().nomeUnidadeAtual(),
                             run.filtro);
    // The processing text stays in the status bar while this call runs; only the guard removes it
    // here.
    gfExibirRelatorio(*r, run.dados, ErroRelatorioDesign::TamanhoPapel);
}

void gfImprimirProducaoAnual(const FiltroProducaoAnual& f, qint16 piPermissao, const QString& psTag)
{
    const auto fim = limparRodapeEstoque();
    gfMostrarMensagemRodape(ksProcessandoRelatorio);
    const ProducaoAnual run = msImprimirProducaoAnual(f, piPermissao);
    if (!comum::mostrarResultado(run.resultado)) return;
    gfMostrarMensagemRodape(QString());
    auto r = gfCriarRptSaidaProduto();
    r->titulo = psTag;
    // The unit goes where other runs pass the filter, so the filter text needs lblFiltro2 on the
    // next line. The heading comes from the run itself.
    gfPreencherRotulosPadrao(*r, run.titulo, ui::servicos().nomeUnidadeAtual());
    r->definirTexto(QStringLiteral("lblFiltro2"), run.filtro);
    gfExibirRelatorio(*r, run.dados, ErroRelatorioDesign::ErroAoGerar);
}

void gfImprimirAnaliseTrimestral(const FiltroAnaliseTrimestral& f, qint16 piPermissao, const QString& psTag,
                                 const std::function<void(int, int)>& pfProgresso)
{
    const auto fim = limparRodapeEstoque();
    gfMostrarMensagemRodape(ksProcessandoRelatorio);
    // pfProgresso may be empty, as that is its default, and it is handed on untested.
    const AnaliseTrimestral run = msImprimirAnaliseTrimestral(f, piPermissao, pfProgresso);
    if (!comum::mostrarResultado(run.resultado)) return;
    gfMostrarMensagemRodape(QString());
    auto r = gfCriarRptACV();
    r->titulo = psTag;
    gfPreencherRotulosPadrao(*r, QString(), run.filtro);
    const char* meses[] = {"lblPrimeiro", "lblSegundo", "lblTerceiro"};
    // Labels and month titles are paired by position: titulosMeses[0] goes to lblPrimeiro and
    // titulosMeses[2] to lblTerceiro. The run must therefore supply at least three titles.
    for (size_t i = 0; i < 3; ++i) r->definirTexto(QString::fromLatin1(meses[i]), run.titulosMeses[i]);
    gfExibirRelatorio(*r, run.dados, ErroRelatorioDesign::MensagemPlataforma);
}

void gfImprimirComposicao(const FiltroComposicao& f, qint16 piPermissao, const QString& psTag,
                          const std::function<void(const QString&)>& pfProgresso)
{
    // Differs from the shared guard in also sending an empty text to the caller's progress
    // display, so both places are cleared after a refused result too. Capturing by reference is
    // enough, since the guard dies before the parameters do.
    const auto fim = qScopeGuard([&] {
        gfMostrarMensagemRodape(QString());
        // Calling an empty std::function throws, and a throw out of the guard's destructor would
        // end the program.
        if (pfProgresso) pfProgresso(QString());
    });
    const ComposicaoProdutos run = msImprimirComposicao(f, piPermissao, pfProgresso);
    if (!comum::mostrarResultado(run.resultado)) return;
    // Both branches print the same rows. Only the design with stock receives the unit and the
    // filter text; the other one gets empty standard labels.
    if (f.comEstoque) {
        auto r = gfCriarRptRelPComp();
        r->titulo = psTag;
        gfPreencherRotulosPadrao(*r, QString(), QString());
        r->definirTexto(QStringLiteral("lblUnidade"), ui::servicos().nomeUnidadeAtual());
        r->definirTexto(QStringLiteral("lblFiltro"), run.filtro);
        gfExibirRelatorio(*r, run.dados, ErroRelatorioDesign::DescricaoEPlataforma);
        return;
    }
    auto r = gfCriarRptCProd();
    r->titulo = psTag;
    gfPreencherRotulosPadrao(*r, QString(), QString());
    gfExibirRelatorio(*r, run.dados, ErroRelatorioDesign::ErroAoGerar);
}

// The rows were built by the caller, so this run only tests their result and prints. The filter,
// the item's code and description and the initial stock reach the labels through
// gfPreencherAuditoria instead of the standard label call.
void gfImprimirAuditoria(const AuditoriaEstoque& a, const FiltroAuditoriaEstoque& f, const QString& psCodigo,
                         const QString& psDescricao, const QString& psEstoqueInicial, const QString& psTag)
{
    if (!comum::mostrarResultado(a.resultado)) return;
    auto relatorio = gfCriarRptAuEst();
    relatorio->titulo = psTag;
    gfPreencherAuditoria(*relatorio, psCodigo, psDescricao, f, psEstoqueInicial);
    gfExibirRelatorio(*relatorio, a.dados, ErroRelatorioDesign::MensagemPlataforma);
}

void gfImprimirLotes(const FiltroLotes& f, const QString& psTag)
{
    const auto fim = limparRodapeEstoque();
    gfMostrarMensagemRodape(QStringLiteral("Gerando Relatório. Aguarde..."));
    // There is no result to test here: the rows go on to the preview whatever their number.
    const report::Dados dados = gfLerLotes(f);
    auto relatorio = gfCriarRptLote();
    relatorio->titulo = psTag;
    gfPreencherRotulosPadrao(*relatorio, nomeUnidadeEstoque(), gfFiltroLotes(f));
    // The company name is used as stored, while the inventory puts it in capitals.
    relatorio->definirTexto(QStringLiteral("lblFantasia"), gsNomeEmpresa);
    gfExibirRelatorio(*relatorio, dados, ErroRelatorioDesign::TamanhoPapel);
}

void gfImprimirInventarioSerie(const FiltroInventarioSerie& f, const QString& psTag)
{
    const auto fim = limparRodapeEstoque();
    gfMostrarMensagemRodape(QStringLiteral("Gerando Relatório. Aguarde..."));
    const report::Dados dados = gfLerInventarioSerie(f);
    auto relatorio = gfCriarRptInvSerie();
    relatorio->titulo = psTag;
    // The heading is left empty and the unit goes to lblUnidade instead.
    gfPreencherRotulosPadrao(*relatorio, QString(), gfFiltroInventarioSerie(f));
    relatorio->definirTexto(QStringLiteral("lblUnidade"), nomeUnidadeEstoque());
    gfExibirRelatorio(*relatorio, dados, ErroRelatorioDesign::MensagemPlataforma);
}

void gfImprimirCustoVendas(const FiltroCustoVendas& f, qint16 piPermissao, const QString& psTag,
                           const ProgressoImpressao& progresso)
{
    const auto fim = limparRodapeEstoque();
    gfMostrarMensagemRodape(ksProcessandoRelatorio);
    const CustoVendas c = msImprimirCustoVendas(f, piPermissao, progresso);
    if (!comum::mostrarResultado(c.resultado)) return;
    gfMostrarMensagemRodape(QString());
    auto relatorio = gfCriarRptACust();
    relatorio->titulo = psTag;
    // The filter text is worked out from the filter again, not taken from the run.
    gfPreencherRotulosPadrao(*relatorio, QString(), gfFiltroCustoVendas(f));
    gfExibirRelatorio(*relatorio, c.dados, ErroRelatorioDesign::MensagemPlataforma);
}

void gfImprimirTabelaPrecos(const FiltroTabelaPrecos& f, qint16 piPermissao, const QString& psTitulo,
                            const ProgressoImpressao& progresso)
{
    const auto fim = limparRodapeEstoque();
    gfMostrarMensagemRodape(QStringLiteral("Preparando relatório de tabela de preço."));
    const TabelaPrecos t = msImprimirTabelaPrecos(f, piPermissao, progresso);
    if (!comum::mostrarResultado(t.resultado)) return;
    // Marks the second stage: the first text stands while the prices are prepared, this one from
    // here until the guard clears it after the preview.
    gfMostrarMensagemRodape(QStringLiteral("Gerando Relatório."));
    auto relatorio = gfCriarRptTabPr();
    relatorio->titulo = psTitulo;
    gfPreencherRotulosPadrao(*relatorio, psTitulo + QStringLiteral(" - ") + nomeUnidadeEstoque(),
                             gfFiltroTabelaPrecos(f));
    gfExibirRelatorio(*relatorio, t.dados, ErroRelatorioDesign::TamanhoPapel);
}

void gfImprimirItensEstoque(const FiltroItensEstoque& f, qint16 piPermissao, const QString& psTag,
                            const ProgressoImpressao& progresso)
{
    const auto fim = limparRodapeEstoque();
    gfMostrarMensagemRodape(ksProcessandoRelatorio);
    // Wraps the caller's callback so that each step reaches the status bar first: 3 of 120 shows
    // "Processando 3 de 120 Itens. Aguarde...". It captures by reference, so it must not be called
    // once this function has returned.
    const ItensEstoque i = msImprimirItensEstoque(f, piPermissao, [&](int feitos, int total) {
        gfMostrarMensagemRodape(QStringLiteral("Processando %1 de %2 Itens. Aguarde...").arg(feitos).arg(total));
        // The callback is optional and empty by default, so it is tested before each call.
        if (progresso) progresso(feitos, total);
    });
    if (!comum::mostrarResultado(i.resultado)) return;
    gfMostrarMensagemRodape(QString());
    auto relatorio = gfCriarRptIE();
    relatorio->titulo = psTag;
    gfPreencherRotulosPadrao(*relatorio, QStringLiteral("Relatório de Itens de Estoque"), i.filtro);
    // The heading is a fixed text without the unit, which gets this second title line.
    relatorio->definirTexto(QStringLiteral("lblTitulo2"), nomeUnidadeEstoque());
    gfExibirRelatorio(*relatorio, i.dados, ErroRelatorioDesign::ErroAoGerar);
}

void gfImprimirRanking(const FiltroRanking& f, const QString& psTag)
{
    const auto fim = limparRodapeEstoque();
    gfMostrarMensagemRodape(ksProcessandoRelatorio);
    const report::Dados dados = gfLerRanking(f);
    // Clears the text as soon as the rows are read, so that it does not stay up during the
    // preview.
    gfMostrarMensagemRodape(QString());
    auto relatorio = gfCriarRptRankI();
    relatorio->titulo = psTag;
    gfPreencherRotulosPadrao(*relatorio, QStringLiteral("Relatório de Ranking de Itens - ") + nomeUnidadeEstoque(),
                             gfFiltroRanking(f));
    gfExibirRelatorio(*relatorio, dados, ErroRelatorioDesign::TamanhoPapel);
}

void gfImprimirEtiquetas(const DadosEtiqueta& d, int piQuantidade, const QString& psTag)
{
    // The barra field decides which label design is created, so design and rows must come from the
    // same d.
    auto relatorio = gfCriarRptEtiquetas(d.barra);
    relatorio->titulo = psTag;
    // The rows are a temporary that lives until this whole statement ends, which covers the call
    // but nothing after it.
    gfExibirRelatorio(*relatorio, gfDadosEtiquetas(d, piQuantidade), ErroRelatorioDesign::DescricaoEPlataforma);
}

} // namespace relatorios
