#pragma once
// Stored values turned into the texts the NF-e XML carries.
#include "platform/db/valor.h"

#include <QString>

// The XML number text: 2, 3, 4 or 10 decimals, rounded half away from zero, a point
// as decimal separator, no grouping; Null counts as 0. Any other count of decimals
// leaves the value unrounded, in its plain form with a point.
QString mfFormatarDecimalXML(double pdValor, int piCasas);
QString mfFormatarDecimalXML(const db::Valor& pvValor, int piCasas);

// Filled on the left with the character up to the width, or the last width characters.
QString mfCompletarEsquerda(int piTamanho, const QString& psTexto, QChar pcCaractere);

// The text without "." and "-".
QString mfRetirarPontoTraco(const QString& psTexto);

// A whole number zero-filled on the left to piDigitos digits (the masks "0#####"
// and "0########"); a longer number is written in full.
QString gfCompletarZeros(qint64 plNumero, int piDigitos);
