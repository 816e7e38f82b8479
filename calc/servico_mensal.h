#pragma once
// Header of the service transaction that the monthly services processing makes of a contract
// installment. The totals stay 0: the processing fills them after the lines.
#include <QDate>
#include <QString>

// Inserts the header with the next free key (a duplicate key takes a fresh one) and answers that
// key; 0 when nothing was written (the error has been shown).
long gfInserirTransacaoServicoMensal(long plCentroCustoId, const QDate& pdtEmissao, long plNaturezaId,
                                     long plCondicaoPagamentoId, long plTipoLancamentoId, long plClienteId,
                                     const QString& psLogradouro, const QString& psNumero,
                                     const QString& psComplemento, const QString& psCep, long plBairroId,
                                     const QString& psTelefone, const QString& psPontoReferencia, long plVendedorId,
                                     const QString& psOutrasInformacoes);
