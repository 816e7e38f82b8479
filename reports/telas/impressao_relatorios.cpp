/*
 * Prints the occurrence, requisition and chart of accounts reports: rows are read, a design is
 * created and labelled, and both go to the preview. The first two read straight from their filter,
 * while the chart of accounts builds its lines first and reads them back in a second step. The
 * guard taken at the start of each run also covers the early return.
 */
#include "reports/telas/impressao_relatorios.h"

#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/resultado.h"
#include "platform/ui/servicos.h"

#include <QScopeGuard>

namespace {

// The progress text leaves the status bar when the run ends, however it ends.
auto limparRodapeAoFim()
{
    return qScopeGuard([] { gfMostrarMensagemRodape(QString()); });
}

} // namespace

void gfImprimirOcorrencias(const FiltroOcorrencias& f, const QString& psTag)
{
    const auto fim = limparRodapeAoFim();
    gfMostrarMensagemRodape(ksProcessandoRelatorio);
    // Rows come back without a result, so the run has no early exit and goes on to the preview
    // even with none.
    const report::Dados dados = gfLerOcorrencias(f);
    auto relatorio = gfCriarRptOcorr();
    relatorio->titulo = psTag;
    gfPreencherRotulosPadrao(*relatorio, QStringLiteral("Relatório de Ocorrências"), gfFiltroOcorrencias(f));
    gfExibirRelatorio(*relatorio, dados, ErroRelatorioDesign::MensagemPlataforma);
}

void gfImprimirRequisicoes(const FiltroRequisicoes& f, const QString& psTag)
{
    const auto fim = limparRodapeAoFim();
    gfMostrarMensagemRodape(ksProcessandoRelatorio);
    const report::Dados dados = gfLerRequisicoes(f);
    // The guard would clear this only after the preview has returned.
    gfMostrarMensagemRodape(QString());
    auto relatorio = gfCriarRptRItem();
    relatorio->titulo = psTag;
    gfPreencherRotulosPadrao(*relatorio,
                             QStringLiteral("Relatório de Requisições de Itens - ") + ui::servicos().nomeUnidadeAtual(),
                             gfFiltroRequisicoes(f));
    gfExibirRelatorio(*relatorio, dados, ErroRelatorioDesign::TamanhoPapel);
}

void gfImprimirPlanoContas(bool pbReceitas, bool pbDespesas, qint16 piPermissao, const QString& psTag)
{
    const auto fim = limparRodapeAoFim();
    gfMostrarMensagemRodape(ksProcessandoRelatorio);
    // Must come before gfLerLinhasPlanoContas, which takes no filter and relies on the lines built
    // here. Stopping on a refused result keeps lines from an incomplete build out of the report.
    if (!comum::mostrarResultado(gfMontarLinhasPlanoContas(pbReceitas, pbDespesas, piPermissao))) return;
    gfMostrarMensagemRodape(QString());
    const report::Dados dados = gfLerLinhasPlanoContas();
    auto relatorio = gfCriarRptPlano();
    relatorio->titulo = psTag;
    // The heading is empty; only the text for the chosen revenue and expense flags is passed.
    gfPreencherRotulosPadrao(*relatorio, QString(), gfFiltroPlanoContas(pbReceitas, pbDespesas));
    gfExibirRelatorio(*relatorio, dados, ErroRelatorioDesign::TamanhoPapel);
}
