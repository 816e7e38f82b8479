#pragma once
// The NF-e data of a transaction that the transaction form does not ask for
// (purpose, payment indicator, attendance, recipient's ICMS indicator) and the
// documents an NF-e refers to: what the builder reads when it writes the NF-e.
#include "common/gravacao.h"

#include <QDate>
#include <QList>
#include <QString>

namespace nfegerenciador {

inline constexpr long kSemValor = -1; // a Null column

struct ComplementosNFe {
    long finalidade = kSemValor, pagamento = kSemValor, atendimento = kSemValor, indIEDest = kSemValor;
    QString serie;
    bool temNota = false;
    QString numeroNota, chave, protocolo, situacao;
    long situacaoId = 0;
    QDate dataSaida;
};
// The attendance falls back to the company's when the stored one is 0 or Null.
ComplementosNFe mfLerComplementos(long plTransacaoID);
// The payment condition's FormaPagtoNFe; kSemValor without one or when empty.
long mfPagamentoDaCondicao(long plCondicaoPagamentoID);

// Purpose 4 (return) only from other exits or other entries (piTipoOperacao 4 or 6).
comum::Resultado mfGravarComplementos(long plTransacaoID, long plFinalidade, long plPagamento, long plAtendimento,
                                      long plIndIEDest, int piTipoOperacao);

struct Referencia {
    long id = 0;
    long tipoDocumento = 1;
    QString chave;
};
QList<Referencia> mfListarReferencias(long plTransacaoID);
// An NF-e key of exactly 44 digits; id 0 inserts, another updates that row.
comum::Resultado mfGravarReferencia(long plTransacaoID, Referencia& r);
comum::Resultado mfExcluirReferencia(long plReferenciaID);

} // namespace nfegerenciador
