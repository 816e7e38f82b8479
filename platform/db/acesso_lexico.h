#pragma once
// Splits a statement of the desktop dialect into tokens. The statement text stays
// with the caller; tokens point into it.
#include <QString>
#include <QStringView>
#include <QVector>

namespace db::acesso {

enum class TipoToken {
    Nome,          // identifier or keyword
    NomeDelimitado,// [name]
    Texto,         // 'text' or "text"
    Data,          // #mm/dd/yyyy[ hh:mm:ss]#
    Numero,
    Parametro,     // ?
    Operador,      // = <> < > <= >= + - * / % & || !=
    Abre,          // (
    Fecha,         // )
    Virgula,
    Ponto,
    PontoVirgula
};

struct Token {
    TipoToken tipo;
    int inicio = 0;          // position in the statement text
    int tamanho = 0;
    bool espacoAntes = false; // blank or comment before it
};

// Throws ErroBD (Outro) on an unterminated literal or a character the dialect does not know.
QVector<Token> separar(const QString& sql);

inline QStringView texto(const QString& sql, const Token& t) { return QStringView(sql).mid(t.inicio, t.tamanho); }

// Value of a Texto token (quotes removed, doubled quotes made single).
QString valorTexto(const QString& sql, const Token& t);
// Name inside a NomeDelimitado token, or the Nome itself.
QString valorNome(const QString& sql, const Token& t);
// A Data token as ISO text: yyyy-mm-dd, or yyyy-mm-dd hh:mm:ss when it carries a time
// other than midnight. Throws ErroBD (Outro) when the date does not exist.
QString valorData(const QString& sql, const Token& t);

// Case-insensitive comparison with an ASCII keyword.
bool eh(const QString& sql, const Token& t, const char* palavra);

} // namespace db::acesso
