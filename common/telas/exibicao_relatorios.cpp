#include "reports/telas/exibicao_relatorios.h"

#include "common/globais.h"
#include "common/rodape.h"
#include "platform/report/erro.h"
#include "platform/report/impressao/impressao.h"
#include "platform/ui/servicos.h"

#include <QApplication>
#include <QScopeGuard>

namespace {

// The progress text leaves the status bar when the run ends, however it ends.
auto limparRodapeAoFim()
{
    return qScopeGuard([] { gfMostrarMensagemRodape(QString()); });
}

} // namespace

bool gfExibirRelatorio(report::Relatorio& r, const report::Dados& pDados, ErroRelatorioDesign peTratamento,
                       DestinoRelatorio peDestino)
{
    try {
        const report::Documento documento = r.gerar(pDados);
        if (peDestino == DestinoRelatorio::Impressora)
            report::imprimir(documento, true);
        else
            report::visualizar(documento);
        return true;
    } catch (const report::ErroRelatorio& e) {
        gfMostrarErroRelatorio(peTratamento, e.descricao());
    } catch (const std::exception& e) {
        gfMostrarErroRelatorio(peTratamento, QString::fromUtf8(e.what()));
    }
    return false;
}

void gfImprimirOcorrencias(const FiltroOcorrencias& f, const QString& psTag)
{
    const auto fim = limparRodapeAoFim();
    gfMostrarMensagemRodape(ksProcessandoRelatorio);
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
    gfMontarLinhasPlanoContas(pbReceitas, pbDespesas, piPermissao);
    gfMostrarMensagemRodape(QString());
    const report::Dados dados = gfLerLinhasPlanoContas();
    auto relatorio = gfCriarRptPlano();
    relatorio->titulo = psTag;
    gfPreencherRotulosPadrao(*relatorio, QString(), gfFiltroPlanoContas(pbReceitas, pbDespesas));
    gfExibirRelatorio(*relatorio, dados, ErroRelatorioDesign::TamanhoPapel);
}

CursorRelatorio::CursorRelatorio()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

CursorRelatorio::~CursorRelatorio()
{
    QApplication::restoreOverrideCursor();
}
