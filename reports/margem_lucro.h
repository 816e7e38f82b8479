#pragma once
// Profit margin by product (frmRelML): the average unit value of the period's purchase lines
// against that of its sale lines in the current operating unit, the difference and its share of
// the sale average, beside the quantities bought and sold. Work table RelatorioMargemLucro.
#include "common/gravacao.h"
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <QString>
#include <memory>

namespace relatorios {

struct FiltroMargemLucro {
    QString textoInicial; // dd/mm/yyyy as typed; both days count
    QString textoFinal;
    bool somenteControlados = false;
};

struct MargemLucro {
    comum::Resultado resultado;
    report::Dados dados; // the work rows in product-description order
    QString filtro;
};

// The unit average of a direction is the value of its lines over the quantity they carry
// (Σ ValorUnitario × Quantidade / Σ Quantidade), not the mean of the line totals, which grows
// with the size of each line.
MargemLucro msImprimirMargemLucro(const FiltroMargemLucro& pFiltro, qint16 piPermissao);

// The design rptMarLu.
std::unique_ptr<report::Relatorio> gfCriarRptMarLu();

} // namespace relatorios
