#pragma once
// Price update from a currency index: every product whose default currency is this one
// gets ValorReais = the currency's latest index × its quantity of the currency, rounded
// to 2 decimals. One transaction: a failure leaves every price as it was.
#include "common/gravacao.h"

#include <optional>

namespace produtos {

// The value of the index row with the latest date; nothing without one.
std::optional<double> ultimoIndiceMoeda(long plMoedaID);

// The result's note is the number of products updated; without an index nothing changes.
comum::Resultado atualizarValoresPelaMoeda(long plMoedaID, qint16 piPermissao, int* piAtualizados = nullptr);

} // namespace produtos
