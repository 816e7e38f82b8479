#pragma once
// The tables the calculation routines touch, in an SQLite file, for tests and benchmarks.
#include "platform/db/conexao.h"

#include <memory>

namespace calc::teste {

// Opens the desktop database in that file (created empty when missing).
std::unique_ptr<db::Conexao> abrirBancoTeste(const QString& arquivo);

// Creates the tables the calculation routines touch.
void criarTabelas(db::Conexao& c);

} // namespace calc::teste
