#pragma once
// The print runs of the stock and management report screens after their checks and the
// confirmation: the work rows, the design's labels and the preview.
#include "reports/analise_trimestral.h"
#include "reports/composicao_relatorio.h"
#include "reports/inventario_custo_medio.h"
#include "reports/inventario_relatorio.h"
#include "reports/margem_lucro.h"
#include "reports/producao_anual.h"

#include <optional>

namespace relatorios {

void gfImprimirCustoMedio(const FiltroCustoMedio& pFiltro, qint16 piPermissao, const QString& psTag);
// Answers the run when its rows were built (the export writes them), nothing otherwise.
std::optional<Inventario> gfMontarInventario(const FiltroInventario& pFiltro, qint16 piPermissao);
void gfImprimirInventario(const FiltroInventario& pFiltro, qint16 piPermissao, const QString& psTag);
void gfImprimirMargemLucro(const FiltroMargemLucro& pFiltro, qint16 piPermissao, const QString& psTag);
void gfImprimirProducaoAnual(const FiltroProducaoAnual& pFiltro, qint16 piPermissao, const QString& psTag);
void gfImprimirAnaliseTrimestral(const FiltroAnaliseTrimestral& pFiltro, qint16 piPermissao, const QString& psTag,
                                 const std::function<void(int, int)>& pfProgresso = {});
void gfImprimirComposicao(const FiltroComposicao& pFiltro, qint16 piPermissao, const QString& psTag,
                          const std::function<void(const QString&)>& pfProgresso);

} // namespace relatorios
