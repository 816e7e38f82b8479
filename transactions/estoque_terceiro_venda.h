#pragma once
// The rows of goods held by third parties (EstoqueTerceiro) that a transaction moves,
// rewritten from its lines by each save of the transaction.
#include <QtGlobal>

// Deletes the transaction's rows; when its nature controls goods held by third parties,
// writes one row per line of an exit, or one per component of the products of an entry
// (the line quantities times the component's quantity). 0 on success; 100 when a statement
// failed (the write routine has said why). Runs inside the caller's database transaction; an
// unexpected error is left to the caller's save frame, which answers it with its description.
int gfGravarEstoqueTerceiro(long plTransacaoId, long plSenso, qint16 piPermissao);
