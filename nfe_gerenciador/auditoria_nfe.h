#pragma once
// The audit row of an NF-e job that wrote the invoice row (transmission,
// consultation): who ran it, on which transaction, and what the authority said.
#include <QString>
#include <QtGlobal>

// The write right of the NF-e manager's screen, with which its job windows write.
qint16 gfPermissaoGerenciadorNFe();

void gfAuditarJobNFe(const QString& psTela, long plTransacaoID, const QString& psResposta);
