#pragma once
// A certificate authority made on the spot, for the tests and the test authority:
// its certificate, a server certificate for the loopback address and client
// certificates as PKCS#12 files, all with fresh keys.
#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace sefaz::teste {

struct CertificadoEmitido {
    QByteArray certificadoPem;
    QByteArray chavePem;
    QByteArray pkcs12; // client certificates only
    QString serie;     // hexadecimal, upper case
};

class AutoridadeCertificadora {
public:
    explicit AutoridadeCertificadora(const QString& nome = QStringLiteral("AC Teste Telvarin"));
    // The authority kept from an earlier run; throws when the two do not make one.
    AutoridadeCertificadora(const QByteArray& certificadoPem, const QByteArray& chavePem);
    ~AutoridadeCertificadora();
    AutoridadeCertificadora(const AutoridadeCertificadora&) = delete;
    AutoridadeCertificadora& operator=(const AutoridadeCertificadora&) = delete;

    QByteArray certificadoPem() const;
    QByteArray chavePem() const;
    // For 127.0.0.1 and localhost.
    CertificadoEmitido emitirServidor() const;
    // titular: the common name ("EMPRESA LTDA:11222333000181"); validity from inicio to fim.
    CertificadoEmitido emitirCliente(const QString& titular, const QString& senha, const QDateTime& inicio,
                                     const QDateTime& fim) const;
    // Valid from a day ago to a year ahead.
    CertificadoEmitido emitirCliente(const QString& titular, const QString& senha) const;

private:
    struct Dados;
    Dados* d_;
};

} // namespace sefaz::teste
