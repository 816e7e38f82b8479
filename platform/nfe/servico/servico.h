#pragma once
// The NF-e service component as the NF-e jobs call it: one object per job, the
// web services of the tax authority and the DANFE and mail it hands on. The
// answers are texts; the callers look for the markers they know ("sucesso",
// "Autorizado o uso da NF-e", "Rejeição", "Denegação", "OK", ...).
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>

namespace sefaz {

// A call that could not be made or answered: no address, no certificate, the
// network, a fault of the service. The description is meant for the user.
class ErroServico : public std::runtime_error {
public:
    explicit ErroServico(const QString& descricao) : std::runtime_error(descricao.toStdString()), descricao_(descricao)
    {}
    const QString& descricao() const { return descricao_; }

private:
    QString descricao_;
};

// A refusal met before anything left the machine (a bad argument, a text the authority does not
// accept, no address, no certificate, the signature): the authority knows nothing of the call.
class ErroAntesDoEnvio : public ErroServico {
public:
    using ErroServico::ErroServico;
};

class Servico {
public:
    virtual ~Servico() = default;

    // Sends the batch file (enviNFe). Holds "sucesso" and, from its 5th character
    // on, the receipt's digits when the authority received it; "Denegação" when it
    // denied the use of the NF-e; otherwise the authority's code and reason.
    virtual QString NFeAutorizacao(const QString& arquivoLote) = 0;
    // The processing result of a receipt; holds "Rejeição" when rejected.
    virtual QString NFeRetAutorizacao(const QString& recibo) = 0;
    // The state of an NF-e by its key: "Autorizado o uso da NF-e" (the date, the
    // time and the protocol at fixed places, see posicoesConsulta), "Cancelamento
    // de NF-e homologado" or the authority's code and reason ("Rejeição: ...").
    // An authorised NF-e has its procNFe written.
    virtual QString NfeConsulta(const QString& chave) = 0;
    // The distribution file (the procNFe) of the key: its path, or empty text.
    virtual QString DistribuicaoNFe(const QString& chave) = 0;
    // The DANFE of the document: modo 3 shows it for printing, 2 writes the PDF.
    virtual bool NFeDanfe(const QString& documento, const QString& pdf, int modo, int contingencia) = 0;
    // The authority's service status; empty text when it gave none.
    virtual QString NfeStatusServico() = 0;
    // The cancellation event (110111) of an authorised NF-e, signed and sent in a
    // batch of one. A registered event answers "Evento registrado e vinculado a
    // NF-e", "Evento registrado, mas não vinculado a NF-e" or "Cancelamento homologado
    // fora de prazo"; an NF-e the authority holds as cancelled answers "Rejeição:
    // Cancelamento para NF-e já cancelada"; any other refusal holds "Rejeição". When
    // the answer carries a protocol it ends with its 15 digits. A registered event
    // has its procEventoNFe written ("Cancelamento-<key>-procEventoNfe.xml").
    virtual QString NfeCancelamentoEvento(const QString& idLote, const QString& chave, const QString& sequencia,
                                          const QString& protocolo, const QString& justificativa);
    // The correction letter (110110) of an NF-e, signed and sent in a batch of one:
    // sequencia 1 to 20, dhEvento "yyyy-mm-ddThh:mm:ss-03:00", the correction as plain
    // text. A registered letter answers "135 - Evento registrado e vinculado a NF-e" or
    // "136 - Evento registrado, mas não vinculado a NF-e", ending with its protocol's 15
    // digits, and has its procEventoNFe written ("110110-<key>-procEventoNfe.xml");
    // any other answer holds the authority's code and "Rejeição".
    virtual QString GeraCCe(const QString& chave, const QString& sequencia, const QString& tpEvento,
                            const QString& dhEvento, const QString& correcao);
    // The letter of an event file: modo 3 shows it for printing, 2 writes the PDF.
    virtual bool ImpressaoCCe(const QString& evento, const QString& pdf, int modo);
    // Voids the range of the store's series in the year (2 digits): begins with "102"
    // when the authority voided it, with the protocol's 15 digits at the end.
    virtual QString NfeInutilizacao(const QString& ano, const QString& numeroInicial, const QString& numeroFinal,
                                    const QString& justificativa);
    // Sends a mail from the NF-e mailbox; "OK" when sent, else the reason.
    // anexos: paths joined by ";".
    virtual QString EnviaEmail(const QString& destinatario, const QString& assunto, const QString& corpoHtml,
                               const QString& anexos) = 0;
};

// Where the date, the time and the protocol stand in an authorised consultation
// answer (1-based start, length), as the states' answer-cut columns give them.
struct PosicoesConsulta {
    int dataInicio = 83, dataTamanho = 10;
    int horaInicio = 94, horaTamanho = 8;
    int protocoloInicio = 109, protocoloTamanho = 15;
};
inline constexpr PosicoesConsulta posicoesConsulta{};

// The component for one job: the real one unless a test installed another.
std::unique_ptr<Servico> criarServico();
using FabricaServico = std::function<std::unique_ptr<Servico>()>;
void definirFabricaServico(FabricaServico fabrica); // empty puts the real one back

// --- What the component hands on ---

// The correction-letter printer: event file, PDF path (empty: none), mode.
using ImpressoraCCe = std::function<bool(const QString& evento, const QString& pdf, int modo)>;
void definirImpressoraCCe(ImpressoraCCe impressora);

// One message of the NF-e mail.
struct MensagemEmail {
    QString servidor;
    QString porta;
    bool ssl = false;
    bool autenticar = false;
    QString usuario;
    QString senha; // in clear for the sender only
    QString remetente;
    QString nomeExibicao;
    QString destinatario;
    QString assunto;
    QString corpoHtml;
    QStringList anexos;
};
// Empty text when sent, else the reason.
using EnviadorEmail = std::function<QString(const MensagemEmail&)>;
void definirEnviadorEmail(EnviadorEmail enviador);
const EnviadorEmail& enviadorEmail();

// The DANFE printer: document, PDF path (empty: none), mode (1 printer, 2 PDF,
// 3 preview), contingency.
using ImpressoraDanfe = std::function<bool(const QString& documento, const QString& pdf, int modo, bool contingencia)>;
void definirImpressoraDanfe(ImpressoraDanfe impressora);
const ImpressoraDanfe& impressoraDanfe();

} // namespace sefaz
