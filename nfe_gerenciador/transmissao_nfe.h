#pragma once
// One NF-e's transmission: its batch to the authority, the processing result by
// the receipt, and the outcome in the invoice row (18 transmitted, 20 rejected,
// 21 denied), written with the user's right to write.
#include "common/gravacao.h"

#include <QString>

namespace sefaz {
class Servico;
}

namespace nfegerenciador {

struct ResultadoTransmissao {
    comum::Resultado recusa; // a missing batch or a user who may not write: nothing was sent
    bool etapas[5] = {false, false, false, false, false};
    QString resposta; // the answer area
    bool vermelho = false;
    bool consultaProcessamento = false; // lblConsultaProcessamento shown
};

// The batch file the generation run wrote for the number, in nfe/lotes.
QString arquivoLote(const QString& numero);
// Every digit from the 5th character on, the first 15.
QString reciboDaResposta(const QString& resposta);

// A missing batch or a user who may not write stop with their message before
// anything is sent. Errors of the service reach the caller; the row keeps what
// the steps before wrote.
ResultadoTransmissao msTransmitir(sefaz::Servico& servico, long plTransacaoID, const QString& psNumero,
                                  qint16 piPermissao);

// The message of a user whose group may not write.
QString textoGravacaoNaoPermitida();

} // namespace nfegerenciador
