#pragma once
// Text comparison as the desktop database does it, and the dialect's text functions,
// registered on each SQLite connection.
#include <QString>

struct sqlite3;

namespace db::sqlite {

// Registers the TV_TEXTO collation, LIKE, UCase and UPPER, LCase and LOWER (all four
// Unicode-aware), Mid, Len, tv_left, tv_right and tv_concat. Throws ErroBD when SQLite
// refuses one.
void registrarFuncoesTexto(sqlite3* db);

// The order of TV_TEXTO: letter case never counts; accents count only between texts
// that are otherwise equal, so 'Ábaco' sorts beside 'abaco' and 'São' = 'SÃO' but
// 'São' <> 'Sao'.
int compararTexto(QStringView a, QStringView b);

// LIKE with % and _ (and an optional escape character), ignoring letter case.
bool combina(QStringView texto, QStringView padrao, QChar escape = QChar());

} // namespace db::sqlite
