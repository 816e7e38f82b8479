#pragma once
// A draft brought up to date after a write, inside the caller's database transaction: the
// product and service totals, the grand total and, for a sale, the installments of its
// payment condition. Installments typed by hand (a condition with a negative id) are the
// user's: no later save replaces them.
#include "orders/previa.h"

#include <QtGlobal>

namespace pedidos {

// 0 when every step succeeded, else the failing step's code (its message already given).
// The totals go to p.cabecalho().totais and the installments to p.parcelas.
int atualizarPrevia(Previa& p, qint16 piPermissao);

} // namespace pedidos
