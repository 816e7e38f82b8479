#pragma once
// A loopback tax authority over HTTPS for the tests and a developer's manual run:
// it asks for the client certificate and accepts only one its CA issued, checks
// the SOAP header, the messages against the schemas and each NF-e's signature,
// and answers the batch, receipt, consultation and status services as the
// authority does: authorised, rejected, denied, or a batch in processing first.
#include "platform/nfe/servico/soap.h"
#include "platform/nfe/servico/teste/certificados_teste.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace sefaz::teste {

enum class Desfecho { Autorizar, Rejeitar, Denegar };

struct Cenario {
    Desfecho desfecho = Desfecho::Autorizar;
    QString cStat; // of a rejection or a denial
    QString xMotivo;
    int emProcessamento = 0; // the receipt answers 105 this many times first

    static Cenario rejeitar(const QString& cStat, const QString& xMotivo);
    static Cenario denegar(const QString& cStat = QStringLiteral("301"));
};

struct PedidoRecebido {
    QString caminho;
    QString acao;        // the action of the Content-Type
    QByteArray corpo;    // the SOAP envelope
    QByteArray mensagem; // the message inside nfeDadosMsg
    QString titular;     // the client certificate's common name
};

class AutoridadeTeste {
public:
    // Listens on 127.0.0.1 (porta 0: a free one) with a server certificate of ac.
    explicit AutoridadeTeste(const AutoridadeCertificadora& ac, int porta = 0);
    ~AutoridadeTeste();
    AutoridadeTeste(const AutoridadeTeste&) = delete;
    AutoridadeTeste& operator=(const AutoridadeTeste&) = delete;

    int porta() const;
    QString endereco(Operacao operacao) const;

    void definirCenario(const QString& chave, const Cenario& cenario);
    void definirCenarioPadrao(const Cenario& cenario);
    // The consultation of the key answers "Cancelamento de NF-e homologado"; its
    // cancellation event answers 218 (already cancelled).
    void marcarCancelada(const QString& chave);
    // The key authorised with that protocol, as after its batch and receipt.
    void registrarAutorizada(const QString& chave, const QString& nProt);
    // The next cancellation events of the key answer this cStat and reason (135,
    // 136 and 155 register the event). By default: 135 for an NF-e it authorised
    // with the protocol sent, 222 for another protocol, 218 for one already
    // cancelled, 136 for a key it does not know.
    void definirRespostaEvento(const QString& chave, const QString& cStat, const QString& xMotivo);
    // The next voidings answer this cStat and reason instead of 102 (an empty cStat
    // puts the default back: 102, or 256 for a range that overlaps one voided).
    void definirRespostaInutilizacao(const QString& cStat, const QString& xMotivo);
    // The cancellation protocol the authority holds for the key; empty when none.
    QString protocoloCancelamento(const QString& chave) const;

    // The HTTP answer written as is in place of the service's, in the pieces the
    // function gives (enviados: the bytes written so far) until it gives an empty
    // one; an empty function puts the services back.
    using RespostaCrua = std::function<QByteArray(qsizetype enviados)>;
    void definirRespostaCrua(RespostaCrua resposta);

    QList<PedidoRecebido> pedidos() const;
    // TLS handshakes it refused (no client certificate, or one of another CA).
    int conexoesRecusadas() const;
    // With TLS 1.3 the client may see its refusal before the server has counted it:
    // waits for the count to reach n, however long the server takes (the runner's limit for
    // a case catches a count that never comes), and answers the count.
    int esperarConexoesRecusadas(int n) const;

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};

} // namespace sefaz::teste
