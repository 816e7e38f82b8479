#pragma once
// The budget test of payables, which the treasury registers own. Title entry calls it
// after writing a payable inside its transaction; the treasury installs it at start-up
// (gfVerificarLiberacaoOrcamento, then gfVerificarValorOrcado). A refusal has already
// told the user why.
#include <QDate>
#include <functional>

using VerificacaoOrcamento = std::function<bool(long plCentroCustoId, const QDate& pdtVencimento, double pdValor)>;

// nullptr removes it: then no budget refuses a payable.
void gfDefinirVerificacaoOrcamento(VerificacaoOrcamento pfVerificar);
// True when the payable may be kept.
bool gfOrcamentoPermiteDespesa(long plCentroCustoId, const QDate& pdtVencimento, double pdValor);
