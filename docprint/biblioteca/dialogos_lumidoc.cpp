/*
 * Supplies two implementations of the dialog interface and chooses between them on each request.
 * Without a usable screen, messages are printed to standard error and questions are answered at
 * once. With one, the library builds its own message box and forwards the other dialogs to the Qt
 * implementation. Both objects are static, so the reference handed out does not dangle between
 * calls.
 */
#include "docprint/biblioteca/dialogos_lumidoc.h"

#include "platform/ui/dialogos_qt.h"

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

namespace lumidoc {

namespace {

// Message boxes are widgets, so a host whose application is a plain QGuiApplication counts as
// having no screen, whatever its platform.
bool semTela()
{
    const QString p = QGuiApplication::platformName();
    return !qobject_cast<QApplication*>(QCoreApplication::instance()) || p == QLatin1String("offscreen")
           || p == QLatin1String("minimal");
}

// Messages to standard error; prompts answered by their default.
class DialogosSemTela : public ui::Dialogos {
public:
    ui::Resposta mensagem(const QString& texto, ui::Botoes botoes, ui::Icone, const QString& titulo,
                          int botaoPadrao) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(titulo), qPrintable(ui::textoParaTela(texto)));
        std::fflush(stderr);
        // botaoPadrao counts buttons from 1: with SimNao, 2 answers Nao and 1 answers Sim. Button
        // sets not listed are answered with Cancelar.
        switch (botoes) {
        case ui::Botoes::Ok: return ui::Resposta::Ok;
        case ui::Botoes::OkCancelar: return botaoPadrao == 2 ? ui::Resposta::Cancelar : ui::Resposta::Ok;
        case ui::Botoes::SimNao:
        case ui::Botoes::SimNaoCancelar: return botaoPadrao == 2 ? ui::Resposta::Nao : ui::Resposta::Sim;
        default: return ui::Resposta::Cancelar;
        }
    }
    // No value means the prompt was cancelled, which differs from an accepted empty text.
    std::optional<QString> entrada(const QString&, const QString&, const QString&) override { return std::nullopt; }
    QString escolherArquivoAbrir(const QString& titulo, const QString&, const QString&) override
    {
        return cancelar(titulo);
    }
    QString escolherArquivoSalvar(const QString& titulo, const QString&, const QString&) override
    {
        return cancelar(titulo);
    }
    QString escolherPasta(const QString& titulo, const QString&) override { return cancelar(titulo); }
    // 0 is QDialog::Rejected, so the caller sees a dialog that was dismissed.
    int exibirModal(QDialog&) override { return 0; }
    void beep() override {}

private:
    // An empty path stands for a cancelled choice; the line on standard error tells the host why
    // nothing was chosen.
    static QString cancelar(const QString& titulo)
    {
        std::fprintf(stderr, "Lumidoc: %s: sem tela para escolher; cancelado.\n", qPrintable(titulo));
        return {};
    }
};

// The Qt dialogs, with the library's own message box.
class DialogosComTela : public ui::Dialogos {
public:
    // Holds a reference only: the wrapped dialogs must outlive this object.
    explicit DialogosComTela(ui::Dialogos& qt) : qt_(qt) {}

    ui::Resposta mensagem(const QString& texto, ui::Botoes botoes, ui::Icone icone, const QString& titulo,
                          int botaoPadrao) override
    {
        QMessageBox caixa(icone == ui::Icone::Exclamacao   ? QMessageBox::Warning
                          : icone == ui::Icone::Critico    ? QMessageBox::Critical
                          : icone == ui::Icone::Informacao ? QMessageBox::Information
                          : icone == ui::Icone::Pergunta   ? QMessageBox::Question
                                                           : QMessageBox::NoIcon,
                          titulo, ui::textoParaTela(texto), QMessageBox::NoButton, QApplication::activeWindow());
        // Kept in the order the buttons are added, because the default button's number, the Escape
        // button and the returned answer are all derived from it.
        QList<QPair<QPushButton*, ui::Resposta>> lista;
        const auto botao = [&](const char* rotulo, QMessageBox::ButtonRole papel, ui::Resposta r) {
            lista.append({caixa.addButton(QString::fromUtf8(rotulo), papel), r});
        };
        switch (botoes) {
        case ui::Botoes::OkCancelar:
            botao("&Ok", QMessageBox::AcceptRole, ui::Resposta::Ok);
            botao("&Cancelar", QMessageBox::RejectRole, ui::Resposta::Cancelar);
            break;
        case ui::Botoes::SimNao:
            botao("&Sim", QMessageBox::YesRole, ui::Resposta::Sim);
            botao("&Não", QMessageBox::NoRole, ui::Resposta::Nao);
            break;
        case ui::Botoes::SimNaoCancelar:
            botao("&Sim", QMessageBox::YesRole, ui::Resposta::Sim);
            botao("&Não", QMessageBox::NoRole, ui::Resposta::Nao);
            botao("&Cancelar", QMessageBox::RejectRole, ui::Resposta::Cancelar);
            break;
        // Any other button set shows a lone Ok, which then serves as default and Escape button
        // too.
        default: botao("&Ok", QMessageBox::AcceptRole, ui::Resposta::Ok); break;
        }
        // Turns the 1-based number into an index: 2 with Sim and Não gives index 1, Não. Numbers
        // outside the list, such as 0, fall back to the first button.
        const int padrao = botaoPadrao >= 1 && botaoPadrao <= lista.size() ? botaoPadrao - 1 : 0;
        caixa.setDefaultButton(lista[padrao].first);
        // The last button is the negative one where there is a choice: Cancelar if present,
        // otherwise Não. Without this, Qt could find no button for Escape among Sim and Não and
        // would ignore the key.
        caixa.setEscapeButton(lista.last().first);
        caixa.exec();
        // Answers are matched by button pointer, as exec() gives no usable standard code for
        // custom buttons.
        for (const auto& [b, r] : lista)
            if (caixa.clickedButton() == b) return r;
        // Reached when no listed button was recorded as clicked; it gives the same answer as
        // Escape.
        return lista.last().second;
    }
    // From here on the calls pass straight through to the wrapped dialogs, so a new method of the
    // interface needs its own forwarding line to behave as the Qt one does.
    std::optional<QString> entrada(const QString& p, const QString& t, const QString& d) override
    {
        return qt_.entrada(p, t, d);
    }
    QString escolherArquivoAbrir(const QString& t, const QString& p, const QString& f) override
    {
        return qt_.escolherArquivoAbrir(t, p, f);
    }
    QString escolherArquivoSalvar(const QString& t, const QString& p, const QString& f) override
    {
        return qt_.escolherArquivoSalvar(t, p, f);
    }
    QString escolherPasta(const QString& t, const QString& p) override { return qt_.escolherPasta(t, p); }
    int exibirModal(QDialog& j) override { return qt_.exibirModal(j); }
    void beep() override { qt_.beep(); }
    bool escolherImpressora(QPrinter& i, const QString& t) override { return qt_.escolherImpressora(i, t); }
    bool visualizarImpressao(QPrinter& i, const QString& t, const std::function<void(QPrinter&)>& d) override
    {
        return qt_.visualizarImpressao(i, t, d);
    }
    bool visualizarPaginas(QPrinter& i, const QString& t, int n, const std::function<QImage(int, double)>& p,
                           const std::function<void(QPrinter&)>& d) override
    {
        return qt_.visualizarPaginas(i, t, n, p, d);
    }

private:
    ui::Dialogos& qt_;
};

} // namespace

// A QCoreApplication-derived object should exist before this is called, since the test for a
// screen reads its type and platform. The test is repeated on each call, but the screen version is
// built only when first needed.
ui::Dialogos& dialogosDaBiblioteca()
{
    static DialogosSemTela semTelaSeam;
    if (semTela()) return semTelaSeam;
    // The initialiser runs once. The Qt dialogs must be installed before ui::dialogos() is read,
    // because the wrapper keeps whatever object that returns for the rest of the process.
    static DialogosComTela* comTela = [] {
        ui::instalarTelasQt();
        static DialogosComTela d(ui::dialogos());
        return &d;
    }();
    return *comTela;
}

} // namespace lumidoc
