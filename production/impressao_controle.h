#pragma once
// The production control's printout (rptCPr): the customer, the order and its control in the page
// heading, then up to four blocks of lines (products to make with what was produced, appointments,
// customer's goods consumed, own materials consumed), each with its separator, heading and titles,
// and left out when it has no line. The lines go through this workstation's RelatorioCtrProducao
// rows, written and read back inside a transaction that is always undone, so none is left behind and
// no lock is held while the preview is on screen.
#include "common/gravacao.h"
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"

#include <QString>
#include <memory>

namespace industrializacao {

struct ImpressaoControle {
    comum::Resultado resultado; // a work row refused or failed: nothing is shown
    QString cliente, clienteCnpj, clienteIe, emailCliente, empresa, centroCusto, dataEmissao, pedido;
    // From the control; empty while the order has none.
    QString numeroOrdem, situacao, dataProducao, outras;
    QString zelk;
    report::Dados linhas; // the RelatorioCtrProducao columns, in key order
};

ImpressaoControle montarImpressaoControle(long plOrdemId, qint16 piPermissao);
std::unique_ptr<report::Relatorio> criarRptCPr(const ImpressaoControle& i);

} // namespace industrializacao
