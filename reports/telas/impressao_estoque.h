#pragma once
// The print runs of the stock, management and price report screens after their checks and the
// confirmation: the work rows or the query, the design's labels and the preview.
#include "reports/analise_trimestral.h"
#include "reports/auditoria_estoque.h"
#include "reports/composicao_relatorio.h"
#include "reports/custo_vendas.h"
#include "reports/etiquetas.h"
#include "reports/inventario_custo_medio.h"
#include "reports/inventario_relatorio.h"
#include "reports/itens_estoque.h"
#include "reports/lotes_series.h"
#include "reports/margem_lucro.h"
#include "reports/producao_anual.h"
#include "reports/tabela_precos_relatorio.h"

#include <functional>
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

using ProgressoImpressao = std::function<void(int feitos, int total)>;

// The stock audit's report over the rows of a finished run.
void gfImprimirAuditoria(const AuditoriaEstoque& pAuditoria, const FiltroAuditoriaEstoque& pFiltro,
                         const QString& psCodigo, const QString& psDescricao, const QString& psEstoqueInicial,
                         const QString& psTag);
void gfImprimirLotes(const FiltroLotes& pFiltro, const QString& psTag);
void gfImprimirInventarioSerie(const FiltroInventarioSerie& pFiltro, const QString& psTag);
void gfImprimirCustoVendas(const FiltroCustoVendas& pFiltro, qint16 piPermissao, const QString& psTag,
                           const ProgressoImpressao& pProgresso = {});
void gfImprimirTabelaPrecos(const FiltroTabelaPrecos& pFiltro, qint16 piPermissao, const QString& psTitulo,
                            const ProgressoImpressao& pProgresso = {});
void gfImprimirItensEstoque(const FiltroItensEstoque& pFiltro, qint16 piPermissao, const QString& psTag,
                            const ProgressoImpressao& pProgresso = {});
void gfImprimirRanking(const FiltroRanking& pFiltro, const QString& psTag);
// The labels through the report engine, one per copy.
void gfImprimirEtiquetas(const DadosEtiqueta& pDados, int piQuantidade, const QString& psTag);

} // namespace relatorios
