#pragma once
// The printed loan contract (rptEmprestimos): the contract's figures in the page header, its
// principal installments as the detail and the three totals at the end.
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"
#include "treasury/emprestimos.h"

#include <QString>
#include <memory>

namespace tesouraria {

// What the print takes from the loan screen as it stands.
struct ImpressaoEmprestimo {
    long id = 0;
    bool caixa = false;
    bool debitoConta = false;
    QString contaCredito; // the account combo's text
};

report::Dados gfDadosEmprestimo(long plId);
std::unique_ptr<report::Relatorio> gfCriarRptEmprestimos();
// Fills and shows the report of the loaded contract of the current unit; false when there is none.
bool gfImprimirEmprestimo(const ImpressaoEmprestimo& p);

} // namespace tesouraria
