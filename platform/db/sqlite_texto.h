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
// What compararTexto compares, made once for a text that is compared many times: two texts
// stand in the order of their keys, without accents first, then with them.
struct ChavesTexto {
    QString semAcentos; // accents taken off, letter case folded
    QString dobrado;    // letter case folded
};
ChavesTexto chavesTexto(QStringView texto);
int compararChaves(const ChavesTexto& a, const ChavesTexto& b);

// LIKE with % and _ (and an optional escape character), ignoring letter case.
bool combina(QStringView texto, QStringView padrao, QChar escape = QChar());

} // namespace db::sqlite
