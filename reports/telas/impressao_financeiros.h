#pragma once
// The print runs of the financial report screens after their checks and the confirmation.
#include "reports/fluxo_caixa.h"

#include <optional>

namespace relatorios {

// Fills the layout's work rows, shows its report and answers the final balance; nothing
// (and no report) when the rows could not be written.
std::optional<double> gfImprimirFluxoCaixa(const FiltroFluxoCaixa& pFiltro, ModeloFluxoCaixa peModelo,
                                           qint16 piPermissao, const QString& psTag);

} // namespace relatorios
