#pragma once
// The automatic settlement of negotiated titles: the titles of operations saved with
// "Baixar os títulos automaticamente ..." that are due by the next day get one settlement
// row of their whole value, naming no account, and go from 10 to 6. It runs inside the
// daily processing's transaction, over every operating unit.
#include <QString>

namespace tesouraria {

// "Baixa do titulo negociado n.º " + number + " - Operação de desconto n.º " + operation.
QString gfHistoricoBaixaNegociado(const QString& psNumero, long plOperacao);

} // namespace tesouraria

// Settles the due titles for gdtDataTrabalho in the caller's open transaction. False when a
// write failed: the caller rolls back, so no title is left with a settlement and still in 10
// and none gets a second settlement row on the next run.
bool gfBaixarTitulosNegociados();
