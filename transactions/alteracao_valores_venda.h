#pragma once
// The overall value change of a stored transaction (F12 on the transaction form and the
// express sale): every product line's unit value lowered or raised by one percentage, each
// line taxed again as its own save taxes it, and the document brought up to date, all in
// one database transaction.
#include "transactions/documento_venda.h"
#include "transactions/pagamentos_venda.h"

#include <QString>

namespace transacoes {

struct AlteracaoValores {
    double percentual = 0;
    bool acrescimo = false;         // "Adição/Acrescimo"; otherwise "Desconto Geral"
    bool percentualComMais = false; // the typed text held a "+": no granted discount is recorded
    bool consumidorFinal = false;   // the ICMS base takes the line's IPI
};

// The percentage as typed ("10", "10,5", "+10"); false when it is not a number.
bool lerPercentualAlteracao(const QString& psTexto, AlteracaoValores& a);

// The new unit value: a discount rounds to cents, an increase is kept as computed.
double novoValorUnitario(double pdValorUnitario, const AlteracaoValores& a);

// Rewrites every product line of the stored transaction of the current unit with its new unit
// value, line total, bases, ICMS, IPI and ICMS-ST (the client's base reductions for the product
// first, the product's own when the client has none), keeping each line's special discount;
// then the totals, the goods held by third parties and the installments. Any failure leaves
// nothing changed. After the commit the titles are settled at sight when the condition asks
// for it. The document (d) is read again from the database on success.
ResultadoComBaixa msAlterarValores(DocumentoVenda& d, const AlteracaoValores& a, qint16 piPermissao);

} // namespace transacoes
