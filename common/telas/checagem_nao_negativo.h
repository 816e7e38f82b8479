#pragma once
// The screens' check of a numeric field that cannot be below zero, run after
// gfConsistirCampoNumerico: that check accepts a leading minus, which other fields need.
#include "common/nao_negativos.h"
#include "common/telas/checagens.h"
#include "platform/ui/grade.h"

inline bool gfConsistirCampoNaoNegativo(QWidget* poCampo, QWidget* poRotulo, int piNivel)
{
    if (ui::Grade::numeroDoTexto(gfTextoControle(poCampo)) >= 0) {
        gfMarcarCampoCorreto(poRotulo);
        return true;
    }
    return gfMarcarFalhaCampo(poCampo, poRotulo, piNivel, comum::textoCampoNegativo(gfLegendaRotulo(poRotulo)), true);
}
