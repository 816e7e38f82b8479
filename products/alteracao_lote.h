#pragma once
// Batch price changes: the ticked products (both their sale and resale prices) or
// the ticked rows of one price table, raised by a percentage or replaced by a value.
// The whole run is one transaction: a failure leaves every price as it was.
#include "common/gravacao.h"
#include "products/checagem.h"

#include <QList>
#include <QString>
#include <functional>

namespace produtos {

struct AlteracaoPreco {
    QString percentual;
    QString valor;
};

inline const QString kNenhumIndiceAlteracao =
    QStringLiteral("Deve ser digitado pelo menos um índice de alteração.");

// Both amounts filled, numeric and not negative, and at least one above 0.
Checagem consistirAlteracaoPreco(const AlteracaoPreco& a);

// Called after each row with the rows done and the total.
using AoProgredirLote = std::function<void(int piFeitos, int piTotal)>;

// A percentage above 0 multiplies each price by 1 + p / 100, otherwise the value
// replaces it; the result is rounded to the unit-value decimals. plIds are ProdutoIDs
// or, with pbTabela, TabelaPrecoIDs.
comum::Resultado processarAlteracaoPreco(bool pbTabela, const QList<long>& plIds, const AlteracaoPreco& a,
                                         qint16 piPermissao, const AoProgredirLote& pfProgresso = {});

} // namespace produtos
