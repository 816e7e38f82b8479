#include "platform/nfe/servico/teste/certificados_teste.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace sefaz::teste {

namespace {

EVP_PKEY* novaChave()
{
    EVP_PKEY* k = EVP_RSA_gen(2048);
    if (!k) throw std::runtime_error("chave RSA não gerada");
    return k;
}

QString serieTexto(const X509* cert)
{
    BIGNUM* bn = ASN1_INTEGER_to_BN(X509_get0_serialNumber(cert), nullptr);
    char* hex = BN_bn2hex(bn);
    const QString s = QString::fromLatin1(hex).toUpper();
    OPENSSL_free(hex);
    BN_free(bn);
    return s;
}

void definirSerie(X509* cert)
{
    unsigned char bytes[12];
    RAND_bytes(bytes, sizeof bytes);
    bytes[0] &= 0x7F;
    bytes[0] |= 0x10;
    BIGNUM* bn = BN_bin2bn(bytes, sizeof bytes, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert));
    BN_free(bn);
}

void adicionarExtensao(X509* cert, X509* emissor, int nid, const char* valor)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, emissor, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor);
    if (!ext) throw std::runtime_error("extensão inválida");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

X509* novoCertificado(EVP_PKEY* chave, const QString& nome, const QDateTime& inicio, const QDateTime& fim)
{
    X509* cert = X509_new();
    X509_set_version(cert, 2);
    definirSerie(cert);
    ASN1_TIME_set(X509_getm_notBefore(cert), time_t(inicio.toSecsSinceEpoch()));
    ASN1_TIME_set(X509_getm_notAfter(cert), time_t(fim.toSecsSinceEpoch()));
    X509_set_pubkey(cert, chave);
    const QByteArray cn = nome.toUtf8();
    X509_NAME_add_entry_by_txt(X509_get_subject_name(cert), "C", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("BR"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(cert), "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(cn.constData()), -1, -1, 0);
    return cert;
}

QByteArray pem(const X509* cert)
{
    BIO* b = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(b, cert);
    char* dados = nullptr;
    const long n = BIO_get_mem_data(b, &dados);
    const QByteArray s(dados, n);
    BIO_free(b);
    return s;
}

QByteArray pem(EVP_PKEY* chave)
{
    BIO* b = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(b, chave, nullptr, nullptr, 0, nullptr, nullptr);
    char* dados = nullptr;
    const long n = BIO_get_mem_data(b, &dados);
    const QByteArray s(dados, n);
    BIO_free(b);
    return s;
}

} // namespace

struct AutoridadeCertificadora::Dados {
    EVP_PKEY* chave = nullptr;
    X509* cert = nullptr;
};

AutoridadeCertificadora::AutoridadeCertificadora(const QString& nome) : d_(new Dados)
{
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    d_->chave = novaChave();
    d_->cert = novoCertificado(d_->chave, nome, agora.addDays(-30), agora.addYears(5));
    X509_set_issuer_name(d_->cert, X509_get_subject_name(d_->cert));
    adicionarExtensao(d_->cert, d_->cert, NID_basic_constraints, "critical,CA:TRUE");
    adicionarExtensao(d_->cert, d_->cert, NID_key_usage, "critical,keyCertSign,cRLSign");
    adicionarExtensao(d_->cert, d_->cert, NID_subject_key_identifier, "hash");
    X509_sign(d_->cert, d_->chave, EVP_sha256());
}

AutoridadeCertificadora::AutoridadeCertificadora(const QByteArray& certificadoPem, const QByteArray& chavePem)
    : d_(new Dados)
{
    BIO* b = BIO_new_mem_buf(certificadoPem.constData(), int(certificadoPem.size()));
    d_->cert = PEM_read_bio_X509(b, nullptr, nullptr, nullptr);
    BIO_free(b);
    b = BIO_new_mem_buf(chavePem.constData(), int(chavePem.size()));
    d_->chave = PEM_read_bio_PrivateKey(b, nullptr, nullptr, nullptr);
    BIO_free(b);
    if (!d_->cert || !d_->chave || X509_check_private_key(d_->cert, d_->chave) != 1) {
        X509_free(d_->cert);
        EVP_PKEY_free(d_->chave);
        delete d_;
        throw std::runtime_error("certificado e chave da AC não se correspondem");
    }
}

AutoridadeCertificadora::~AutoridadeCertificadora()
{
    X509_free(d_->cert);
    EVP_PKEY_free(d_->chave);
    delete d_;
}

QByteArray AutoridadeCertificadora::certificadoPem() const { return pem(d_->cert); }

QByteArray AutoridadeCertificadora::chavePem() const { return pem(d_->chave); }

CertificadoEmitido AutoridadeCertificadora::emitirServidor() const
{
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    EVP_PKEY* chave = novaChave();
    X509* cert = novoCertificado(chave, QStringLiteral("localhost"), agora.addDays(-1), agora.addYears(1));
    X509_set_issuer_name(cert, X509_get_subject_name(d_->cert));
    adicionarExtensao(cert, d_->cert, NID_basic_constraints, "critical,CA:FALSE");
    adicionarExtensao(cert, d_->cert, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    adicionarExtensao(cert, d_->cert, NID_ext_key_usage, "serverAuth");
    X509_sign(cert, d_->chave, EVP_sha256());
    CertificadoEmitido e{pem(cert), pem(chave), {}, serieTexto(cert)};
    X509_free(cert);
    EVP_PKEY_free(chave);
    return e;
}

CertificadoEmitido AutoridadeCertificadora::emitirCliente(const QString& titular, const QString& senha,
                                                          const QDateTime& inicio, const QDateTime& fim) const
{
    EVP_PKEY* chave = novaChave();
    X509* cert = novoCertificado(chave, titular, inicio, fim);
    X509_set_issuer_name(cert, X509_get_subject_name(d_->cert));
    adicionarExtensao(cert, d_->cert, NID_basic_constraints, "critical,CA:FALSE");
    adicionarExtensao(cert, d_->cert, NID_key_usage, "critical,digitalSignature,nonRepudiation,keyEncipherment");
    adicionarExtensao(cert, d_->cert, NID_ext_key_usage, "clientAuth,emailProtection");
    X509_sign(cert, d_->chave, EVP_sha256());
    const QByteArray s = senha.toUtf8();
    const QByteArray nome = titular.toUtf8();
    PKCS12* p12 = PKCS12_create(s.constData(), nome.constData(), chave, cert, nullptr, 0, 0, 0, 0, 0);
    if (!p12) throw std::runtime_error("PKCS#12 não gerado");
    unsigned char* der = nullptr;
    const int n = i2d_PKCS12(p12, &der);
    CertificadoEmitido e{pem(cert), pem(chave), QByteArray(reinterpret_cast<const char*>(der), n), serieTexto(cert)};
    OPENSSL_free(der);
    PKCS12_free(p12);
    X509_free(cert);
    EVP_PKEY_free(chave);
    return e;
}

CertificadoEmitido AutoridadeCertificadora::emitirCliente(const QString& titular, const QString& senha) const
{
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    return emitirCliente(titular, senha, agora.addDays(-1), agora.addYears(1));
}

} // namespace sefaz::teste
