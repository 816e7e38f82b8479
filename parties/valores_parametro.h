#pragma once
// Bound values of the party statements: blank text, id 0 and an invalid date go as Null.
#include "common/globais.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace pessoas {

inline QVariant textoOuNulo(const QString& s)
{
    const QString t = s.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

inline QVariant idOuNulo(long id) { return id == 0 ? QVariant() : QVariant(qlonglong(id)); }

inline QVariant dataOuNulo(const QDate& d) { return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant(); }

inline QVariant dataTrabalho() { return QVariant(gdtDataTrabalho.toString(Qt::ISODate)); }

} // namespace pessoas
