#pragma once
// An order (Pedido with its draft) turned into a new commercial transaction: the header, the
// product and service lines written by the transaction's own line saves (their taxes computed for
// the chosen nature as a line typed on the transaction form), the totals and the installments (under
// a condition that generates none, those typed on the order), in one database transaction: all of it
// or nothing. Deleting the sale gives an approved order its reservation back. An order becomes one transaction of each
// direction; a second conversion is refused and names the transaction it became.
#include "common/gravacao.h"

#include <QDate>
#include <QString>

namespace pedidos {

// What the import screen hands over: the transaction form's direction and kind, the order,
// the nature and freight mode chosen, and for an entry the supplier's invoice.
struct ImportacaoPedido {
    long senso = 2;
    long tipoTransacao = 1;
    long pedidoId = 0;
    long naturezaId = 0;
    long modalidadeFreteId = 0;
    long modeloNFId = 0;
    QString serieNF;
    QString numeroNF;
    QString chaveAcesso; // 44 digits
    QDate emissao;
    QDate entrada;
};

struct [[nodiscard]] ResultadoConversao : comum::Resultado {
    long transacaoId = 0; // the new transaction; 0 when nothing was written
};

// The order number as the screens show it ("0####").
QString numeroPedidoFormatado(long plPedidoId);

// The transaction of the current unit that the order became in that direction; 0 for none.
long transacaoDoPedido(long plPedidoId, long plSenso);

// "Importação Cancelada.": the stock-controlled products that the exit would take below zero
// (with the negative-sale block on), one "code - description" per line.
QString textoEstoqueNegativo(const QString& psProdutos);
QString textoSituacaoTributariaAusente(const QString& psDescricao);
QString textoPedidoInexistente(long plPedidoId);
QString textoPedidoJaImportado(long plPedidoId, long plTransacaoId);

// The conversion, with the write permission of the transaction form that opened it. On success
// "Gravação efetuada com êxito." and the new key; every refusal and failure leaves nothing.
ResultadoConversao converterPedido(const ImportacaoPedido& pImportacao, qint16 piPermissao);

} // namespace pedidos
