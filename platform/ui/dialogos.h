#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QDialog;
class QImage;
class QPrinter;
class QWidget;

namespace ui {

// Values as the system's message boxes know them.
enum class Icone { Nenhum,
                   Critico,
                   Pergunta,
                   Exclamacao,
                   Informacao };
enum class Botoes { Ok,
                    OkCancelar,
                    AbortarRepetirIgnorar,
                    SimNaoCancelar,
                    SimNao,
                    RepetirCancelar };
enum class Resposta { Ok = 1,
                      Cancelar = 2,
                      Abortar = 3,
                      Repetir = 4,
                      Ignorar = 5,
                      Sim = 6,
                      Nao = 7 };

// Every prompt the program shows goes through this seam. The program uses
// Qt dialogs; tests install a scripted double that records each prompt. The
// interface itself needs no widgets, so widget-free cores prompt through it.
class Dialogos {
public:
    virtual ~Dialogos() = default;

    // botaoPadrao: 1 = first button, 2 = second, 3 = third.
    virtual Resposta mensagem(const QString& texto, Botoes botoes, Icone icone,
                              const QString& titulo, int botaoPadrao = 1) = 0;
    // Empty optional when cancelled.
    virtual std::optional<QString> entrada(const QString& pergunta, const QString& titulo,
                                           const QString& padrao = {}) = 0;
    // Empty text when cancelled. filtro uses Qt's form ("Banco de dados (*.MDB)").
    virtual QString escolherArquivoAbrir(const QString& titulo, const QString& pasta,
                                         const QString& filtro) = 0;
    virtual QString escolherArquivoSalvar(const QString& titulo, const QString& pasta,
                                          const QString& filtro) = 0;
    virtual QString escolherPasta(const QString& titulo, const QString& pasta) = 0;
    // A modal form: the program runs exec(); tests let a script drive it.
    virtual int exibirModal(QDialog& janela) = 0;
    virtual void beep() = 0;

    // Printer choice before printing: true when the user confirmed; the chosen
    // printer and its settings are left in impressora.
    virtual bool escolherImpressora(QPrinter& impressora, const QString& titulo = {});
    // Print preview: desenhar paints every page on the printer it is given.
    // True when the user printed from the preview.
    virtual bool visualizarImpressao(QPrinter& impressora, const QString& titulo,
                                     const std::function<void(QPrinter&)>& desenhar);
    // Print preview of a document of its own pages: pagina(i, dpi) draws page i (from 0) at
    // that resolution and is asked only for the pages shown; desenhar prints them all.
    // Where a seam has no such preview, this is visualizarImpressao.
    virtual bool visualizarPaginas(QPrinter& impressora, const QString& titulo, int paginas,
                                   const std::function<QImage(int pagina, double pontosPorPolegada)>& pagina,
                                   const std::function<void(QPrinter&)>& desenhar);
};

Dialogos& dialogos();
// Installs a seam (tests); nullptr puts the program's own back. Ownership stays with the caller.
void definirDialogos(Dialogos* seam);
// The program's own seam: the Qt dialogs, installed at start by ui::instalarTelasQt
// (platform/ui/dialogos_qt.h). Where there is none, a prompt throws std::logic_error.
void definirDialogosPrograma(Dialogos* seam);

// Message texts join their lines with a carriage return alone; screens show line breaks.
QString textoParaTela(const QString& texto);

} // namespace ui
