#pragma once
// The plain side of the benchmarks: statements through the raw SQLite API on the same file,
// any failure thrown with SQLite's own text.
#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace bruto {

inline void executar(sqlite3* db, const std::string& sql)
{
    char* erro = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &erro) != SQLITE_OK) {
        const std::string texto = erro ? erro : "erro";
        sqlite3_free(erro);
        throw std::runtime_error(texto + ": " + sql);
    }
}

inline sqlite3_stmt* preparar(sqlite3* db, const char* sql)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    return s;
}

inline void texto(sqlite3_stmt* s, int i, const std::string& t)
{
    sqlite3_bind_text(s, i, t.c_str(), -1, SQLITE_TRANSIENT);
}

// One step of a prepared statement, left ready for its next use.
inline void passo(sqlite3* db, sqlite3_stmt* s)
{
    const int r = sqlite3_step(s);
    if (r != SQLITE_DONE && r != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(db));
    sqlite3_reset(s);
}

} // namespace bruto
