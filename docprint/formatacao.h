#pragma once
// The formatting routines of the DANFE derivations.
#include "docprint/numeros.h"

#include <QString>

namespace lumidoc {

// An amount of the XML; empty text gives 0. Text that is not a number stops
// the call (ErroLumidoc) with "Falha na conversão para valor currency." and the
// field: an amount the DANFE cannot read is never printed as another one.
Moeda StrToCurrChecked(const QString& campo, const QString& texto);

// "01310200" -> "01310-200"; empty stays empty.
QString FormatCep(const QString& texto);
// By length: 7-8 "3285-1234"; 9-11 "(11) 3285-1234"; 12 a hyphen before the last five.
QString FormatPhone(const QString& texto);
// Digits of a CPF (11) or CNPJ (14) punctuated when their check digits verify;
// any other text unchanged.
QString FormatCpfCnpj(const QString& texto);
// The two check digits appended to a 9-digit CPF or 12-digit CNPJ base.
QString AppendCpfCnpjCheckDigits(const QString& base);
// The modulus-11 check digit of a digit string (weights 2 to 9 from the right);
// "X" when a character is not a digit.
QString AppendMod11Digit(const QString& texto);
// "yyyy-mm-dd..." -> "dd/mm/yyyy"; empty gives empty; anything else unchanged.
QString FormatXmlDateTime(const QString& texto);

// Picture width of a JPEG file from its frame header, or 0.
int ReadJpegWidth(const QString& arquivo);

} // namespace lumidoc
