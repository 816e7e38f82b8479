/*
 * Each print run builds its rows from a filter and returns early when mostrarResultado answers
 * false for them. Otherwise it picks a report design, fills its labels and hands design and rows
 * to the preview. The spreadsheet export builds its rows as the analytic people reports do, but
 * writes them to a file instead of a design. The runs share the status bar: a scope guard taken
 * first empties it on every way out.
 */
#include "reports/telas/impressao_comerciais.h"

#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/resultado.h"
#include "platform/ui/servicos.h"

#include <QScopeGuard>

namespace {

// The caller must keep the result in a named local. An unnamed guard would be destroyed at the end
// of its own statement and empty the status bar before the work starts.
auto limparRodapeComercial()
{
    return qScopeGuard([] { gfMostrarMensagemRodape(QString()); });
}

// Captures nothing, so the callback holds no reference to the run that passes it on.
relatorios::ProgressoPessoas progressoNoRodape()
{
    return [](int atual, int total) { gfMostrarMensagemRodape(relatorios::gfProgressoPessoas(atual, total)); };
}

} // namespace

void gfImprimirVendas(const relatorios::FiltroVendas& f, const TextosVendas& t, qint16 piPermissao)
{
    using namespace relatorios;
    const auto fim = limparRodapeComercial();
    const ListaVendas lista = gfMontarListaVendas(f, piPermissao);
    if (!comum::mostrarResultado(lista.resultado)) return;
    // Emptied here as well as by the guard, since the guard acts only once gfExibirRelatorio has
    // returned.
    gfMostrarMensagemRodape(QString());
    std::unique_ptr<report::Relatorio> r;
    ErroRelatorioDesign erro = ErroRelatorioDesign::ErroAoGerar;
    // With the caption "Vendas" and the unit "Matriz" the heading reads "Vendas - Matriz".
    // Transaction types 2 and 3 drop the unit again below.
    QString titulo = t.titulo + QStringLiteral(" - ") + t.unidade;
    // The order of the tests matters: a draft takes its own design whatever its transaction type
    // or direction, and the direction counts only when the type is neither 2 nor 3.
    if (f.tipoPrevia > 0) {
        r = gfCriarRptGerPe();
        erro = ErroRelatorioDesign::SomenteDescricao;
        r->definirTexto(QStringLiteral("lblVendedor"), t.vendedor);
        r->definirTexto(QStringLiteral("lblCliente"), t.cliente);
    } else if (f.tipoTransacao == 2 || f.tipoTransacao == 3) {
        r = f.tipoTransacao == 2 ? gfCriarRptServ() : gfCriarRptVeSer();
        titulo = t.titulo;
    } else if (f.direcao == 1) {
        r = gfCriarRptEntra();
        erro = ErroRelatorioDesign::TamanhoPapel;
        r->definirTexto(QStringLiteral("lblComprador"), t.vendedor);
    } else {
        r = gfCriarRptSaida();
        r->definirTexto(QStringLiteral("lblVendedor"), t.vendedor);
    }
    // A draft of type 2 gets the locality but no cost centre. Outside drafts, type 2 stops at the
    // outer test and type 3 at the inner one, so neither label is set; the other types get both.
    if (f.tipoPrevia > 0 || f.tipoTransacao != 2) {
        if (f.tipoTransacao != 3) {
            r->definirTexto(QStringLiteral("lblFiltro2"), t.localidade);
            if (f.tipoPrevia == 0) r->definirTexto(QStringLiteral("lblCentroCusto"), t.centroCusto);
        }
    }
    r->titulo = t.titulo;
    gfPreencherRotulosPadrao(*r, titulo, lista.filtro);
    gfExibirRelatorio(*r, lista.dados, erro);
}

void gfImprimirPessoas(LayoutPessoas peLayout, const relatorios::FiltroPessoas& f, const relatorios::TextosPessoas& t,
                       qint16 piPermissao, const QString& psTag)
{
    using namespace relatorios;
    const auto fim = limparRodapeComercial();
    gfMostrarMensagemRodape(ksProcessandoRelatorio);
    // Both analytic layouts print the same rows and differ only in design and labels.
    const ListaPessoas lista = peLayout == LayoutPessoas::Sintetico
                                   ? gfMontarSinteticoPessoas(f, piPermissao, progressoNoRodape())
                                   : gfMontarAnaliticoPessoas(f, piPermissao, progressoNoRodape());
    if (!comum::mostrarResultado(lista.resultado)) return;
    gfMostrarMensagemRodape(QString());
    std::unique_ptr<report::Relatorio> r;
    ErroRelatorioDesign erro = ErroRelatorioDesign::TamanhoPapel;
    QString titulo;
    // A new layout needs its own case, because r starts null and is dereferenced right after the
    // switch. The heading stays empty for the two analytic layouts.
    switch (peLayout) {
    case LayoutPessoas::Sintetico:
        r = gfCriarRptClien();
        titulo = gfTituloPessoas(f);
        break;
    case LayoutPessoas::Analitico: r = gfCriarRptCliAn(); break;
    case LayoutPessoas::AnaliticoResumido:
        r = gfCriarRptCliAnR();
        erro = ErroRelatorioDesign::ErroAoGerar;
        r->definirTexto(QStringLiteral("lblFiltro"), QStringLiteral("Filtro: ") + gfFiltroPessoasResumido(f, t));
        break;
    }
    r->titulo = psTag;
    gfPreencherRotulosPadrao(*r, titulo, QString());
    gfExibirRelatorio(*r, lista.dados, erro);
}

// False covers both refused rows and a failed write; mostrarResultado has been given the result in
// either case.
bool gfExportarPlanilhaPessoas(const relatorios::FiltroPessoas& f, qint16 piPermissao, const QString& psArquivo)
{
    using namespace relatorios;
    const auto fim = limparRodapeComercial();
    gfMostrarMensagemRodape(ksProcessandoRelatorio);
    const ListaPessoas lista = gfMontarAnaliticoPessoas(f, piPermissao, progressoNoRodape());
    if (!comum::mostrarResultado(lista.resultado)) return false;
    // Replaces the last progress count while the file is being written.
    gfMostrarMensagemRodape(ksProcessandoRelatorio);
    return comum::mostrarResultado(gfExportarPessoas(lista.dados, psArquivo));
}

void gfImprimirOrdensServico(const relatorios::FiltroOrdensServico& f, const QString& psFiltro, qint16 piPermissao,
                             const QString& psTitulo)
{
    using namespace relatorios;
    const auto fim = limparRodapeComercial();
    gfMostrarMensagemRodape(ksProcessandoRelatorio);
    const ListaOrdensServico lista = gfMontarListaOrdensServico(f, piPermissao);
    if (!comum::mostrarResultado(lista.resultado)) return;
    gfMostrarMensagemRodape(QString());
    auto r = gfCriarRptRelOS();
    r->titulo = psTitulo;
    gfPreencherRotulosPadrao(*r, psTitulo, psFiltro);
    r->definirTexto(QStringLiteral("lblEmpresa"), gsNomeEmpresa.toUpper());
    // Takes the whole list, not just its rows, to fill the design's remaining content.
    gfPreencherRptRelOS(*r, lista, ui::servicos().nomeUnidadeAtual());
    gfExibirRelatorio(*r, lista.dados, ErroRelatorioDesign::ErroAoGerar);
}
