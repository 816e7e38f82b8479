#pragma once
// Rights of the logged-in user's group on screens and operating units. Each
// window runs a screen check whenever it becomes the active window; the check
// leaves "1" (may write) or "0" in the window's Tag, which every save hands to
// gfExecutarSQL. Group 1 (administrator) passes every check without a query.

namespace ui {
class Combo;
class Formulario;
} // namespace ui

// Checks the screen whose Tela.NomeForm is the window's name (letter case ignored).
// Denied: "Acesso não permitido à tela <caption>." and the window closes.
// True when the check ran (also when denied); false only after a database error,
// which is reported in the error box and leaves the window and its Tag untouched.
bool gfVerificarAcesso(ui::Formulario& poFormulario);
// The same check for the screen numbered plTelaID (multi-mode windows pass glTelaID).
bool gfVerificarAcessoTela(ui::Formulario& poFormulario, long plTelaID);
// Whether the group may search and list data in the screen. Sets the Tag to "1"
// for the administrator only; the access check that follows sets it for others.
bool gfVerificarPesquisaTela(ui::Formulario& poFormulario, long plTelaID);

// Fills the combo with the units the group may work in (CNPJ order; text
// "NN.NNN.NNN/NNNN-NN - Nome", datum PessoaID) and selects the default one.
// A group without any unit: the message, the connection closes and the program ends
// (gfEncerrarPrograma of shell/configuracao.h).
// Database errors reach the caller.
void gfMontarComboUnidadeFixa(ui::Combo& poCombo);
