#pragma once
// The tests' own SMTP sink: python3-aiosmtpd on a free port of 127.0.0.1, started
// and stopped by the test, with what it received read back as JSON.
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace email::teste {

enum class ModoTls { Nenhum,
                     StartTls,
                     Implicito };

// A certificate for 127.0.0.1 made once per test program, and its key.
struct CertificadoServidor {
    QString certificado;
    QString chave;
};
const CertificadoServidor& certificadoServidor();

class SorvedouroSmtp {
public:
    // porta 0: a free one.
    explicit SorvedouroSmtp(ModoTls tls = ModoTls::Nenhum, bool autenticacao = false, int porta = 0);
    ~SorvedouroSmtp();

    int porta() const { return porta_; }
    bool ativo() const { return porta_ > 0; }
    // Each message received, in order.
    QList<QJsonObject> mensagens() const;
    // The decoded content of a part of a received message.
    static QByteArray conteudo(const QJsonObject& parte);

private:
    QTemporaryDir pasta_;
    QProcess processo_;
    int porta_ = 0;
};

} // namespace email::teste
