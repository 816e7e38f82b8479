#pragma once
// The cancellation event and the voiding of numbers: the messages the component
// signs and sends (envEvento of tpEvento 110111, inutNFe), the authority's answers
// read into plain values, the answer texts the callers look for, and the
// procEventoNFe kept where the readers look.
#include <QByteArray>
#include <QDateTime>
#include <QString>

struct _xmlNode;

namespace sefaz {

inline constexpr const char* kEventoCancelamento = "110111";
inline constexpr const char* kEventoCCe = "110110";

struct DadosCancelamento {
    QString idLote;
    QString chave;     // 44 digits
    QString sequencia; // nSeqEvento
    QString protocolo; // the authorisation protocol, 15 digits
    QString justificativa;
    QString tpAmb;
    QDateTime momento; // dhEvento, with its offset
};
// "ID" + 110111 + key + the sequence in two digits.
QString idEventoCancelamento(const QString& chave, const QString& sequencia);
// The evento element alone (unsigned), a document of its own.
QByteArray eventoCancelamento(const DadosCancelamento& d);
// The envEvento batch around the signed evento.
QByteArray loteEvento(const QString& idLote, const QByteArray& eventoAssinado);

struct DadosCCe {
    QString idLote;
    QString chave;     // 44 digits
    QString sequencia; // nSeqEvento, 1 to 20
    QString dhEvento;  // yyyy-mm-ddThh:mm:ss and the offset, as the letter was dated
    QString correcao;  // plain text
    QString tpAmb;
};
// "ID" + 110110 + key + the sequence in two digits: 54 characters.
QString idEventoCCe(const QString& chave, const QString& sequencia);
// The fixed conditions of use every letter carries (xCondUso).
extern const QString kCondicoesUsoCCe;
// The evento element of the letter alone (unsigned).
QByteArray eventoCCe(const DadosCCe& d);

struct DadosInutilizacao {
    QString tpAmb;
    QString cUF;
    QString ano; // two digits
    QString cnpj;
    QString serie;
    long numeroInicial = 0;
    long numeroFinal = 0;
    QString justificativa;
};
QString idInutilizacao(const DadosInutilizacao& d);
// The inutNFe document (unsigned).
QByteArray pedidoInutilizacao(const DadosInutilizacao& d);

// yyyy-mm-ddThh:mm:ss and the offset as ±hh:mm (never "Z").
QString dataHoraComFuso(const QDateTime& momento);
// The instant agora (the machine's clock in the machine's zone) as the clock of the
// zone whose offset the text gives ("-04:00"), so that an NF-e or an event states
// the real instant in the unit's zone whatever the workstation's zone; agora as it is
// when the text is not an offset. Every instant the NF-e and its events carry.
QDateTime momentoNoFuso(const QDateTime& agora, const QString& fuso);
// The offset of a zone given as hours west of UTC ("4" gives "-04:00"); empty text
// when there is none.
QString fusoDeHorasAOeste(const QString& horas);
// The text as the layouts' TString admits it: one line, no blanks at the ends.
QString textoDeUmaLinha(const QString& texto);
// The authority's texts hold only the characters from the space to "ÿ": the message that names
// the first other one of the text as sent (one line), or empty text when there is none.
QString textoComCaractereRecusado(const QString& texto);

// One retEvento.
struct RetornoEvento {
    QString cStat;
    QString xMotivo;
    QString nProt;
    QString dhRegEvento;
    QByteArray xml; // the retEvento element as a document of its own writes it
};
RetornoEvento lerRetornoEvento(_xmlNode* retEnvEvento);

// The caller's text for the cancellation's answer: lote and event as the
// authority gave them.
QString textoCancelamento(const QString& cStatLote, const QString& xMotivoLote, const RetornoEvento& r);
// 135, 136 and 155 register the event.
bool eventoRegistrado(const QString& cStat);
// 135 and 136 register a correction letter.
bool cceRegistrada(const QString& cStat);
// The caller's text for the letter's answer: "135 - Evento registrado e vinculado a
// NF-e", "136 - Evento registrado, mas não vinculado a NF-e" (with ". Protocolo: " and
// the protocol), else the code and the refusal ("Rejeição").
QString textoCCe(const QString& cStatLote, const QString& xMotivoLote, const RetornoEvento& r);

// The caller's text for the voiding's answer.
QString textoInutilizacao(const QString& cStat, const QString& xMotivo, const QString& nProt);

// procNFe/<the folder of the key's procNFe, or none>/Cancelamento-<key>-procEventoNfe.xml.
QString arquivoProcEventoCancelamento(const QString& chave);
// Writes the procEventoNFe (the signed evento and its retEvento); returns its path.
// Throws ErroServico.
QString gravarProcEventoCancelamento(const QString& chave, const QByteArray& eventoAssinado,
                                     const QByteArray& retEvento);

// procNFe/<the folder of the key's procNFe, or none>/110110-<key>-procEventoNfe.xml:
// the latest letter of the key.
QString arquivoProcEventoCCe(const QString& chave);
QString gravarProcEventoCCe(const QString& chave, const QByteArray& eventoAssinado, const QByteArray& retEvento);

} // namespace sefaz
