#pragma once
// Opens a register on one item the way a user would: its code in the register's
// txtCodigo, its btnBuscarCodigo pressed, the register shown.
#include <QString>

namespace produtos::telas {

// False when no window is registered under that name.
bool abrirCadastroNoCodigo(const QString& psJanela, const QString& psCodigo);

} // namespace produtos::telas
