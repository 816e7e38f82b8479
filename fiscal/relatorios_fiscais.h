#pragma once
// The fiscal reports: the monthly tax summary (rptDemFiscal, its figures in the page
// header), the FCI register of a form (rptFCI) and the production and stock register
// book (rptContrProd, one group per product).
#include "fiscal/demonstrativo_mensal.h"
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <memory>

namespace fiscal {

// "###,###,##0.00" with "." for thousands and "," for decimals.
QString gfFormatarValorFiscal(double pdValor);

// The summary's design with its figures and header texts set; one data row prints it once.
std::unique_ptr<report::Relatorio> gfCriarRptDemFiscal(const DemonstrativoMensal& pDemonstrativo,
                                                       const QString& psUnidade, const QString& psMesAno);
report::Dados gfDadosRptDemFiscal();

// The form's computation rows whose product has an NCM, in the order read.
report::Dados gfLerRegistroFCI(long plFormularioID);
std::unique_ptr<report::Relatorio> gfCriarRptFCI(const QString& psUnidade, const QString& psMes,
                                                 const QString& psVerificacao);

std::unique_ptr<report::Relatorio> gfCriarRptContrProd();

} // namespace fiscal
