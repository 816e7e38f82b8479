#pragma once
#include "platform/db/valor.h"

#include <QDateTime>
#include <QString>

namespace report {

// Display patterns as the system writes them ("###,###,##0.00", "0####",
// "dd/MM/yyyy", "hh:mm", "Currency", ...), always in Brazilian notation
// (thousands ".", decimals ",") whatever the machine's locale. Amounts are
// rounded half away from zero on their 15-significant-digit decimal form.

// A field value: numbers by a number pattern, dates by a date pattern, text as
// it stands (a numeric text takes a number pattern; an ISO date text a date
// pattern). Null gives an empty text. An empty pattern gives the value's plain
// form (dates as dd/MM/yyyy).
QString formatarValor(const db::Valor& valor, const QString& formato);
QString formatarNumero(double valor, const QString& formato);
QString formatarDataHora(const QDateTime& momento, const QString& formato);

// True when the pattern is a date or time pattern.
bool ehFormatoData(const QString& formato);

} // namespace report
