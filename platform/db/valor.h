#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {

// A field value that knows Null. Conversions of Null are the caller's choice:
// the Null readers of the common library decide what Null becomes.
class Valor {
public:
    Valor() = default;
    explicit Valor(QVariant v) : v_(std::move(v)) {}

    bool isNull() const { return v_.isNull() || !v_.isValid(); }
    const QVariant& variant() const { return v_; }

    QString toString() const;  // Null gives an empty text
    double toDouble() const;   // Null or text that is no number gives 0
    qint64 toLongLong() const; // Null gives 0; fractions are truncated
    int toInt() const { return static_cast<int>(toLongLong()); }
    bool toBool() const;  // non-zero numbers, "true"/"-1"/"1" texts
    QDate toDate() const; // ISO text or a date value; invalid when Null
    QDateTime toDateTime() const;

private:
    QVariant v_;
};

} // namespace db
