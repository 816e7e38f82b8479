#pragma once
// The print runs of the financial report screens after their checks and the confirmation.
#include "reports/baixas_relatorio.h"
#include "reports/demonstracao_resultado.h"
#include "reports/fluxo_caixa.h"
#include "reports/lancamentos_relatorio.h"

#include <optional>

namespace relatorios {

// Fills the layout's work rows, shows its report and answers the final balance; nothing
// (and no report) when the rows could not be written.
std::optional<double> gfImprimirFluxoCaixa(const FiltroFluxoCaixa& pFiltro, ModeloFluxoCaixa peModelo,
                                           qint16 piPermissao, const QString& psTag);

// The receivables and payables listing: its rows, then rptLanc (portrait).
void gfImprimirLancamentos(const FiltroLancamentos& pFiltro, const TextosLancamentos& ptTextos, const QString& psTag);

// The settlements listing: its rows, then rptBLanc (portrait).
void gfImprimirBaixas(const FiltroBaixas& pFiltro, const TextosLancamentos& ptTextos, const QString& psTag);

// The result statement: its rows (with the stock progress in the status bar), then rptResul.
void gfImprimirDemonstracao(const FiltroDemonstracao& pFiltro, qint16 piPermissao, const QString& psTag);

} // namespace relatorios
