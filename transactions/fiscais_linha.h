#pragma once
// The one writer and reader of a product line's tax data that follow its product and nature
// (IPI framing, DIFAL, CEST, FCI), shared by the line's save and the tax-details window.
#include "transactions/documento_venda.h"

#include <QStringList>
#include <QVariantList>

namespace db {
class Recordset;
}

namespace transacoes {

// The columns with their values, in the order of the statement; the names only when n is
// given (a statement already built knows them). Empty texts and an invalid date are Null; an
// FCI percentage is Null when there is none.
void colunasFiscaisLinha(const ProdutoDocumento& l, QStringList* n, QVariantList& p);
// The DIFAL columns alone (an edit that keeps the product and the nature but not the value).
void colunasDifalLinha(const ResultadoDIFAL& d, QStringList* n, QVariantList& p);

// The same data of a stored row (TransacaoProduto) into the line.
void lerFiscaisLinha(const db::Recordset& rs, ProdutoDocumento& l);

} // namespace transacoes
