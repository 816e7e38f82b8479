#pragma once
// The item-requisitions report: each requisition item of a period, optionally of
// one cost centre, with the quantity taken from stock. Read straight from the
// business tables; nothing is written.
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <QString>
#include <memory>

struct FiltroRequisicoes {
    QString textoInicial; // the dates as typed (dd/mm/yyyy)
    QString textoFinal;
    long centroCustoID = 0; // 0: every cost centre
};

QString gfFiltroRequisicoes(const FiltroRequisicoes& pFiltro);
// Columns DataEvento, RequisicaoID, Nome, Descricao, Quantidade (taken out: positive).
report::Dados gfLerRequisicoes(const FiltroRequisicoes& pFiltro);
// The design rptRItem (landscape).
std::unique_ptr<report::Relatorio> gfCriarRptRItem();
