#pragma once
// The print runs of the report screens after their checks and the confirmation.
#include "reports/ocorrencias.h"
#include "reports/plano_contas.h"
#include "reports/requisicoes.h"

// The whole print run after the checks and the confirmation.
void gfImprimirOcorrencias(const FiltroOcorrencias& pFiltro, const QString& psTag);

void gfImprimirRequisicoes(const FiltroRequisicoes& pFiltro, const QString& psTag);

// Fills the work table and shows the report (the whole print run).
void gfImprimirPlanoContas(bool pbReceitas, bool pbDespesas, qint16 piPermissao, const QString& psTag);
