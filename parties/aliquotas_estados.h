#pragma once
// The states' interstate ICMS rates (Estado.PercentualICMS) follow the head office's
// state: they are the row of the interstate matrix (TabelaICMSEstado) for the state of
// its commercial address. A new database has no address yet, so the rates are filled
// when that state is first set, and again when it changes.

#include "common/gravacao.h"

#include <QtGlobal>

namespace pessoas {

// The state of the head office's commercial address; 0 when it has none.
long estadoDaEmpresa();

// Whether some state's rate differs from what the matrix row of estadoAnterior gave
// it (any rate but 0 when there was no state yet): such a rate was typed by hand.
bool aliquotasDigitadasAMao(long estadoAnterior);

// Every state's rate from the matrix row of estadoOrigem, in one transaction.
comum::Resultado preencherAliquotasInterestaduais(long estadoOrigem, qint16 piPermissao);

} // namespace pessoas
