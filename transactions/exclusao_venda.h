#pragma once
// Deletion of a whole transaction, of its loaded item line and of its loaded service line,
// each in one database transaction that either removes everything or leaves everything.
#include "common/gravacao.h"
#include "transactions/pagamentos_venda.h"
#include "transactions/venda.h"

#include <QString>

namespace transacoes {

// Why the transaction's NF-e forbids deleting it ("autorizada", "transmitida", "denegada",
// "cancelada"): the tax authority knows that invoice; empty when nothing forbids it.
QString situacaoNFeQueImpedeExclusao(long plTransacaoId);

inline const QString kTransacaoFaturamentoTerceiros =
    QStringLiteral("Esta transação foi gerada pelo faturamento da produção de terceiros: ela só pode ser excluída pelo "
                   "\"Estornar\" da Ficha de Controle Diário da Produção / Faturamento.");

// Deletes the transaction and all that belongs to it: service lines, item lines with their
// import declarations, the serials they took (freed) or brought in (while still in stock), the
// goods held by third parties, its titles with the settlements this form wrote, its referenced
// documents and its invoice rows; merged sources are released. Refused, with a message and
// nothing deleted, while it is on a delivery list, its NF-e reached the tax authority, or its
// titles hold payments recorded in the receivables, or the billing of a customer's processing
// job wrote it (kTransacaoFaturamentoTerceiros; an item line it billed is refused likewise). A
// failure, and the delivery-list refusal, answer "Erro na exclusão do registro." with nothing
// deleted. The header is cleared on success.
comum::Resultado msExcluir(Venda& v);
// Deletes the loaded item line (v.linha) with its import declarations and frees its serials;
// the header totals, the goods held by third parties and the installments follow the new
// lines; after the commit the titles are settled at sight again when the condition asks for
// it (its outcome in `baixa`). Refused, with a message, while a title holds a payment
// recorded in the receivables.
ResultadoComBaixa msExcluirProduto(Venda& v);
// Deletes the loaded service line (v.servico) the same way; serials and goods held by third
// parties are not touched.
ResultadoComBaixa msExcluirServico(Venda& v);

} // namespace transacoes
