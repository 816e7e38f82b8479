#pragma once
// Quantities and values that cannot be below zero (a quantity used, allotted or requested, a unit
// price): the routine that writes the row refuses them, naming the field, so no caller can store
// one; the screens check the same before they ask.
#include "common/gravacao.h"

namespace comum {

inline QString textoCampoNegativo(const QString& psRotulo)
{
    return QStringLiteral("O campo \"") + psRotulo + QStringLiteral("\" não pode ser negativo.");
}

// Success for zero and above; otherwise the refusal with the control the value came from.
inline Resultado recusarNegativo(double pdValor, const QString& psRotulo, const QString& psCampo)
{
    if (pdValor >= 0) return Resultado::sucesso();
    Resultado r = Resultado::falha(textoCampoNegativo(psRotulo), psCampo);
    r.caixa = Caixa::Aviso;
    return r;
}

} // namespace comum
