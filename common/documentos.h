#pragma once
// Check digits of the federal tax numbers (CPF, CNPJ) and of the state registrations.
#include <QString>

// 11 characters: CPF; 14: CNPJ; any other length is invalid. Digits only:
// a character that is not a digit counts as 0.
bool gfValidarCpfCnpj(const QString& psNumero);

// psUF: the state's two letters; "ISENTO" is valid for any state. Separators are
// ignored (only digits and the letter P of São Paulo's rural producers count).
bool gfValidarInscricaoEstadual(const QString& psUF, const QString& psInscricao);
