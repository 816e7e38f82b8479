#pragma once
// The budget test of payables, which the treasury registers own. Title entry calls it
// after writing a payable inside its transaction; the treasury installs it at start-up
// (gfVerificarLiberacaoOrcamento, then the month's budget). It shows nothing: it runs
// inside the open transaction, and answers the refusal's text, which the save hands
// back for the screen to show once the transaction is over.
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

using VerificacaoOrcamento =
    std::function<std::optional<QString>(long plCentroCustoId, const QDate& pdtVencimento, double pdValor)>;

// nullptr removes it: then no budget refuses a payable.
void gfDefinirVerificacaoOrcamento(VerificacaoOrcamento pfVerificar);
// Nothing when the payable may be kept, else why it may not.
std::optional<QString> gfRecusaOrcamentoDespesa(long plCentroCustoId, const QDate& pdtVencimento, double pdValor);
