#pragma once
// The cancellation of an authorised NF-e: the event sent to the authority and,
// only once the authority registered it, the local cancellation (titles and lines
// deleted, totals zeroed, state 13) in one database transaction with its audit
// rows. A title that holds a settlement refuses the cancellation before anything
// is sent: its settlements must be reversed first.
#include "common/gravacao.h"

#include <QDate>
#include <QString>

namespace sefaz {
class Servico;
}

namespace nfegerenciador {

// What the window shows of the transaction it cancels.
struct DadosCancelamento {
    long transacaoId = 0;
    long pessoaId = 0;
    QString serie, numero, cliente, cnpjCpf, dataAutorizacao, chave, protocolo, emailDestino;
};
// Read from the transaction and its invoice row; transacaoId 0 when there is none.
DadosCancelamento mfLerDadosCancelamento(long plTransacaoID);

// The time-zone caption and its offset ("-03:00") of the unit's settings on the
// working date; "Horário:" and an empty offset without a settings row.
struct HorarioCancelamento {
    QString legenda;
    QString fuso;
};
HorarioCancelamento mfHorarioCancelamento(const QDate& pdtTrabalho);

// The checks of lengths: the first failing message, or empty text.
QString mfConsistirTamanhosCancelamento(const QString& psChave, const QString& psProtocolo, const QString& psMotivo);

// The text the status box shows for the authority's answer.
QString textoStatusCancelamento(const QString& psResposta);
// The authority registered the event (the only answer that cancels locally).
bool eventoCancelamentoRegistrado(const QString& psResposta);
// The authority holds the NF-e as cancelled already.
bool cancelamentoJaRegistrado(const QString& psResposta);
// The last 15 characters when they are the protocol's digits; empty otherwise.
QString protocoloDaResposta(const QString& psResposta);

// The first title of the transaction that holds a settlement: its number; empty
// when none does.
QString mfTituloComBaixa(long plTransacaoID);
QString textoTituloComBaixa(const QString& psTitulo);

enum class DesfechoCancelamento { NaoEnviado, Cancelado, JaCancelado, Recusado };

struct ResultadoCancelamento {
    DesfechoCancelamento desfecho = DesfechoCancelamento::NaoEnviado;
    // The refusal that kept it from being sent, or the local rows' save.
    comum::Resultado gravacao;
    QString resposta; // the authority's answer
    QString status;   // the status box
    bool verde = false;
    bool gravado = false; // the local rows follow the authority
};

struct PedidoCancelamento {
    long transacaoId = 0;
    QString chave;
    QString protocolo;
    long motivoId = 0;
    QString justificativa;
    QString tela; // the window's caption, for the call log and the audit
};

// Refuses (with its message, sending nothing) a user who may not write, a title
// with settlements, or anything else that would refuse the local rows. A registered
// event, or an NF-e the authority holds as cancelled already, cancels the sale here
// (only the protocol when it is cancelled here already). Errors of the service (a time-out, a failed connection) reach
// the caller and change nothing locally.
ResultadoCancelamento msCancelarNFe(sefaz::Servico& servico, const PedidoCancelamento& pedido, qint16 piPermissao);

// The local cancellation and the protocol (the steps after a registered event), in
// one transaction with the audit rows; a failure, with everything rolled back, when a
// statement fails (told by the write routine) or a title gained a settlement meanwhile
// (for the warning box). Success carries "Gravação efetuada com êxito." for the status
// bar. A database error reaches the caller.
comum::Resultado msCancelarLocalmente(long plTransacaoID, long plMotivoID, const QString& psProtocolo,
                                      const QString& psTela, qint16 piPermissao);

// The invoice row of the transaction is cancelled (13) here already.
bool mfCanceladaLocalmente(long plTransacaoID);

// The cancellation event file where it is (localizarEventoCancelamento, by the authorisation
// date), else where it would be directly in procNFe/.
QString arquivoEventoCancelamento(const QString& psChave, const QString& psDataAutorizacao);

} // namespace nfegerenciador
