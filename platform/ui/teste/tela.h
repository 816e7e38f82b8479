#pragma once
// The screen-test fixture and the helpers that act on controls as a user would.
// Every test program of a subsystem with windows links tv_ui_teste.
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "platform/ui/teste/roteiro.h"

class QAbstractButton;
class QWidget;

namespace ui {
class Combo;
class Grade;
class ListaMarcavel;
} // namespace ui

namespace ui::teste {

// Offscreen application, a temporary program folder (where the settings file
// and the installation files go) and the scripted dialog seam. Forms left
// loaded by a test are destroyed at its end without running their handlers.
class TesteTela : public ::testing::Test {
protected:
    static void SetUpTestSuite() { garantirAplicacao(); }
    void SetUp() override;
    void TearDown() override;

    QString pastaPrograma() const;
    Roteiro& roteiro() { return *roteiro_; }

private:
    std::unique_ptr<QTemporaryDir> pasta_;
    std::unique_ptr<Roteiro> roteiro_;
};

// The screen of the offscreen tests: the smallest desktop the windows must fit.
inline const QSize kTamanhoTela(1366, 768);

// What tv_ui_teste's main does before any test: the offscreen QApplication on
// one screen of kTamanhoTela, and what the scripted seam reads of modal forms
// and previews.
void prepararTelas(int& argc, char** argv);

// Runs the pending events (deferred deletes included).
void processarEventos();

// Shows a window and makes it the active one.
void mostrar(QWidget* janela);

// Gives the control the focus as a click or a TAB would.
void focar(QWidget* controle);
// Types the text at the cursor, key by key, after giving the control the focus.
void digitar(QWidget* controle, const QString& texto);
// How the keyboard hands over a letter with an accent, typed as a dead key and the letter.
enum class Composicao {
    MetodoEntrada, // the dead key's press, then the composed letter as the input method's text
    Tecla,         // one key press whose text is the composed letter
};
// Types the text as a Brazilian (ABNT2) keyboard would on the desktop, after giving the
// control the focus: press and release of each key with the modifiers and text it gives
// (Shift, AltGr as a key of its own), accented letters by their dead key.
void digitarTeclado(QWidget* controle, const QString& texto, Composicao composicao = Composicao::MetodoEntrada);
// Selects the whole text and types over it.
void substituirTexto(QWidget* controle, const QString& texto);
// Presses one key in the control (which gets the focus first).
void teclar(QWidget* controle, Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier);

// Clicks a button, check box or option with the mouse. A button the user
// cannot click (hidden or disabled) fails the test and answers false.
bool clicar(QAbstractButton* botao);

// Drops the list down (the combo refills itself) and picks the item with the mouse.
void escolher(Combo* combo, int indice);
// Drops the list down and picks the first item whose text is the given one.
bool escolherTexto(Combo* combo, const QString& texto);

// Clicks or double-clicks a cell (row 0 is the header row).
void clicarCelula(Grade* grade, int linha, int coluna, bool duplo = false);
// Ticks or unticks an item's box as the user would.
void clicarMarca(ListaMarcavel* lista, int indice);

} // namespace ui::teste
