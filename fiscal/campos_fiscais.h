#pragma once
// Field formats the fiscal files share: fixed-width numeric and text fields of the
// Sintegra file and the service-invoice batch, and the decimal-comma amounts of the
// São Paulo state sales files.
#include <QString>

namespace fiscal {

// Digits of the text, right-aligned and zero-filled to the width; a longer number keeps
// its last digits, as the fixed-width layouts take them. No digits give zeros.
QString campoNumerico(const QString& psTexto, int piLargura);
QString campoNumerico(qint64 plNumero, int piLargura);
// The value rounded to piCasas decimals and written as digits only, zero-filled to the
// width. Numeric fields carry no sign: a negative value is written as zero.
QString campoValor(double pdValor, int piLargura, int piCasas = 2);
// The same field written over the piLargura characters at pDestino (a record being laid out).
void escreverValor(QChar* pDestino, double pdValor, int piLargura, int piCasas = 2);
// Left-aligned, blank-filled, cut at the width.
QString campoTexto(const QString& psTexto, int piLargura);
// The text with its accents dropped ("São Paulo" gives "Sao Paulo"), for files read as ASCII.
QString semAcentos(const QString& psTexto);

// Amount with the decimal comma and no grouping ("1234,50"; "0,00"), rounded.
QString valorVirgula(double pdValor, int piCasas = 2);

// An invoice or RPS number with as many digits as the configured invoice-number mask has zeros.
QString numeroNoFormatoNota(long plNumero);

} // namespace fiscal
