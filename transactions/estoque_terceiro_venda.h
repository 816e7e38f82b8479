#pragma once
// The rows of goods held by third parties (EstoqueTerceiro) that a transaction moves,
// rewritten from its lines by each save of the transaction.
#include <QtGlobal>

// Deletes the transaction's rows; when its nature controls goods held by third parties,
// writes one row per line of an exit, or one per component of the products of an entry
// (the line quantities times the component's quantity). 0 on success; 100 after
// "Erro na gravação do registro." and the error's description.
int gfGravarEstoqueTerceiro(long plTransacaoId, long plSenso, qint16 piPermissao);
