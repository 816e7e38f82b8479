#pragma once
// Each benchmark's database: a writable copy of the schema's model file, opened raw with the
// program's text functions so both sides of a ratio read the same rows.
#include "platform/db/sqlite_texto.h"
#include "schema/fixture/basedados_teste.h"

#include <QFile>
#include <sqlite3.h>

#include <stdexcept>

namespace bruto {

inline sqlite3* abrirCopiaDoModelo(const QString& arquivo)
{
    if (!QFile::copy(schema::teste::arquivoModelo(), arquivo)) throw std::runtime_error("sem o modelo da base");
    QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner);
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(arquivo).constData(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("não abriu a base");
    }
    db::sqlite::registrarFuncoesTexto(db);
    return db;
}

} // namespace bruto
