#pragma once
// Turns a query or data statement of the desktop dialect into SQLite's, with its
// literals moved into bound values: statements that differ only in their values share
// one text, so the engine prepares each shape once.
#include "platform/db/acesso_lexico.h"

#include <QString>
#include <QVariantList>
#include <vector>

namespace db::acesso {

struct DmlTraduzida {
    QString sql;          // SQLite text; one ? per entry of valores
    QVariantList valores; // the statement's literals and the caller's parameters, in order;
                          // texts may share the statement's characters: use them while it lives
};

// What the dialect writes and SQLite reads differently:
//  #mm/dd/yyyy# dates become ISO text; [name] becomes "name"; "text" is a text literal;
//  TRUE/FALSE become 1/0; a & b becomes tv_concat(a, b) (Null counts as empty text);
//  Mod becomes %; SELECT TOP n becomes LIMIT n; DELETE * FROM / DELETE t.* FROM lose the *;
//  Left(), Right() become tv_left(), tv_right().
// Literals stay in the text inside ORDER BY and GROUP BY, where a number names a column.
// The numbers 0 and 1 always stay in the text, where the query planner reads them.
// Constructs whose meaning SQLite would silently change (Format, Now, Date, Time, a +
// beside a text literal, TOP with PERCENT or in a UNION) throw ErroBD (Outro).
DmlTraduzida traduzirDml(const QString& sql, const Tokens& tokens, const QVariantList& parametros);

// The shape of a statement read in one pass: the text with its literals as ? (blanks
// collapsed), then a NUL and one letter per literal for its kind (n number, t text,
// d date, p parameter), and their values, as traduzirDml would bind them. Two
// statements of one shape translate alike and pass or fail the same checks, so the
// engine translates a shape once; where a shape's
// translation binds other values than these, the engine does not reuse it. False when
// the statement holds something only the full reader handles (comments, malformed
// literals); nothing is thrown for those here.
// One literal of a shape as it is bound. Texts point into the statement or into the
// shape's own room (dates, texts with doubled quotes): use them while both live.
struct LiteralForma {
    enum class Tipo : quint8 { Inteiro,
                               Real,
                               Texto,
                               Parametro };
    Tipo tipo = Tipo::Inteiro;
    qint64 inteiro = 0;
    double real = 0;
    QStringView texto;
    const QVariant* parametro = nullptr; // one of the caller's
};
struct FormaDml {
    QString texto;
    std::vector<LiteralForma> literais;
    QString espaco;
    // The literals as traduzirDml gives them.
    QVariantList valores() const;
};
bool lerForma(const QString& sql, const QVariantList& parametros, FormaDml& forma);

} // namespace db::acesso
