/*
 * Builds the rows of the cash flow, entry, settlement and result reports, and shows each in the
 * preview once its result has been accepted. Cash flow picks rows and design together by model and
 * also answers a balance; the others answer nothing. A guard in each run empties the status bar on
 * every exit.
 */
#include "reports/telas/impressao_financeiros.h"

#include "common/rodape.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/resultado.h"
#include "platform/ui/servicos.h"

#include <QScopeGuard>

namespace relatorios {

std::optional<double> gfImprimirFluxoCaixa(const FiltroFluxoCaixa& f, ModeloFluxoCaixa peModelo, qint16 piPermissao,
                                           const QString& psTag)
{
    const auto fim = qScopeGuard([] { gfMostrarMensagemRodape(QString()); });
    gfMostrarMensagemRodape(ksProcessandoRelatorio);
    FluxoCaixa fluxo;
    std::unique_ptr<report::Relatorio> relatorio;
    // Each case pairs the rows with the design made for them, so a new model must set both:
    // relatorio starts null and is used after the switch. The design is created before the result
    // is tested, and the unique_ptr frees it when the run stops there.
    switch (peModelo) {
    case ModeloFluxoCaixa::Analitico:
        fluxo = msImprimirAnalitico(f, piPermissao);
        relatorio = gfCriarRptFCXA();
        break;
    case ModeloFluxoCaixa::Resumido:
        fluxo = msImprimirResumido(f, piPermissao);
        relatorio = gfCriarRptFCXR();
        break;
    case ModeloFluxoCaixa::EntradasSaidas:
        fluxo = msImprimirEntradasSaidas(f, piPermissao);
        relatorio = gfCriarRptFCXE();
        break;
    }
    // An empty answer means no report, while a balance of 0.0 is a real answer. Callers must test
    // whether there is a value, not whether it is zero.
    if (!comum::mostrarResultado(fluxo.resultado)) return std::nullopt;
    gfMostrarMensagemRodape(QString());
    relatorio->titulo = psTag;
    // The filter text has two forms; only the analytic model asks for the one chosen by true.
    gfPreencherResumoFluxo(*relatorio, fluxo, gfFiltroFluxoCaixa(f, peModelo == ModeloFluxoCaixa::Analitico));
    gfExibirRelatorio(*relatorio, fluxo.dados, ErroRelatorioDesign::MensagemPlataforma);
    // Reached only after the preview call has returned, so the caller gets the balance last.
    return fluxo.saldoFinal();
}

void gfImprimirLancamentos(const FiltroLancamentos& f, const TextosLancamentos& t, const QString& psTag)
{
    const auto fim = qScopeGuard([] { gfMostrarMensagemRodape(QString()); });
    gfMostrarMensagemRodape(ksProcessandoRelatorio);
    const ListagemLancamentos listagem = gfMontarListagemLancamentos(f);
    if (!comum::mostrarResultado(listagem.resultado)) return;
    gfMostrarMensagemRodape(QString());
    // The texts go in when the design is created, so no standard label call follows.
    auto relatorio = gfCriarRptLanc(t);
    relatorio->titulo = psTag;
    gfExibirRelatorio(*relatorio, listagem.dados, ErroRelatorioDesign::MensagemPlataforma);
}

void gfImprimirBaixas(const FiltroBaixas& f, const TextosLancamentos& t, const QString& psTag)
{
    const auto fim = qScopeGuard([] { gfMostrarMensagemRodape(QString()); });
    gfMostrarMensagemRodape(ksProcessandoRelatorio);
    const ListagemLancamentos listagem = gfMontarListagemBaixas(f);
    if (!comum::mostrarResultado(listagem.resultado)) return;
    gfMostrarMensagemRodape(QString());
    auto relatorio = gfCriarRptBLanc(t);
    relatorio->titulo = psTag;
    gfExibirRelatorio(*relatorio, listagem.dados, ErroRelatorioDesign::DescricaoEPlataforma);
}

void gfImprimirDemonstracao(const FiltroDemonstracao& f, qint16 piPermissao, const QString& psTag)
{
    const auto fim = qScopeGuard([] { gfMostrarMensagemRodape(QString()); });
    gfMostrarMensagemRodape(ksProcessandoRelatorio);
    // The status bar function is itself the callback, so whatever text the run reports replaces
    // the processing text directly.
    const Demonstracao d = msImprimirDemonstracao(f, piPermissao, gfMostrarMensagemRodape);
    if (!comum::mostrarResultado(d.resultado)) return;
    gfMostrarMensagemRodape(QString());
    auto relatorio = gfCriarRptResul(ui::servicos().nomeUnidadeAtual(), gfFiltroDemonstracao(f));
    relatorio->titulo = psTag;
    gfExibirRelatorio(*relatorio, d.dados, ErroRelatorioDesign::ErroAoGerar);
}

} // namespace relatorios
