#pragma once
// The audit row of an NF-e job that wrote the invoice row (transmission,
// consultation): who ran it, on which transaction, and what the authority said.
#include <QString>

void gfAuditarJobNFe(const QString& psTela, long plTransacaoID, const QString& psResposta);
