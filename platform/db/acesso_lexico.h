#pragma once
// Splits a statement of the desktop dialect into tokens. The statement text stays
// with the caller; tokens point into it.
#include <QString>
#include <QStringView>
#include <vector>

namespace db::acesso {

enum class TipoToken {
    Nome,           // identifier or keyword
    NomeDelimitado, // [name]
    Texto,          // 'text' or "text"
    Data,           // #mm/dd/yyyy[ hh:mm:ss]#
    Numero,
    Parametro, // ?
    Operador,  // = <> < > <= >= + - * / % & || !=
    Abre,      // (
    Fecha,     // )
    Virgula,
    Ponto,
    PontoVirgula
};

// Words the translation looks at, known once per token. The words from Select to
// Intersect end an operand of &.
enum class Palavra : quint8 {
    Nenhuma,
    Select,
    From,
    Where,
    And,
    Or,
    Not,
    Like,
    Is,
    In,
    Between,
    Escape,
    As,
    On,
    Then,
    Else,
    When,
    Case,
    End,
    Set,
    Values,
    By,
    Having,
    Order,
    Group,
    Union,
    All,
    Distinct,
    Top,
    Join,
    Inner,
    Left,
    Right,
    Outer,
    Into,
    Asc,
    Desc,
    Limit,
    Exists,
    Update,
    Delete,
    Insert,
    Except,
    Intersect,
    True,
    False,
    Mod,
    Format,
    Now,
    Date,
    Time,
    Percent,
    ReservadaSqlite // reserved by SQLite, free for names in the dialect
};

inline bool encerraOperando(Palavra p) { return p >= Palavra::Select && p <= Palavra::Intersect; }

struct Token {
    TipoToken tipo;
    Palavra palavra = Palavra::Nenhuma; // Nome tokens only
    int inicio = 0;                     // position in the statement text
    int tamanho = 0;
    bool espacoAntes = false; // blank or comment before it
};

using Tokens = std::vector<Token>;

// The word a name is, when the translation cares about it.
Palavra classificar(const QChar* nome, int tamanho);

// Throws ErroBD (Outro) on an unterminated literal or a character the dialect does not know.
Tokens separar(const QString& sql);

inline QStringView texto(const QString& sql, const Token& t) { return QStringView(sql).mid(t.inicio, t.tamanho); }

// Value of a Texto token (quotes removed, doubled quotes made single).
QString valorTexto(const QString& sql, const Token& t);
// The same, sharing the statement's characters when no quote was doubled: valid only
// while the statement text lives.
QString valorTextoSemCopia(const QString& sql, const Token& t);
// Name inside a NomeDelimitado token, or the Nome itself.
QString valorNome(const QString& sql, const Token& t);
// A Data token as ISO text: yyyy-mm-dd, or yyyy-mm-dd hh:mm:ss when it carries a time
// other than midnight. Throws ErroBD (Outro) when the date does not exist.
QString valorData(const QString& sql, const Token& t);
// The same written into iso (room for kTamanhoDataIso characters); answers its length.
constexpr int kTamanhoDataIso = 19;
int escreverDataIso(const QString& sql, const Token& t, QChar* iso);

// Case-insensitive comparison with an ASCII keyword.
bool eh(const QString& sql, const Token& t, const char* palavra);

} // namespace db::acesso
