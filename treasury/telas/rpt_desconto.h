#pragma once
// The report of one discount operation (rptDeTit): its negotiated titles under a header with
// the buyer, the averages and the totals, as the discount screen shows them.
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <QString>
#include <memory>

namespace tesouraria {

struct DadosImpressaoDesconto {
    long operacao = 0;
    QString comprador;
    QString cpfCnpj;   // the text of the buyer's CPF/CNPJ field
    QString mediaDias; // the screen's text ("37,5 dias")
    double taxa = 0;   // percent
    double total = 0;
    double desconto = 0;
    double liquido = 0;
};

// The operation's negotiated titles (the buyer's credits left out).
report::Dados gfDadosRelatorioDesconto(long plOperacao);
std::unique_ptr<report::Relatorio> gfCriarRptDeTit();
// Fills the labels from the screen's values and shows the report.
void gfImprimirRelatorioDesconto(const DadosImpressaoDesconto& d);

} // namespace tesouraria
