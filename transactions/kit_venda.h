#pragma once
// A sale kit (PacoteVenda) put on a transaction: each of its items becomes a product line
// priced and taxed as a line the user enters, and the document is brought up to date once.
#include "transactions/pagamentos_venda.h"
#include "transactions/perguntas_venda.h"
#include "transactions/venda.h"

namespace transacoes {

struct ResultadoPacote : ResultadoComBaixa {
    int linhas = 0; // lines written
};

// One product and quantity as the line the items tab would save, in v.linha; false when it is
// left out (its grid variant not chosen). terceiro: the other party's invoice, no price nor rates.
bool montarLinhaPacote(Venda& v, long plProdutoId, double pdQuantidade, const PerguntasVenda& p, bool terceiro);

// The kit's items as lines of v's transaction, in one database transaction with the totals,
// goods held by third parties, installments and the credit limit: all of them or none. An item
// whose grid variant is not chosen is left out; a transaction of the other party's invoice
// takes each product and quantity without price or rates. No serial is asked for. The items
// tab's line is left empty. After the commit the titles are settled at sight as after a line save.
ResultadoPacote msMontarListaPacote(Venda& v, long plPacoteVendaId, const PerguntasVenda& p);

} // namespace transacoes
