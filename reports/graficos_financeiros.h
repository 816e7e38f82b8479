#pragma once
// The figures of the two management charts: the daily running balance of the cash flow (the
// in/out cash flow, through its work table) and the monthly totals of sales and services. The
// screens draw them; nothing here knows how.
#include "common/gravacao.h"
#include "reports/fluxo_caixa.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

namespace relatorios {

// One date with movement, as the in/out work row holds it.
struct PontoFluxoCaixa {
    QDate data;
    double entradas = 0;
    double saidas = 0;
    double saldo = 0; // running balance at the end of the date
};

struct GraficoFluxoCaixa {
    comum::Resultado resultado;
    double saldoInicial = 0;
    double saldoFinal = 0;
    QList<PontoFluxoCaixa> pontos; // in the work table's key order
};

// "Fluxo de Caixa Finaneiro (<start> à <end>)".
QString gfTituloGraficoFluxoCaixa(const FiltroFluxoCaixa& pFiltro);

// Fills this workstation's RelatorioFuxoCaixaEntradas rows as the in/out cash flow does, reads
// them back in key order and leaves none behind.
GraficoFluxoCaixa gfMontarGraficoFluxoCaixa(const FiltroFluxoCaixa& pFiltro, qint16 piPermissao);

// cboTipoGrafico's item data.
enum class AnaliseGerencial { Vendas = 1, Servicos = 2, VendasServicos = 3 };

struct FiltroAnaliseGerencial {
    AnaliseGerencial analise = AnaliseGerencial::Vendas;
    QDate inicio; // the first day of the start month
    QDate fim;    // the last day of the end month
    bool todasUnidades = false;
};

// One month with transactions.
struct MesAnaliseGerencial {
    QString mes; // "mm/yyyy"
    double vendas = 0;
    double servicos = 0;
};

// The months of the period that have transactions, in date order. The progress is told
// (done, total) after each date read.
QList<MesAnaliseGerencial> gfLerAnaliseGerencial(const FiltroAnaliseGerencial& pFiltro,
                                                 const std::function<void(int, int)>& pfProgresso = {});

// cboTipoGrafico's text of the analysis, its trailing blank included.
QString gfTextoAnaliseGerencial(AnaliseGerencial peAnalise);
// "Análise Gerêncial de <analysis>(<start month> à <end month>)", and " - Todas as Unidades
// Operacionais" for every unit.
QString gfTituloAnaliseGerencial(const FiltroAnaliseGerencial& pFiltro);
// The value axis' title.
QString gfEixoAnaliseGerencial(AnaliseGerencial peAnalise);

} // namespace relatorios
