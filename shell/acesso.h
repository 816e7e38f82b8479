#pragma once
// The operating units the logged-in user's group may work in, for the main
// window's unit combo. The screen checks are in common/acesso_telas.h.

namespace ui {
class Combo;
} // namespace ui

// Fills the combo with the units the group may work in (CNPJ order; text
// "NN.NNN.NNN/NNNN-NN - Nome", datum PessoaID) and selects the default one.
// A group without any unit: the message, the connection closes and the program ends
// (gfEncerrarPrograma of shell/configuracao.h).
// Database errors reach the caller.
void gfMontarComboUnidadeFixa(ui::Combo& poCombo);
