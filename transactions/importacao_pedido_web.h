#pragma once
// A checked web-store order turned into data of the current unit: the client's city and
// district when missing, the client with its role, profile and addresses when no party of the
// unit has its CPF/CNPJ, and one sale with one taxed line per item, its totals and receivables.
// The order is judged before its write (its state, its products, the stock each line meets),
// then written in one database transaction that asks nothing; an order already imported into
// the unit is never imported again.
#include "common/gravacao.h"
#include "products/pedido_web.h"

#include <QString>

namespace transacoes {

// The sale's fixed choices, made on the import screen.
struct OpcoesPedidoWeb {
    long naturezaId = 0;
    long vendedorId = 0;
    long modeloNFId = 0;
    long serieNFId = 0;
    long centroCustoId = 0;
    long tipoLancamentoId = 0;
    long condicaoPagamentoId = 0;
    qint16 permissao = 0;
};

inline const QString kPedidoWebJaImportado = QStringLiteral("Pedido nº %1 já existe na base de dados.");
inline const QString kPedidoWebProdutoComGrade =
    QStringLiteral("O produto %1 tem grade e o pedido não informa qual: o pedido não foi importado.");
inline const QString kPedidoWebSemSituacao =
    QStringLiteral("Situação tributário do item %1 não esta cadastrada: o pedido não foi importado.");
inline const QString kPedidoWebSemEstoque = QStringLiteral("O produto %1 não tem estoque: o pedido não foi importado.");

struct [[nodiscard]] ResultadoPedidoWeb : comum::Resultado {
    long transacaoId = 0;
    long pessoaId = 0;
    bool clienteCriado = false;
};

// The unit's sale of that order number (stored as the file gives it), 0 when none.
long mfVerificarPedidoExiste(const QString& psNumeroPedido);

// Writes the order (checked by produtos::consistirPedidoWeb, its items' products found). A
// client over his blocking credit limit is refused with the limit's box text, nothing kept.
// Success carries "Pedido nº 00123 incluído com sucesso na transação nº 00045".
ResultadoPedidoWeb importarPedidoWeb(const produtos::PedidoWeb& p, const OpcoesPedidoWeb& o);

} // namespace transacoes
