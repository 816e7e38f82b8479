#pragma once
// The version-1 database: the tables that no upgrade step creates, with the rows the
// first version ships. A new database starts here and the upgrade steps bring it to
// the program's version.
#include "platform/db/conexao.h"

#include <QStringList>

namespace schema {

// Writes the first-version tables and rows into an empty database, in one
// transaction; Configuracao.Versao is 1 afterwards. Throws db::ErroBD.
void criarBaseInicial(db::Conexao& conexao);

// The statements of criarBaseInicial, in their order (Access dialect).
QStringList comandosTabelasIniciais();
QStringList comandosDadosIniciais();

} // namespace schema
