#pragma once
// A transaction dated in a closed month is part of what the month's snapshots counted: its
// header, lines, installments and settlements at sight stay as they are. The saves ask this
// inside their write transaction, before their first statement. So does a transaction whose
// NF-e the authority holds: its rows are what the authority was sent.
#include "common/gravacao.h"

#include <QDate>

namespace transacoes {

// The window's field of the transaction's date, where a refused date takes the focus.
inline const QString kCampoDataTransacao = QStringLiteral("txtDataTransacao");

// The stored date of the transaction; invalid when there is no such row.
QDate dataDaTransacao(long plTransacaoId);

// The word of the NF-e situation that closes the transaction to every change (sent to the
// authority, authorised, denied, cancelled there); empty while it may still change.
QString situacaoNFeQueFechaTransacao(long plTransacaoId);

// The refusal of a change to a transaction in that situation, in the error box. The stored rows
// are what the authority holds: a window left open elsewhere changes nothing.
comum::Resultado recusarNFeEmitida(long plTransacaoId);

// Refuses when the stored transaction (plTransacaoId > 0) or the new date lies in a closed month,
// or when the transaction's NF-e is with the authority or registered by it.
comum::Resultado recusarTransacaoFechada(long plTransacaoId, const QDate& pdtNovaData = {});

// The row writers' form (a line, a line's update): the stored date and the new one, and the NF-e,
// the refusal also left to the frame of the save (comum::exigirMesAberto).
comum::Resultado exigirTransacaoAberta(long plTransacaoId, const QDate& pdtNovaData);

// The same for the transaction that holds the product line.
comum::Resultado recusarLinhaFechada(long plTransacaoProdutoId);

} // namespace transacoes
