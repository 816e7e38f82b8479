/*
 * Reads a database value held in a QVariant as text, number, yes/no or date without reporting
 * failure. Each getter deals with Null first, then with types it can take directly, and only then
 * converts or parses. What cannot be read as asked comes back as zero, false or an invalid date,
 * so a caller who must tell that from a real zero has to test isNull or the date itself.
 */
#include "platform/db/valor.h"

namespace db {

namespace {

// A column read as a number is almost always one already: read it in place, not through
// QVariant's conversion registry (several hundred instructions a value).
template <class T>
const T& em(const QVariant& v)
{
    // The cast is unchecked: T must be exactly the stored type, so each caller tests typeId first.
    // The reference lasts only as long as v stays unchanged.
    return *static_cast<const T*>(v.constData());
}

} // namespace

QString Valor::toString() const { return isNull() ? QString() : v_.toString(); }

double Valor::toDouble() const
{
    if (isNull()) return 0;
    switch (v_.typeId()) {
    case QMetaType::Double: return em<double>(v_);
    // Beyond 2^53 a double cannot hold every integer, so large values may be rounded here.
    case QMetaType::LongLong: return double(em<qlonglong>(v_));
    case QMetaType::Int: return double(em<int>(v_));
    default: break;
    }
    bool ok = false;
    const double d = v_.toDouble(&ok);
    return ok ? d : 0;
}

qint64 Valor::toLongLong() const
{
    if (isNull()) return 0;
    // Read without passing through double, which keeps all 64 bits.
    if (v_.typeId() == QMetaType::LongLong) return em<qlonglong>(v_);
    if (v_.typeId() == QMetaType::Int) return em<int>(v_);
    bool ok = false;
    const qint64 n = v_.toLongLong(&ok);
    if (ok) return n;
    // Reached by text such as "12.7", which is no integer: it is read as 12.7 and cut to 12. Text
    // that is no number gives 0.
    return static_cast<qint64>(toDouble());
}

bool Valor::toBool() const
{
    if (isNull()) return false;
    switch (v_.typeId()) {
    case QMetaType::LongLong: return em<qlonglong>(v_) != 0;
    case QMetaType::Int: return em<int>(v_) != 0;
    case QMetaType::Double: return em<double>(v_) != 0; // NaN included, as its conversion gives
    case QMetaType::Bool: return em<bool>(v_);
    default: break;
    }
    // Text is true as "true" or "verdadeiro", in any case and with outer spaces, or as a number
    // other than zero: "2" is true, "0" and "abc" are false.
    if (v_.typeId() == QMetaType::QString) {
        const QString s = v_.toString().trimmed().toLower();
        if (s == QLatin1String("true") || s == QLatin1String("verdadeiro")) return true;
        bool ok = false;
        const double d = s.toDouble(&ok);
        return ok && d != 0;
    }
    return toDouble() != 0 || v_.toBool();
}

QDate Valor::toDate() const
{
    if (isNull()) return {};
    if (v_.typeId() == QMetaType::QDate) return v_.toDate();
    if (v_.typeId() == QMetaType::QDateTime) return v_.toDateTime().date();
    const QString s = v_.toString();
    // Ten characters hold the date part, so "2026-12-15 08:30:00" gives its day. Any other form
    // gives an invalid date.
    QDate d = QDate::fromString(s.left(10), Qt::ISODate);
    return d;
}

QDateTime Valor::toDateTime() const
{
    if (isNull()) return {};
    if (v_.typeId() == QMetaType::QDateTime) return v_.toDateTime();
    if (v_.typeId() == QMetaType::QDate) return QDateTime(v_.toDate(), QTime(0, 0));
    const QString s = v_.toString().trimmed();
    // Ten characters leave no room for a time, so the text is read as a date at midnight.
    if (s.size() <= 10) {
        const QDate d = QDate::fromString(s, Qt::ISODate);
        return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
    }
    // Cutting at 19 drops fractions of a second. A text with T between date and time does not
    // match this form and goes to the ISO reader below, uncut.
    QDateTime dt = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid()) dt = QDateTime::fromString(s, Qt::ISODate);
    return dt;
}

} // namespace db
