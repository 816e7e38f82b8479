#pragma once
// The chart-of-accounts report: groups, their sub-groups and accounts in
// depth-first order, one work row of RelatorioPlanoConta per printed line.
#include "common/gravacao.h"
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <QString>
#include <memory>

// "Filtro: " and the sides printed.
QString gfFiltroPlanoContas(bool pbReceitas, bool pbDespesas);

// Replaces this workstation's rows of RelatorioPlanoConta with the chart of the
// chosen sides (groups of SensoID 1 and/or 2), in one transaction.
comum::Resultado gfMontarLinhasPlanoContas(bool pbReceitas, bool pbDespesas, qint16 piPermissao);

// This workstation's rows of the work table, in the printed order.
report::Dados gfLerLinhasPlanoContas();

// The design rptPlano.
std::unique_ptr<report::Relatorio> gfCriarRptPlano();
