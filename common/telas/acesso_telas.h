#pragma once
// The screen checks a window runs when it becomes the active window. The check
// leaves "1" (may write) or "0" in the window's Tag, which every save hands to
// gfExecutarSQL. The administrator group passes every check without a query.
//
// Windows do not call the checks themselves: the form base runs the check of the
// screen a window is registered with (ui::registrarJanela) at each activation,
// once gfInstalarVerificacaoAcesso has run.

namespace ui {
class Formulario;
} // namespace ui

// Checks the screen whose Tela.NomeForm is the window's name (letter case ignored).
// Denied: "Acesso não permitido à tela <caption>." and the window closes.
// True when the check ran (also when denied); false only after a database error,
// which is reported in the error box and leaves the window and its Tag untouched.
bool gfVerificarAcesso(ui::Formulario& poFormulario);
// The same check for the screen numbered plTelaID (multi-mode windows pass their mode's).
bool gfVerificarAcessoTela(ui::Formulario& poFormulario, long plTelaID);
// Whether the group may search and list data in the screen. Sets the Tag to "1"
// for the administrator only; the access check that follows sets it for others.
bool gfVerificarPesquisaTela(ui::Formulario& poFormulario, long plTelaID);

// Makes the form base run gfVerificarAcessoTela (gfVerificarAcesso for windows
// registered with ui::kTelaPeloNome) at each activation of a registered window.
void gfInstalarVerificacaoAcesso();
