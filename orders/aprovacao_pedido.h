#pragma once
// Approval of an order (its product lines reserved in EstoqueReservado, the order row at 8),
// its reversal and the conversion of a proposal into an order.
#include "common/gravacao.h"
#include "orders/previa.h"

#include <QString>
#include <QtGlobal>

namespace pedidos {

inline const QString kErroEstornarPedido = QStringLiteral("Erro ao Estornar o Pedido.");
inline const QString kPedidoComBaixas =
    QStringLiteral("O Pedido possui parcelas com pagamento registrado no financeiro. Estorne os pagamentos antes.");
inline const QString kConfirmarEstorno = QStringLiteral("O Pedido retornará a seu status Em Negociação depois de ser "
                                                        "estornado. \rConfirma o estorno?");
inline const QString kConfirmarConversao = QStringLiteral(
    "Atenção: \rO Orçamento será convertido em Pedido, não sendo mais possível sua consulta.\rDeseja continuar?");

// Inside the caller's database transaction: one reservation per product line of a sale order
// (a purchase order reserves nothing: its goods are still to come) and the order row at 8.
// An order already stored as approved is left as it is, so a second save at 8 never reserves
// twice. 0 when every statement ran.
int reservarPedido(const Previa& p, qint16 piPermissao);

// The approval on its own database transaction; "Erro ao Aprovar Pedido." when it fails.
comum::Resultado aprovarPedido(Previa& p, qint16 piPermissao);

// Reverses an approved order in one database transaction: its reservations and the draft's
// titles deleted, the order row back at 7 and the header at 14; then the order is read again.
// Refused while a title of the draft holds a payment recorded in the receivables.
comum::Resultado reverterPedido(Previa& p, qint16 piPermissao);

// Moves the proposal of that number (same unit, direction and type) under a new order number
// with its key, lines, installments and totals, deleting the proposal's number row, in one
// database transaction; p is then the order read again.
comum::Resultado converterPropostaEmPedido(Previa& p, long plNumeroProposta, qint16 piPermissao);

} // namespace pedidos
