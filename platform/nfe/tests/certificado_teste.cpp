/*
 * Generates RSA keys and certificates with OpenSSL, stores them as PKCS#12 and PEM files in one
 * temporary folder, and runs xmlsec1 against such a PEM. The two public accessors keep their
 * result in function statics, so the slow key generation happens on first use and later calls
 * return the same files. Tests sign with the pfx and senha and pass the pem to the verifier as the
 * trust anchor.
 */
#include "platform/nfe/tests/certificado_teste.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace nfeservice::teste {

namespace {

QTemporaryDir& pasta()
{
    static QTemporaryDir p;
    return p;
}

// With emissora and emissor null the result is self-signed; with both given it is issued by that
// CA. The caller owns the returned certificate and must free it.
X509* certificadoAssinado(EVP_PKEY* chave, const char* nome, EVP_PKEY* emissora, X509* emissor)
{
    X509* x = X509_new();
    // The version field counts from zero, so 2 means X.509 v3, which extensions require.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), emissor ? 2 : 1);
    // Validity starts an hour in the past, so a small clock difference does not make the
    // certificate not yet valid.
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 365L * 24 * 3600);
    X509_set_pubkey(x, chave);
    X509_NAME* n = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(n, "C", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("BR"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(n, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(nome), -1, -1, 0);
    X509_set_issuer_name(x, emissor ? X509_get_subject_name(emissor) : n);
    if (!emissor && !emissora) {
        // A certificate that signs others must say it is an authority.
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
        X509_EXTENSION* e = X509V3_EXT_conf_nid(nullptr, &ctx, NID_basic_constraints, "critical,CA:TRUE");
        X509_add_ext(x, e, -1);
        X509_EXTENSION_free(e);
    }
    // Signing comes last because the signature covers the names, dates, key and extensions set
    // above; a later change would invalidate it.
    X509_sign(x, emissora ? emissora : chave, EVP_sha256());
    return x;
}

void gravarPem(X509* x, const QString& caminho)
{
    FILE* f = fopen(QFile::encodeName(caminho).constData(), "wb");
    PEM_write_X509(f, x);
    fclose(f);
}

CertificadoTeste fazer(const QString& nome, bool comCadeia)
{
    CertificadoTeste c;
    // The password has a space and a non-ASCII letter, so the tests also cover its conversion to
    // UTF-8.
    c.senha = QStringLiteral("Senha São Paulo 1");
    c.pfx = pasta().filePath(nome + QStringLiteral(".pfx"));
    c.pem = pasta().filePath(nome + QStringLiteral(".pem"));
    EVP_PKEY* chave = EVP_RSA_gen(2048);
    EVP_PKEY* chaveCa = comCadeia ? EVP_RSA_gen(2048) : nullptr;
    X509* ca = comCadeia ? certificadoAssinado(chaveCa, "AC TESTE", nullptr, nullptr) : nullptr;
    X509* x = certificadoAssinado(chave, "EMPRESA TESTE:12345678000195", chaveCa, ca);
    STACK_OF(X509)* cadeia = nullptr;
    if (ca) {
        cadeia = sk_X509_new_null();
        sk_X509_push(cadeia, ca);
    }
    const QByteArray senha = c.senha.toUtf8();
    // The zeros select OpenSSL's default algorithms and iteration counts.
    PKCS12* p12 = PKCS12_create(senha.constData(), "teste", chave, x, cadeia, 0, 0, 0, 0, 0);
    FILE* f = fopen(QFile::encodeName(c.pfx).constData(), "wb");
    i2d_PKCS12_fp(f, p12);
    fclose(f);
    // A self-signed certificate is its own trust anchor; a chained one is trusted by its CA.
    gravarPem(ca ? ca : x, c.pem);
    PKCS12_free(p12);
    // Frees the stack but not the certificate in it, which is why ca is released separately below.
    sk_X509_free(cadeia);
    X509_free(x);
    X509_free(ca);
    EVP_PKEY_free(chave);
    EVP_PKEY_free(chaveCa);
    return c;
}

} // namespace

const CertificadoTeste& certificadoTeste()
{
    static const CertificadoTeste c = fazer(QStringLiteral("empresa"), false);
    return c;
}

const CertificadoTeste& certificadoComCadeia()
{
    static const CertificadoTeste c = fazer(QStringLiteral("empresa-cadeia"), true);
    return c;
}

QString pastaSchemasTeste() { return QStringLiteral(TV_SCHEMAS_NFE); }

bool verificarComXmlsec1(const QString& assinado, const QString& pemConfiavel, QString* saida)
{
    QProcess p;
    // xmlsec1's error output joins its standard output, so saida carries the reason for a failure.
    p.setProcessChannelMode(QProcess::MergedChannels);
    // No DTD is loaded to say which attribute is an ID, so --id-attr names Id on infNFe. Without
    // it the reference "#NFe..." could not be resolved to the signed element.
    p.start(QStringLiteral(TV_XMLSEC1),
            {QStringLiteral("--verify"), QStringLiteral("--id-attr:Id"), QStringLiteral("http://www.portalfiscal.inf.br/nfe:infNFe"),
             QStringLiteral("--trusted-pem"), pemConfiavel, assinado});
    p.waitForFinished(30000);
    if (saida) *saida = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace nfeservice::teste
