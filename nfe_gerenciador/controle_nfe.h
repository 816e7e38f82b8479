#pragma once
// The manual control of an invoice row: its state, key, authorisation and
// cancellation data corrected by hand, or the row deleted to free its number,
// each written in one transaction with its audit row.
#include <QDate>
#include <QString>

namespace nfegerenciador {

struct DadosControle {
    bool existe = false;
    long situacao = 0; // 0: none
    QString descricaoSituacao;
    QString chave, protocolo, retorno;
    QDate dataAutorizacao, dataCancelamento;
    QString protocoloCancelamento;
};
DadosControle mfLerControle(long plTransacaoID);

// 18, 19 and 21 keep their row: the number was used at the authority.
bool podeExcluirNota(long plSituacao);

// The check of the state S that fails first, as (field, kind): empty when all pass.
enum class CampoControle { Nenhum, DataAutorizacao, Chave, Protocolo, Retorno };
CampoControle mfCampoControleExigido(long plSituacao, const DadosControle& d, bool pbDataAutorizacaoValida);

// Saves the row; with state 0 the files already generated (the NF-e, its signed
// copy, its batch) are deleted after the commit. False when a statement failed.
bool msGravarControle(long plTransacaoID, const DadosControle& novo, const QString& psChaveCarregada,
                      const QString& psNumero, qint16 piPermissao);
// Deletes the invoice row and clears the transaction's series; false, writing nothing,
// when the row is transmitted, authorised or denied.
bool msExcluirNotaControle(long plTransacaoID, qint16 piPermissao);

} // namespace nfegerenciador
