#pragma once
// Readers that turn database values, which may be Null, into program values.
#include "platform/db/valor.h"

#include <QString>
#include <QVariant>

// Null gives an empty text; anything else comes back unchanged, with its own type.
QVariant gfTratarNuloTexto(const QVariant& pvValor);
QVariant gfTratarNuloTexto(const db::Valor& pvValor);

// Null gives 0; anything else as a double. A text is read in Brazilian notation
// (1.234,56); a text that is not a number throws std::invalid_argument.
double gfTratarNuloNumero(const QVariant& pvValor);
double gfTratarNuloNumero(const db::Valor& pvValor);

// Null gives 0; anything else is written as text (Brazilian notation), its
// leading number read (a decimal comma ends it) and rounded to 32 bits.
// A value outside the 32-bit range throws std::out_of_range.
int gfTratarNuloInteiro(const QVariant& pvValor);
int gfTratarNuloInteiro(const db::Valor& pvValor);

// A value as the screens write it: numbers with a decimal comma and up to 15
// significant digits, dates dd/mm/yyyy, Null as an empty text.
QString gfTextoValor(const QVariant& pvValor);

// Whether the value holds a number by its type (a text holding digits does not).
bool gfValorNumerico(const QVariant& pvValor);

// Reads a number written in Brazilian notation: points group thousands and are
// ignored, a comma separates the decimals. False when the text is no number.
bool gfLerNumeroBrasil(const QString& psTexto, double* pdValor);
