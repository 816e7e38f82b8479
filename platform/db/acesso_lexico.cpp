/*
 * Splits a statement into tokens in one left-to-right pass and later turns a single token back
 * into its value. separar records just the kind, position and length of each piece, so the valor
 * functions, escreverDataIso and eh need the same statement text that produced the token. Names
 * are classified against a word table while they are read, which spares later stages from
 * comparing text. Unclosed literals and unknown characters throw during the split, but a date is
 * checked for existence only when its value is asked for.
 */
#include "platform/db/acesso_lexico.h"

#include "platform/db/erro.h"

#include <QDate>
#include <QTime>

#include <cstring>
#include <string>
#include <vector>

namespace db::acesso {

namespace {

[[noreturn]] void falhar(const QString& texto) { throw ErroBD(TipoErro::Outro, texto); }

// Below 0x80 plain range tests decide, and the Unicode tables are consulted just for accented and
// other letters. Digits and $ are left to parteNome, since they may continue a name but not begin
// one.
bool inicioNome(QChar c)
{
    const ushort u = c.unicode();
    if (u < 0x80) return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_';
    return c.isLetter();
}
bool parteNome(QChar c)
{
    const ushort u = c.unicode();
    if (u < 0x80) return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '$';
    return c.isLetterOrNumber();
}
// ASCII digits alone count, which lets lerInteiro get a value by subtracting '0'; digits of other
// scripts would give wrong numbers there.
bool digito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The words by length, each list searched in turn: short and fast enough for the
// dozen names of a statement.
struct Lexico {
    // Indexed by word length, 0 to 23. A longer word added to the lists needs a larger array here
    // and a matching limit in classificar.
    std::vector<std::pair<std::string, Palavra>> porTamanho[24];
    Lexico()
    {
        const std::pair<const char*, Palavra> lista[] = {
            {"SELECT", Palavra::Select}, {"FROM", Palavra::From}, {"WHERE", Palavra::Where}, {"AND", Palavra::And}, {"OR", Palavra::Or}, {"NOT", Palavra::Not}, {"LIKE", Palavra::Like}, {"IS", Palavra::Is}, {"IN", Palavra::In}, {"BETWEEN", Palavra::Between}, {"ESCAPE", Palavra::Escape}, {"AS", Palavra::As}, {"ON", Palavra::On}, {"THEN", Palavra::Then}, {"ELSE", Palavra::Else}, {"WHEN", Palavra::When}, {"CASE", Palavra::Case}, {"END", Palavra::End}, {"SET", Palavra::Set}, {"VALUES", Palavra::Values}, {"BY", Palavra::By}, {"HAVING", Palavra::Having}, {"ORDER", Palavra::Order}, {"GROUP", Palavra::Group}, {"UNION", Palavra::Union}, {"ALL", Palavra::All}, {"DISTINCT", Palavra::Distinct}, {"TOP", Palavra::Top}, {"JOIN", Palavra::Join}, {"INNER", Palavra::Inner}, {"LEFT", Palavra::Left}, {"RIGHT", Palavra::Right}, {"OUTER", Palavra::Outer}, {"INTO", Palavra::Into}, {"ASC", Palavra::Asc}, {"DESC", Palavra::Desc}, {"LIMIT", Palavra::Limit}, {"EXISTS", Palavra::Exists}, {"UPDATE", Palavra::Update}, {"DELETE", Palavra::Delete}, {"INSERT", Palavra::Insert}, {"EXCEPT", Palavra::Except}, {"INTERSECT", Palavra::Intersect}, {"TRUE", Palavra::True}, {"FALSE", Palavra::False}, {"MOD", Palavra::Mod}, {"FORMAT", Palavra::Format}, {"NOW", Palavra::Now}, {"DATE", Palavra::Date}, {"TIME", Palavra::Time}, {"PERCENT", Palavra::Percent}};
        for (const auto& [texto, p] : lista) adicionar(texto, p);
        static const char* const reservadas[] = {
            "ABORT", "ACTION", "AFTER", "ALWAYS", "ANALYZE", "ATTACH", "AUTOINCREMENT", "BEFORE", "BEGIN", "CASCADE",
            "COLLATE", "COMMIT", "CONFLICT", "CURRENT", "CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP",
            "DATABASE", "DEFERRABLE", "DEFERRED", "DETACH", "DO", "EACH", "EXCLUDE", "EXCLUSIVE", "EXPLAIN", "FAIL",
            "FILTER", "FIRST", "FOLLOWING", "FOR", "GENERATED", "GLOB", "GROUPS", "IF", "IGNORE", "IMMEDIATE",
            "INDEXED", "INITIALLY", "INSTEAD", "ISNULL", "LAST", "MATCH", "MATERIALIZED", "NATURAL", "NO", "NOTHING",
            "NOTNULL", "NULLS", "OF", "OFFSET", "OTHERS", "OVER", "PARTITION", "PLAN", "PRAGMA", "PRECEDING", "QUERY",
            "RAISE", "RANGE", "RECURSIVE", "REGEXP", "REINDEX", "RELEASE", "RENAME", "RESTRICT", "RETURNING", "ROW",
            "ROWS", "SAVEPOINT", "TEMP", "TEMPORARY", "TIES", "TO", "TRANSACTION", "TRIGGER", "UNBOUNDED", "USING",
            "VACUUM", "VIEW", "VIRTUAL", "WINDOW", "WITH", "WITHOUT"};
        for (const char* r : reservadas) adicionar(r, Palavra::ReservadaSqlite);
    }
    void adicionar(const char* texto, Palavra p) { porTamanho[std::strlen(texto)].emplace_back(texto, p); }
};

// Reads at most maximo digits from i and leaves i after the last one read, even when it answers -1
// for fewer than minimo. Callers pass a maximo of 4 or less, so n cannot overflow. With "2024-03"
// and limits 1 and 4 it answers 2024 and i advances by 4.
int lerInteiro(QStringView s, int& i, int minimo, int maximo)
{
    int n = 0, digitos = 0;
    while (i < s.size() && digito(s.at(i)) && digitos < maximo) {
        n = n * 10 + (s.at(i).unicode() - '0');
        ++i;
        ++digitos;
    }
    return digitos >= minimo ? n : -1;
}

// Consumes c only on a match, so a failed try leaves i where another alternative can be tested.
bool ler(QStringView s, int& i, char c)
{
    if (i < s.size() && s.at(i) == QLatin1Char(c)) {
        ++i;
        return true;
    }
    return false;
}

} // namespace

Palavra classificar(const QChar* s, int n)
{
    // Built once, on the first call, and then shared by later ones.
    static const Lexico lexico;
    // This test guards both the local buffer and the index into porTamanho; it must stay ahead of
    // them.
    if (n >= 24) return Palavra::Nenhuma;
    char maiusculas[24];
    for (int i = 0; i < n; ++i) {
        const ushort c = s[i].unicode();
        // The listed words are all ASCII, so one accented letter is enough to rule a match out.
        if (c >= 0x80) return Palavra::Nenhuma;
        maiusculas[i] = char((c >= 'a' && c <= 'z') ? c - 32 : c);
    }
    // Names in this bucket have exactly n characters, so comparing n bytes compares whole words:
    // "order" becomes ORDER and is looked for among the five-letter words.
    for (const auto& [texto, p] : lexico.porTamanho[n])
        if (std::memcmp(texto.data(), maiusculas, size_t(n)) == 0) return p;
    return Palavra::Nenhuma;
}

Tokens separar(const QString& sql)
{
    Tokens tokens;
    tokens.reserve(size_t(sql.size() / 3 + 8));
    const QChar* s = sql.constData();
    const int n = sql.size();
    int i = 0;
    // Remembers blanks and comments until the next token takes the flag into espacoAntes.
    bool espaco = false;
    while (i < n) {
        const QChar c = s[i];
        if (c.unicode() == ' ' || c.isSpace()) {
            espaco = true;
            ++i;
            continue;
        }
        // Both comment forms are tested before the operators, otherwise their characters would
        // come out as minus, divide and multiply. The newline that ends this form is left for the
        // blank test above.
        if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            while (i < n && s[i] != QLatin1Char('\n')) ++i;
            espaco = true;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            const int fim = sql.indexOf(QLatin1String("*/"), i + 2);
            if (fim < 0) falhar(QStringLiteral("Comentário sem fim na instrução SQL."));
            i = fim + 2;
            espaco = true;
            continue;
        }
        Token t;
        t.inicio = i;
        t.espacoAntes = espaco;
        espaco = false;
        if (inicioNome(c)) {
            int j = i + 1;
            while (j < n && parteNome(s[j])) ++j;
            t.tipo = TipoToken::Nome;
            t.palavra = classificar(s + i, j - i);
            i = j;
        } else if (digito(c) || (c == QLatin1Char('.') && i + 1 < n && digito(s[i + 1]))) {
            int j = i;
            while (j < n && digito(s[j])) ++j;
            if (j < n && s[j] == QLatin1Char('.')) {
                ++j;
                while (j < n && digito(s[j])) ++j;
            }
            // The exponent is taken only if a digit follows its optional sign. "1.5e-3" is one
            // number; for "12e" j stays on the e and the check below rejects it as a name glued to
            // a number.
            if (j < n && (s[j] == QLatin1Char('e') || s[j] == QLatin1Char('E'))) {
                int k = j + 1;
                if (k < n && (s[k] == QLatin1Char('+') || s[k] == QLatin1Char('-'))) ++k;
                if (k < n && digito(s[k])) {
                    j = k;
                    while (j < n && digito(s[j])) ++j;
                }
            }
            if (j < n && inicioNome(s[j])) falhar(QStringLiteral("Número mal formado na instrução SQL."));
            t.tipo = TipoToken::Numero;
            i = j;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            for (;;) {
                if (j >= n) falhar(QStringLiteral("Texto sem aspas de fechamento na instrução SQL."));
                // A quote followed by the same quote belongs to the text, and the other kind of
                // quote is an ordinary character. 'it''s' is therefore one token of 7 characters.
                if (s[j] == c) {
                    if (j + 1 < n && s[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            t.tipo = TipoToken::Texto;
            i = j + 1;
        } else if (c == QLatin1Char('[')) {
            // The first ] closes the name; there is no doubled form as there is for quotes.
            const int fim = sql.indexOf(QLatin1Char(']'), i + 1);
            if (fim < 0) falhar(QStringLiteral("Nome entre colchetes sem fechamento na instrução SQL."));
            t.tipo = TipoToken::NomeDelimitado;
            i = fim + 1;
        } else if (c == QLatin1Char('#')) {
            const int fim = sql.indexOf(QLatin1Char('#'), i + 1);
            if (fim < 0) falhar(QStringLiteral("Data sem # de fechamento na instrução SQL."));
            t.tipo = TipoToken::Data;
            i = fim + 1;
        } else if (c == QLatin1Char('?')) {
            t.tipo = TipoToken::Parametro;
            ++i;
        } else if (c == QLatin1Char('(')) {
            t.tipo = TipoToken::Abre;
            ++i;
        } else if (c == QLatin1Char(')')) {
            t.tipo = TipoToken::Fecha;
            ++i;
        } else if (c == QLatin1Char(',')) {
            t.tipo = TipoToken::Virgula;
            ++i;
        } else if (c == QLatin1Char('.')) {
            t.tipo = TipoToken::Ponto;
            ++i;
        } else if (c == QLatin1Char(';')) {
            t.tipo = TipoToken::PontoVirgula;
            ++i;
        } else {
            // At the end of the text d is a null character, which matches none of the pairs below.
            const QChar d = i + 1 < n ? s[i + 1] : QChar();
            t.tipo = TipoToken::Operador;
            // Pairs come before single characters, or "<=" would split in two. A lone ! or | is
            // missing from the single list and so is refused.
            if ((c == QLatin1Char('<') && (d == QLatin1Char('=') || d == QLatin1Char('>')))
                || (c == QLatin1Char('>') && d == QLatin1Char('=')) || (c == QLatin1Char('!') && d == QLatin1Char('='))
                || (c == QLatin1Char('|') && d == QLatin1Char('|'))) {
                i += 2;
            } else if (QStringLiteral("=<>+-*/%&").contains(c)) {
                ++i;
            } else {
                falhar(QStringLiteral("Caractere não reconhecido na instrução SQL: ") + c);
            }
        }
        // The length includes quotes, brackets or # marks. The value functions rely on this when
        // they skip one character and take tamanho - 2.
        t.tamanho = i - t.inicio;
        tokens.push_back(t);
    }
    return tokens;
}

QString valorTexto(const QString& sql, const Token& t)
{
    const QChar aspa = sql.at(t.inicio);
    const QStringView corpo = QStringView(sql).mid(t.inicio + 1, t.tamanho - 2);
    // separar ends a text at its first undoubled quote, so a quote found inside the body must be
    // one of a doubled pair.
    if (!corpo.contains(aspa)) return corpo.toString();
    QString v = corpo.toString();
    v.replace(QString(2, aspa), QString(aspa));
    return v;
}

QString valorTextoSemCopia(const QString& sql, const Token& t)
{
    const QChar aspa = sql.at(t.inicio);
    const QStringView corpo = QStringView(sql).mid(t.inicio + 1, t.tamanho - 2);
    // Removing doubled quotes changes the characters, so that case needs a string of its own.
    if (corpo.contains(aspa)) return valorTexto(sql, t);
    // fromRawData copies nothing: the result points into sql and must not outlive it or survive a
    // change to it.
    return QString::fromRawData(corpo.data(), corpo.size());
}

QString valorNome(const QString& sql, const Token& t)
{
    if (t.tipo == TipoToken::NomeDelimitado) return sql.mid(t.inicio + 1, t.tamanho - 2);
    return sql.mid(t.inicio, t.tamanho);
}

int escreverDataIso(const QString& sql, const Token& t, QChar* iso)
{
    // Read in place: a statement of dated rows reads one per row.
    const QStringView corpo = QStringView(sql).mid(t.inicio + 1, t.tamanho - 2).trimmed();
    // Throws on every call; the int return type just lets callers write it as a return statement.
    auto invalida = [&corpo]() -> int {
        throw ErroBD(TipoErro::Outro, QStringLiteral("Data inválida na instrução SQL: #") + corpo.toString() + QLatin1Char('#'));
    };
    // mm/dd/yyyy or yyyy-mm-dd, then an optional hh:mm[:ss].
    int i = 0, dia, mes, ano;
    const int primeiro = lerInteiro(corpo, i, 1, 4);
    if (primeiro < 0) return invalida();
    // The digits read and the separator together choose the order: one or two digits and / mean a
    // month, four digits and - mean a year. So #3/7/2024# is 7 March, written 2024-03-07.
    if (i <= 2 && ler(corpo, i, '/')) {
        mes = primeiro;
        dia = lerInteiro(corpo, i, 1, 2);
        if (dia < 0 || !ler(corpo, i, '/')) return invalida();
        const int inicioAno = i;
        ano = lerInteiro(corpo, i, 4, 4);
        if (ano < 0 || i - inicioAno != 4) return invalida();
    } else if (i == 4 && ler(corpo, i, '-')) {
        ano = primeiro;
        mes = lerInteiro(corpo, i, 1, 2);
        if (mes < 0 || !ler(corpo, i, '-')) return invalida();
        dia = lerInteiro(corpo, i, 1, 2);
        if (dia < 0) return invalida();
    } else {
        return invalida();
    }
    // The reads above check digit counts only; this rejects month 13 or 30 February before
    // anything is written to iso.
    if (!QDate::isValid(ano, mes, dia)) return invalida();
    auto escrever = [iso](int pos, int valor, int digitos) {
        // Fills from the right and pads with zeros: month 3 in two digits becomes 03.
        for (int k = digitos - 1; k >= 0; --k, valor /= 10) iso[pos + k] = QChar(ushort('0' + valor % 10));
    };
    escrever(0, ano, 4);
    iso[4] = iso[7] = QLatin1Char('-');
    escrever(5, mes, 2);
    escrever(8, dia, 2);
    int tamanho = 10;
    if (i < corpo.size()) {
        // Whatever follows the date must begin with a blank, so a fifth year digit fails here. The
        // body was trimmed, so a blank here also means a time must follow.
        if (!corpo.at(i).isSpace()) return invalida();
        while (i < corpo.size() && corpo.at(i).isSpace()) ++i;
        const int h = lerInteiro(corpo, i, 1, 2);
        if (h < 0 || !ler(corpo, i, ':')) return invalida();
        const int m = lerInteiro(corpo, i, 2, 2);
        int seg = 0;
        if (m < 0) return invalida();
        if (ler(corpo, i, ':')) {
            seg = lerInteiro(corpo, i, 2, 2);
            if (seg < 0) return invalida();
        }
        if (i != corpo.size()) return invalida();
        const QTime hora(h, m, seg);
        if (!hora.isValid()) return invalida();
        // Midnight is dropped, which gives a date with 0:00 the same text as the bare date.
        // #3/7/2024 8:05# gives 2024-03-07 08:05:00, and with 0:00 it gives the 10 characters
        // 2024-03-07.
        if (hora != QTime(0, 0)) {
            iso[10] = QLatin1Char(' ');
            escrever(11, h, 2);
            iso[13] = iso[16] = QLatin1Char(':');
            escrever(14, m, 2);
            escrever(17, seg, 2);
            tamanho = 19;
        }
    }
    return tamanho;
}

QString valorData(const QString& sql, const Token& t)
{
    QChar iso[kTamanhoDataIso];
    const int tamanho = escreverDataIso(sql, t, iso);
    return QString(iso, tamanho);
}

bool eh(const QString& sql, const Token& t, const char* palavra)
{
    // A bracketed name does not match a keyword, even when it is spelled like one.
    if (t.tipo != TipoToken::Nome) return false;
    const int n = static_cast<int>(qstrlen(palavra));
    if (t.tamanho != n) return false;
    const QChar* s = sql.constData() + t.inicio;
    for (int i = 0; i < n; ++i) {
        const ushort c = s[i].unicode();
        // Both sides are folded by hand for a to z only, so accented letters have to be identical
        // and the result does not depend on the locale.
        const ushort p = static_cast<uchar>(palavra[i]);
        const ushort cm = (c >= 'a' && c <= 'z') ? c - 32 : c;
        const ushort pm = (p >= 'a' && p <= 'z') ? p - 32 : p;
        if (cm != pm) return false;
    }
    return true;
}

} // namespace db::acesso
