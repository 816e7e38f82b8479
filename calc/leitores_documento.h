#pragma once
// Small readers of a transaction's invoice, nature, delivery list and of production lots.
#include <QDate>
#include <QString>

// NumeroNota of the transaction's invoice; empty text, and the outputs left as passed, without one.
// pdtEntradaSaida is invalid when the invoice has no entry/exit date.
QString gfPegarDadosNotaFiscal(long plTransacaoId, QDate& pdtEmissao, QDate& pdtEntradaSaida, bool& pbCancelado,
                               long& plMotivoId);
long gfPegarNotaFiscalTransacao(long plTransacaoId);
// Situation of the transaction's invoice and its description; 0 and empty text without one.
long gfPegarSituacaoNotaFiscal(long plTransacaoId, QString& psDescricao);
bool gfVerificarNotaFiscalTerceiro(long plTransacaoId);
// Chart-of-accounts entry of the transaction's nature; 0 (after telling the user when the nature
// has none) otherwise.
long gfPegarPlanoContaTransacao(long plTransacaoId);
bool gfVerificarRomaneioTransacao(long plTransacaoId, long& plRomaneioId);
long gfPegarSituacaoRomaneio(long plRomaneioId);
// Highest production lot of the current unit plus 1.
long gfPegarProximoLote();
