#pragma once
// The cost of the goods sold per product over a period: the stock value at the start and at
// the end, purchases and sales of the period, the cost (opening stock + purchases - closing
// stock) and the result (sales - cost). Every figure is the current operating unit's: its
// stock, its purchases and sales, and the purchase prices the stock is valued at.
#include "common/gravacao.h"
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

namespace relatorios {

// optConsiderar's index.
enum class BaseCustoVendas { MaiorAquisicao = 0, ValorMedio = 1, ValorVenda = 2 };
QString gfLegendaBaseCustoVendas(BaseCustoVendas peBase);

struct FiltroCustoVendas {
    bool somenteExibidos = true; // chkExibir
    BaseCustoVendas base = BaseCustoVendas::ValorVenda;
    QDate inicio;
    QDate fim;
    long subGrupoId = 0;
};

QString gfFiltroCustoVendas(const FiltroCustoVendas& pFiltro);

// The unit value of the basis: the highest or the average of ValorUnitario + ValorIPI over the
// product's purchase lines of the period, or its sale price; 0 when nothing is found.
double gfPegarValorUnitario(long plProdutoId, const FiltroCustoVendas& pFiltro);

struct LinhaCustoVendas {
    long produtoId = 0;
    QString referencia;
    QString descricao;
    double estoqueInicial = 0;
    double compras = 0;
    double estoqueFinal = 0;
    double custo = 0;
    double venda = 0;
    double resultado = 0;
};
// The figures of one product, unrounded but for purchases and sales (cents).
LinhaCustoVendas gfCalcularCustoVendas(long plProdutoId, const FiltroCustoVendas& pFiltro);

struct CustoVendas {
    comum::Resultado resultado;
    report::Dados dados; // the work rows in product order
};
// The work rows of RelatorioAnaliseCMV; pProgresso(feitos, total) after each product.
CustoVendas msImprimirCustoVendas(const FiltroCustoVendas& pFiltro, qint16 piPermissao,
                                  const std::function<void(int, int)>& pProgresso = {});

std::unique_ptr<report::Relatorio> gfCriarRptACust();

} // namespace relatorios
