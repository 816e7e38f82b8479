#pragma once
// The printed contract of work group "Objetos": the front (rptContr), a one-page term with the
// company, the client, the contracted services, working hours, conditions, the monthly amount
// in words and signatures; and the back (rptContrV), the contract's objects with their
// characteristics. Both read the contract's rows only; nothing is written.
#include "contracts/contrato.h"
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <memory>

namespace contratos {

// "O valor total do presente instrumento corresponde ao montante de R$ ..." with the due-day rule.
QString gfFraseTotalContrato(double pdValorMensal, bool pbCorrido, const QDate& pdtPrimeiraParcela);

// The contract as the screen holds it: the loaded record with the names of the combos, the
// hours, control number and conditions of the clauses tab.
struct ImpressaoContrato {
    report::Dados dados;
    QString imagemLogo; // the logo's path, empty when none
};
// rptContr over the contract's objects joined with their services, every label set.
ImpressaoContrato msImprimirContrato(const Contrato& pContrato, report::Relatorio& poRelatorio);
// rptContrV over the contract's objects with the names of their types' characteristics.
ImpressaoContrato msImprimirVerso(const Contrato& pContrato, report::Relatorio& poRelatorio);

std::unique_ptr<report::Relatorio> gfCriarRptContr();
std::unique_ptr<report::Relatorio> gfCriarRptContrV();

} // namespace contratos
