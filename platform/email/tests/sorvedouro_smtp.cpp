/*
 * Runs the SMTP sink as a child process and makes the certificate it shows. The constructor passes
 * the message file and options on the command line and reads the port from the first line of
 * output; the destructor closes the child's input and waits. Messages travel through a file with
 * one JSON object per line, read anew on each call.
 */
#include "platform/email/tests/sorvedouro_smtp.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace email::teste {

namespace {

// Static, so the files last as long as the test program and the folder is removed at its end.
QTemporaryDir& pastaCertificados()
{
    static QTemporaryDir p;
    return p;
}

CertificadoServidor fazerCertificado()
{
    CertificadoServidor c{pastaCertificados().filePath(QStringLiteral("servidor.pem")),
                          pastaCertificados().filePath(QStringLiteral("servidor.key"))};
    EVP_PKEY* chave = EVP_RSA_gen(2048);
    X509* x = X509_new();
    // The field counts from zero: 2 means X.509 version 3, which extensions need.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    // Valid from an hour ago until a day ahead, so a small clock difference does no harm.
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 24 * 3600);
    X509_set_pubkey(x, chave);
    X509_NAME* n = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(n, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer equal to subject: the certificate signs itself, and CA:TRUE below lets a client take
    // it as its own authority.
    X509_set_issuer_name(x, n);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
    for (auto [nid, valor] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* e = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor);
        X509_add_ext(x, e, -1);
        X509_EXTENSION_free(e);
    }
    // Signs last: a field changed after this would make the signature false.
    X509_sign(x, chave, EVP_sha256());
    FILE* f = fopen(QFile::encodeName(c.certificado).constData(), "wb");
    PEM_write_X509(f, x);
    fclose(f);
    f = fopen(QFile::encodeName(c.chave).constData(), "wb");
    PEM_write_PrivateKey(f, chave, nullptr, nullptr, 0, nullptr, nullptr);
    fclose(f);
    X509_free(x);
    EVP_PKEY_free(chave);
    return c;
}

} // namespace

const CertificadoServidor& certificadoServidor()
{
    static const CertificadoServidor c = fazerCertificado();
    return c;
}

SorvedouroSmtp::SorvedouroSmtp(ModoTls tls, bool autenticacao, int porta)
{
    QStringList args{QStringLiteral(TV_SORVEDOURO_SMTP), pasta_.filePath(QStringLiteral("mensagens.jsonl"))};
    if (tls != ModoTls::Nenhum)
        args << (tls == ModoTls::StartTls ? QStringLiteral("--starttls") : QStringLiteral("--smtps"))
             << certificadoServidor().certificado << certificadoServidor().chave;
    if (autenticacao) args << QStringLiteral("--auth");
    if (porta > 0) args << QStringLiteral("--porta") << QString::number(porta);
    processo_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processo_.start(QStringLiteral(TV_PYTHON3), args);
    if (!processo_.waitForStarted(10000)) {
        ADD_FAILURE() << "o sorvedouro SMTP não iniciou";
        return;
    }
    // Ends when a full line is there, or when 15 seconds bring no output or the process ends; then
    // readLine gives no number and the port stays 0.
    while (!processo_.canReadLine() && processo_.waitForReadyRead(15000)) {}
    porta_ = processo_.readLine().trimmed().toInt();
    // With a port chosen by the caller this is no failure here: the test must ask ativo().
    if (porta_ <= 0 && porta == 0) ADD_FAILURE() << "o sorvedouro SMTP não informou a porta";
}

SorvedouroSmtp::~SorvedouroSmtp()
{
    processo_.closeWriteChannel();
    if (!processo_.waitForFinished(10000)) {
        processo_.kill();
        processo_.waitForFinished(5000);
    }
}

QList<QJsonObject> SorvedouroSmtp::mensagens() const
{
    QList<QJsonObject> r;
    QFile f(pasta_.filePath(QStringLiteral("mensagens.jsonl")));
    // No file to open gives an empty list, the same answer as no message.
    if (!f.open(QIODevice::ReadOnly)) return r;
    for (const QByteArray& linha : f.readAll().split('\n'))
        if (!linha.trimmed().isEmpty()) r << QJsonDocument::fromJson(linha).object();
    return r;
}

QByteArray SorvedouroSmtp::conteudo(const QJsonObject& parte)
{
    return QByteArray::fromBase64(parte.value(QStringLiteral("conteudo")).toString().toLatin1());
}

} // namespace email::teste
