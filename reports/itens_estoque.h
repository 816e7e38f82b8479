#pragma once
// Two product reports: the stock-item list (the register's code, description, unit, NCM and
// sale price, for all products, one sub-group or one cost centre, in a chosen order; work rows
// of RelatorioProduto) and the ranking of the products by the value or quantity of their exits
// in a period in the current operating unit (read straight from the transactions).
#include "common/gravacao.h"
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

namespace relatorios {

// The order options of frmRelIE.
enum class OrdemItensEstoque { Alfabetica, Referencia, ValorVenda, NCM };

struct FiltroItensEstoque {
    OrdemItensEstoque ordem = OrdemItensEstoque::Alfabetica;
    long subGrupoId = 0;
    long centroCustoId = 0; // 0: every cost centre
};

struct ItensEstoque {
    comum::Resultado resultado;
    report::Dados dados;
    QString filtro; // "Filtro: " and the group phrase
};
ItensEstoque msImprimirItensEstoque(const FiltroItensEstoque& pFiltro, qint16 piPermissao,
                                    const std::function<void(int, int)>& pProgresso = {});
std::unique_ptr<report::Relatorio> gfCriarRptIE();

// optTipo of frmRelRI.
enum class TipoRanking { Valor = 0, Quantidade = 1 };
struct FiltroRanking {
    TipoRanking tipo = TipoRanking::Valor;
    QString textoInicial; // dd/mm/yyyy as typed
    QString textoFinal;
};
QString gfFiltroRanking(const FiltroRanking& pFiltro);
// Codigo, Descricao, QuantidadeTotal, ValorTotal per product with exits in the period.
report::Dados gfLerRanking(const FiltroRanking& pFiltro);
std::unique_ptr<report::Relatorio> gfCriarRptRankI();

} // namespace relatorios
