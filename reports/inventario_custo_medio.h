#pragma once
// Inventory at average cost (frmRelIC): for every product (optionally one sub-group, optionally
// only stock-controlled ones) the last entry up to a date and the plain average of its entries
// in a window of dates, all in the current operating unit. Work table RelatorioCustoMedio.
#include "common/gravacao.h"
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <QDate>
#include <QString>
#include <memory>

namespace relatorios {

struct FiltroCustoMedio {
    long subGrupoId = 0; // 0: every sub-group
    bool somenteControlados = false;
    QString textoInicial; // "Entrada dos Itens de Estoque a partir de", dd/mm/yyyy
    QString textoFinal;   // "Apuração do Estoque na data de "
};

struct InventarioCustoMedio {
    comum::Resultado resultado;
    report::Dados dados; // the work rows of the run, by description
    QString filtro;      // lblFormula
};

// Fills the workstation's rows, reads them by Descricao and removes them again.
InventarioCustoMedio msImprimirCustoMedio(const FiltroCustoMedio& pFiltro, qint16 piPermissao);

// lblFormulaA: "Data Base: Entrada de Itens: <start>  e  Estoque: <end>".
QString gfDataBaseCustoMedio(const FiltroCustoMedio& pFiltro);

// The design rptProCM.
std::unique_ptr<report::Relatorio> gfCriarRptProCM();

} // namespace relatorios
