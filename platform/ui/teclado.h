#pragma once
// Keyboard behaviour the forms rely on: key codes as the system's handlers know
// them (Windows virtual keys), key and focus hooks on any control, whole-text
// selection, Enter pressing a button, and the TAB that only moves the focus.
#include <Qt>
#include <functional>

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace ui {

namespace tecla {
constexpr int Backspace = 8, Tab = 9, Enter = 13, Shift = 16, Ctrl = 17, Alt = 18, Esc = 27,
              Espaco = 32, PageUp = 33, PageDown = 34, End = 35, Home = 36, Esquerda = 37,
              Cima = 38, Direita = 39, Baixo = 40, Insert = 45, Delete = 46, F1 = 112, F2 = 113,
              F3 = 114, F4 = 115, F5 = 116, F6 = 117, F7 = 118, F8 = 119, F9 = 120, F10 = 121,
              F11 = 122, F12 = 123;
}

// Virtual key code of a key event (letters as upper-case codes, 0 when unknown).
int codigoTecla(const QKeyEvent& e);
// Character code the key types (13 Enter, 8 Backspace, 27 Esc); 0 when it types none.
int codigoCaractere(const QKeyEvent& e);

// Key down: the handler may set codigo to 0 to swallow the key.
using AoTeclar = std::function<void(int& codigo, Qt::KeyboardModifiers modificadores)>;
// Key press of a typing key: setting caractere to 0 swallows it; another code
// types that character instead.
using AoDigitar = std::function<void(int& caractere)>;

// Hooks add up: each call adds one handler to the control.
void aoTeclar(QWidget* controle, AoTeclar tratador);
void aoDigitar(QWidget* controle, AoDigitar tratador);
void aoFocar(QWidget* controle, std::function<void()> tratador);
// Not run while the control's window is being destroyed (kPropriedadeJanelaDestruida).
void aoPerderFoco(QWidget* controle, std::function<void()> tratador);
// Set on a window whose destructor has begun: focus hooks of its controls no longer run.
inline constexpr const char* kPropriedadeJanelaDestruida = "tvJanelaDestruida";

// Selects the whole text of a text, masked, editable combo or spin box.
void selecionarTexto(QWidget* controle);
// The control selects its whole text each time it gets the focus.
void selecionarAoFocar(QWidget* controle);

// Enabled and visible: focus on the button, then press it. False when it cannot be pressed.
bool pressionarBotao(QAbstractButton* botao);
// Enter typed in the control presses the button (a disabled button ignores it).
void enterPressiona(QWidget* controle, QAbstractButton* botao);

// Moves the focus to the next (or previous) control of the same form in tab
// order, as a TAB key would. From the focused control when de is null.
void focarProximo(QWidget* de = nullptr, bool adiante = true);
// The same after the running handler returns (a TAB put in the input queue).
void enviarTab();

} // namespace ui
