#pragma once
// Bound values of the register statements: texts trimmed and blank as Null,
// amounts with two decimals, absent ids as Null.
#include "common/formatacao.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace transacoes {

inline QVariant textoOuNulo(const QString& s)
{
    const QString t = s.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

inline QVariant idOuNulo(const std::optional<long>& id) { return id ? QVariant(qlonglong(*id)) : QVariant(); }

// A party as written: the company's units (7 and ids below -1) and the final consumer (-1)
// are parties like any other; only 0 means none.
inline QVariant pessoaOuNulo(long id) { return id == 0 ? QVariant() : QVariant(qlonglong(id)); }

inline QVariant valor2(double v) { return QVariant(gfArredondar(v, 2)); }

inline QVariant sinal(bool b) { return QVariant(b ? 1 : 0); }

} // namespace transacoes
