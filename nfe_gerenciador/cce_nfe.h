#pragma once
// The correction letters (CC-e) of an authorised NF-e: their list and sequence,
// the checks of a new letter, its transmission and its record, its PDF and its
// mail. The authority is called with no database transaction open; only a letter
// it registered (135 or 136) is written, in one short transaction, so a refused
// letter leaves no row and does not use up its sequence.
#include "common/gravacao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace sefaz {
class Servico;
}

namespace nfegerenciador {

// What the register shows of the NF-e whose letters it keeps.
struct NotaCCe {
    long transacaoId = 0; // 0: the transaction has no invoice row
    long pessoaId = 0;
    QString numero, chave, destinatario, serie;
    QDate dataTransacao;
};
NotaCCe mfLerNotaCCe(long plTransacaoID);

// The highest sequence of the transaction's letters plus 1, whatever their unit.
int mfObterSequenciaCCe(long plTransacaoID);

// One row of the letters' list (the current unit's, by sequence).
struct LinhaCCe {
    long id = 0;
    int sequencia = 0;
    QDate dataEvento;
    QString horaEvento;
    QString protocolo;
};
QList<LinhaCCe> msMontarGridSequencia(long plTransacaoID);

// One stored letter, as the register shows it.
struct CCeGravada {
    long id = 0;
    int sequencia = 0;
    QDate dataAutorizacao;
    QString horaAutorizacao; // "00:00:00" when none
    QString chaveCCe;        // the event identifier without its "ID"
    QString protocolo, motivo, correcao;
};
std::optional<CCeGravada> msObterCCe(long plTransacaoID, int piSequencia);

// An NF-e takes at most 20 letters: the refusal of the letter of that sequence, or
// empty text.
inline constexpr int kiMaximoCCe = 20;
QString mfConsistirLimiteCCe(int piSequencia);

// The checks of a new letter; campo names the refused control.
comum::Resultado mfConsistirCCe(const QString& psChave, const QString& psDataEvento, const QString& psHoraEvento,
                                const QString& psCorrecao);

// The correction as the layout admits it: plain letters, typographic marks made
// plain, one line.
QString textoCorrecaoCCe(const QString& psCorrecao);

// The event file of the key's latest letter: in the transaction's year-month folder,
// else directly in procNFe, else where the component wrote it (beside the NF-e's
// procNFe); empty when there is none.
QString localizarEventoCCe(const QString& psChave, const QDate& pdtTransacao);
// nfe/arquivos/PDF/CCe<number 0#####><sequence 0#>.pdf
QString arquivoPdfCCe(const QString& psNumero, int piSequencia);

// "Carta de Correção Eletrônica - NFe Série/Número [<series>/<number 0#####>]".
QString assuntoEmailCCe(const QString& psSerie, const QString& psNumero);

struct PedidoCCe {
    long transacaoId = 0;
    QString numero, chave, destinatario, serie;
    QDate dataTransacao;
    QDate dataEvento;   // as the window shows it: the letter is dated by the clock when sent
    QString horaEvento; // hh:mm:ss, likewise
    QString fuso;       // the unit's offset, "-03:00"
    QString correcao;   // as typed
    QString tela;       // the window's caption, for the call log
};

enum class EtapaCCe { Pendente, Ok, Erro };

struct ResultadoCCe {
    bool aceita = false;  // the authority registered the letter
    bool gravada = false; // and its row was written
    int sequencia = 0;
    long id = 0;      // the row's key
    QString resposta; // the component's whole answer, mail results appended
    QString resumo;   // the short result
    QString chaveCCe; // "ID110110" + key + sequence in two digits
    QString protocolo, evento, pdf;
    QString aviso;   // a message the window shows in a box
    QString detalhe; // the database's text when the row failed
    EtapaCCe transmissao = EtapaCCe::Pendente, email = EtapaCCe::Pendente, arquivoPdf = EtapaCCe::Pendente;
};

// Transmits the letter and records it when the authority registered it: the
// sequence, the protocol and the registration stamp from its event file (from the
// answer when the file cannot be found), then the PDF and, when the unit mails its
// NF-e automatically, the mail. Errors of the service reach the caller; nothing is
// written then.
ResultadoCCe msTransmitirCCe(sefaz::Servico& servico, const PedidoCCe& pedido);

// The letter to the transaction's party: the event file and, when present, the PDF.
// Answers "Arquivo(s) enviado(s) com sucesso." or "Erro ao tentar enviar o Arquivo XML."
// (ok tells which), or a refusal before sending: "Arquivo XML da CCe não foi localizado na
// pasta", "Email do destinatário não foi localizado.", or, without the NF-e mailbox, that
// it was not sent for want of it.
struct EnvioCCe {
    bool ok = false;
    bool enviado = false; // the service was called
    QString mensagem;
};
EnvioCCe msEnviarEmailCCe(sefaz::Servico& servico, const NotaCCe& nota, const QString& psEvento, const QString& psPdf,
                          const QString& psProtocolo, int piSequencia, bool pbExigirCaixa);

} // namespace nfegerenciador
