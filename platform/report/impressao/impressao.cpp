#include "platform/report/impressao/impressao.h"

#include "platform/report/erro.h"
#include "platform/report/impressao/impressora.h"
#include "platform/report/paginas_sob_demanda.h"
#include "platform/report/relatorio.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/progresso.h"
#include "platform/ui/servicos.h"

#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <exception>
#include <functional>
#include <optional>

namespace report {

namespace {

void prepararImpressora(QPrinter& p, const QString& titulo, const Papel& papel)
{
    const QString nome = nomeImpressoraAtual();
    if (!nome.isEmpty()) p.setPrinterName(nome);
    p.setDocName(titulo);
    p.setFullPage(true);
    p.setPageLayout(layoutDoPapel(papel));
}

Papel papelDe(const Documento& d) { return d.paginas.empty() ? kPapelA4 : d.paginas.front().papel; }

// The printer chosen (or the current one), then the pages sent to it.
bool imprimirEm(const QString& titulo, const Papel& papel, bool comDialogo,
                const std::function<void(Dispositivo&)>& enviar)
{
    QPrinter impressora(QPrinter::HighResolution);
    prepararImpressora(impressora, titulo, papel);
    if (comDialogo && !ui::dialogos().escolherImpressora(impressora, titulo)) return false;
    if (!comDialogo && nomeImpressoraAtual().isEmpty())
        throw ErroRelatorio(QStringLiteral("Nenhuma impressora instalada."));
    DispositivoImpressora destino(impressora);
    enviar(destino);
    return true;
}

// While it lives, the report's pages as they are counted show in the footer a few times a second
// (never at the first page: a short report shows nothing); the footer's text comes back after.
class ContagemNoRodape {
public:
    explicit ContagemNoRodape(Relatorio& relatorio)
        : relatorio_(relatorio),
          textoAnterior_(ui::servicos().textoRodape()),
          progresso_(QEventLoop::ExcludeUserInputEvents)
    {
        progresso_.hora(); // the first step, which would show at once
        relatorio_.aoMontarPagina = [this](int pagina) {
            mostrou_ = progresso_.avancar([pagina] {
                ui::servicos().definirTextoRodape(QStringLiteral("Montando a página %1. Aguarde...").arg(pagina));
            }) || mostrou_;
        };
    }
    ~ContagemNoRodape()
    {
        relatorio_.aoMontarPagina = nullptr;
        if (mostrou_) ui::servicos().definirTextoRodape(textoAnterior_);
    }
    ContagemNoRodape(const ContagemNoRodape&) = delete;
    ContagemNoRodape& operator=(const ContagemNoRodape&) = delete;

private:
    Relatorio& relatorio_;
    QString textoAnterior_;
    ui::ProgressoLimitado progresso_;
    bool mostrou_ = false;
};

} // namespace

bool visualizar(const Documento& documento)
{
    QPrinter impressora(QPrinter::HighResolution);
    prepararImpressora(impressora, documento.titulo, papelDe(documento));
    const auto imagem = [&documento](int pagina, double pontos) {
        return imagemDaPagina(documento.paginas.at(size_t(pagina)), pontos);
    };
    return ui::dialogos().visualizarPaginas(impressora, documento.titulo, documento.quantidadePaginas(), imagem,
                                            [&documento](QPrinter& p) {
                                                DispositivoImpressora destino(p);
                                                enviarDocumento(documento, destino);
                                            });
}

bool imprimir(const Documento& documento, bool comDialogo)
{
    return imprimirEm(documento.titulo, papelDe(documento), comDialogo,
                      [&documento](Dispositivo& destino) { enviarDocumento(documento, destino); });
}

namespace {

// The report laid out whole, its pages counted in the footer.
Documento gerarContando(Relatorio& relatorio, const Dados& dados)
{
    ContagemNoRodape rodape(relatorio);
    return relatorio.gerar(dados);
}

// The report laid out into the device page by page, counted in the footer: printing (or writing
// a PDF) of thousands of pages takes as long as counting them.
void enviarContando(Relatorio& relatorio, const Dados& dados, Dispositivo& destino)
{
    ContagemNoRodape rodape(relatorio);
    enviarRelatorio(relatorio, dados, destino);
}

} // namespace

bool visualizar(Relatorio& relatorio, const Dados& dados)
{
    if (!relatorio.saiPorPagina()) return visualizar(gerarContando(relatorio, dados));
    // The preview lays out the pages it shows, a few at a time; printing from it lays
    // them all out anew. Errors go out once the preview is closed.
    std::optional<PaginasSobDemanda> contadas;
    {
        // A count of thousands of pages takes seconds: the footer says how far it has come.
        ContagemNoRodape rodape(relatorio);
        contadas.emplace(relatorio, dados); // the count's errors before the preview opens
    }
    PaginasSobDemanda& paginas = *contadas;
    QPrinter impressora(QPrinter::HighResolution);
    prepararImpressora(impressora, relatorio.titulo, relatorio.papelDaPagina());
    std::exception_ptr erro;
    const auto guardarErro = [&erro](const std::function<void()>& passo) {
        if (erro) return;
        try {
            passo();
        } catch (...) {
            erro = std::current_exception();
        }
    };
    const bool impresso = ui::dialogos().visualizarPaginas(
        impressora, relatorio.titulo, paginas.quantidade(),
        [&](int pagina, double pontos) {
            QImage imagem;
            guardarErro([&] { imagem = imagemDaPagina(paginas.pagina(pagina), pontos); });
            return imagem;
        },
        [&](QPrinter& p) {
            guardarErro([&] {
                DispositivoImpressora destino(p);
                enviarContando(relatorio, dados, destino);
            });
        });
    if (erro) std::rethrow_exception(erro);
    return impresso;
}

bool imprimir(Relatorio& relatorio, const Dados& dados, bool comDialogo)
{
    if (!relatorio.saiPorPagina()) return imprimir(gerarContando(relatorio, dados), comDialogo);
    return imprimirEm(relatorio.titulo, relatorio.papelDaPagina(), comDialogo,
                      [&](Dispositivo& destino) { enviarContando(relatorio, dados, destino); });
}

DispositivoImpressora::DispositivoImpressora(QPrinter& impressora)
    : DispositivoPintor(impressora), impressora_(impressora)
{
    impressora_.setFullPage(true);
}

QPointF DispositivoImpressora::inicioAreaImprimivel() const
{
    QPageLayout layout = impressora_.pageLayout();
    layout.setUnits(QPageLayout::Point);
    const QMarginsF m = layout.minimumMargins();
    return {m.left() * 20.0, m.top() * 20.0};
}

} // namespace report
