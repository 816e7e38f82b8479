#pragma once
// A scripted dialog seam for tests: every prompt is recorded, and each one must
// match the next expected prompt of the script, which gives its answer. A prompt
// the script does not expect is a failure reported at once through the failure
// callback (tv_ui_teste's Roteiro reports it to GoogleTest).
#include "platform/ui/dialogos.h"

#include <QList>
#include <QString>
#include <deque>
#include <functional>
#include <optional>

namespace ui {

enum class TipoAviso { Mensagem,
                       Entrada,
                       ArquivoAbrir,
                       ArquivoSalvar,
                       Pasta,
                       Modal,
                       Impressora,
                       Visualizacao };

QString nomeTipoAviso(TipoAviso tipo);

// One prompt as the program showed it.
struct Aviso {
    TipoAviso tipo = TipoAviso::Mensagem;
    QString texto; // message, input question; objectName of a modal form
    QString titulo;
    Icone icone = Icone::Nenhum;
    Botoes botoes = Botoes::Ok;
    int botaoPadrao = 1;
    QString padrao; // input default
    QString pasta;  // file and folder choice
    QString filtro;

    QString descricao() const;
};

// One expected prompt and its answer.
struct Esperado {
    TipoAviso tipo = TipoAviso::Mensagem;
    std::optional<QString> texto; // empty optional: any text
    bool textoParcial = false;    // texto need only be contained in the prompt
    std::optional<QString> titulo;
    std::optional<Icone> icone;
    std::optional<Botoes> botoes;

    Resposta resposta = Resposta::Ok;     // messages
    std::optional<QString> textoResposta; // input (nullopt = cancelled), file, folder
    bool confirmar = true;                // printer choice, preview
    QString arquivoPdf;                   // preview: pages are painted into this PDF
    // A preview of its own pages: the page count and the drawing the preview asks pages of.
    std::function<void(int, const std::function<QImage(int, double)>&)> verPaginas;
    std::function<int(QDialog&)> conduzirModal;

    // Fluent refinements, e.g. esperarMensagem("...").comIcone(Icone::Critico).
    Esperado& comTitulo(const QString& t)
    {
        titulo = t;
        return *this;
    }
    Esperado& comIcone(Icone i)
    {
        icone = i;
        return *this;
    }
    Esperado& comBotoes(Botoes b)
    {
        botoes = b;
        return *this;
    }
    Esperado& vendoPaginas(std::function<void(int, const std::function<QImage(int, double)>&)> ver)
    {
        verPaginas = std::move(ver);
        return *this;
    }

    QString descricao() const;
};

class DialogosRoteiro : public Dialogos {
public:
    using AoFalhar = std::function<void(const QString&)>;

    // Without a callback a failure throws std::logic_error.
    explicit DialogosRoteiro(AoFalhar aoFalhar = {});
    void definirAoFalhar(AoFalhar aoFalhar) { aoFalhar_ = std::move(aoFalhar); }

    // --- script ---
    Esperado& esperarMensagem(const QString& texto, Resposta resposta = Resposta::Ok);
    Esperado& esperarMensagemContendo(const QString& trecho, Resposta resposta = Resposta::Ok);
    Esperado& esperarQualquerMensagem(Resposta resposta = Resposta::Ok);
    // resposta nullopt = the user cancelled. An empty pergunta matches any question.
    Esperado& esperarEntrada(std::optional<QString> resposta, const QString& pergunta = {});
    // An empty caminho = the user cancelled.
    Esperado& esperarArquivoAbrir(const QString& caminho);
    Esperado& esperarArquivoSalvar(const QString& caminho);
    Esperado& esperarPasta(const QString& caminho);
    // conduzir drives the form as a user would and returns the dialog result.
    // An empty nomeJanela matches any form; otherwise the form's objectName.
    Esperado& esperarModal(std::function<int(QDialog&)> conduzir, const QString& nomeJanela = {});
    Esperado& esperarImpressora(bool confirmar = true);
    // With arquivoPdf the preview's pages are painted into that PDF file.
    Esperado& esperarVisualizacao(bool imprimir = false, const QString& arquivoPdf = {});

    // --- record ---
    const QList<Aviso>& avisos() const { return avisos_; }
    QStringList textosMensagens() const;
    std::optional<Aviso> ultimoAviso() const;
    int beeps() const { return beeps_; }
    int pendentes() const { return int(esperados_.size()); }
    // Reports each expected prompt that never came, then drops the script.
    void verificarConsumido();
    void limpar();

    // --- the seam ---
    Resposta mensagem(const QString& texto, Botoes botoes, Icone icone, const QString& titulo,
                      int botaoPadrao = 1) override;
    std::optional<QString> entrada(const QString& pergunta, const QString& titulo,
                                   const QString& padrao = {}) override;
    QString escolherArquivoAbrir(const QString& titulo, const QString& pasta,
                                 const QString& filtro) override;
    QString escolherArquivoSalvar(const QString& titulo, const QString& pasta,
                                  const QString& filtro) override;
    QString escolherPasta(const QString& titulo, const QString& pasta) override;
    int exibirModal(QDialog& janela) override;
    void beep() override { ++beeps_; }
    bool escolherImpressora(QPrinter& impressora, const QString& titulo = {}) override;
    bool visualizarImpressao(QPrinter& impressora, const QString& titulo,
                             const std::function<void(QPrinter&)>& desenhar) override;
    bool visualizarPaginas(QPrinter& impressora, const QString& titulo, int paginas,
                           const std::function<QImage(int, double)>& pagina,
                           const std::function<void(QPrinter&)>& desenhar) override;

private:
    Esperado& acrescentar(Esperado e);
    // Records the prompt and returns the expectation it matched (nullopt on failure).
    std::optional<Esperado> receber(const Aviso& aviso);
    void falhar(const QString& motivo);

    AoFalhar aoFalhar_;
    std::deque<Esperado> esperados_;
    QList<Aviso> avisos_;
    int beeps_ = 0;
};

// What the script needs of the screens, which it does not link: the objectName and
// title of a modal form, and a preview's printer turned to a PDF file. The screens'
// test library installs it before the tests run (ui::teste::prepararTelas).
struct ApoioTelasRoteiro {
    std::function<void(QDialog& janela, QString& nome, QString& titulo)> descreverJanela;
    std::function<void(QPrinter& impressora, const QString& arquivoPdf)> imprimirEmPdf;
};
void definirApoioTelasRoteiro(ApoioTelasRoteiro apoio);

// Installs a seam for the life of a scope and puts the program's own back after.
class SeamInstalado {
public:
    explicit SeamInstalado(Dialogos& seam) { definirDialogos(&seam); }
    ~SeamInstalado() { definirDialogos(nullptr); }
    SeamInstalado(const SeamInstalado&) = delete;
    SeamInstalado& operator=(const SeamInstalado&) = delete;
};

} // namespace ui
