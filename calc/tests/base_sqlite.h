#pragma once
// The tables the calculation routines touch, in an SQLite file, for tests and benchmarks.
#include "platform/db/conexao.h"

#include <memory>

namespace calc::teste {

// Opens a connection on an SQLite file through QtSql (stands in until the desktop engine is in place).
std::unique_ptr<db::Conexao> abrirSqlite(const QString& arquivo);

// Creates the tables the calculation routines touch.
void criarTabelas(db::Conexao& c);

} // namespace calc::teste
