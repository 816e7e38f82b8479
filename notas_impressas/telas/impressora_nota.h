#pragma once
// Hands a run's print plan to the coordinate printer: one page per invoice, the paper of the
// unit, each text at its position in its font.
#include "notas_impressas/impressao_nota.h"

namespace report {
class Impressora;
}

namespace notas {

// Ends the job even when the plan has no page (the empty job of a run without selection).
void imprimirPlanoNota(const PlanoImpressaoNota& pPlano, report::Impressora& poImpressora);

} // namespace notas
