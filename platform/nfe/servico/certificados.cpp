/*
 * Keeps PKCS#12 files in one folder and pairs each with a password sealed under a name made from
 * the file's own name. importar proves that the password opens the file before it writes anything;
 * listar opens every file with its kept password and records why one fails. abrir builds on
 * listar, picks by serial and validity, then reads the bytes and the password again for the
 * caller. certificadoParaAssinatura wraps abrir and turns its exception into a reason. Nothing is
 * cached, so a file or password changed between two calls is seen by the next.
 */
#include "platform/nfe/servico/certificados.h"

#include "platform/arquivos/caminhos.h"
#include "platform/nfe/xml_seguro.h"
#include "platform/nfe/servico/servico.h"
#include "platform/segredos/instalacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>

#include <mutex>

namespace sefaz {

namespace {

// PKCS#12 files exported by older systems use algorithms OpenSSL 3 keeps in its
// legacy provider.
void carregarProvedores()
{
    // Runs once per process, even with several threads. The default provider is named too because
    // loading any provider explicitly stops OpenSSL from loading the default one by itself.
    // Clearing the queue keeps a missing legacy provider from showing up later as the error of
    // another call.
    static std::once_flag uma;
    std::call_once(uma, [] {
        OSSL_PROVIDER_load(nullptr, "legacy");
        OSSL_PROVIDER_load(nullptr, "default");
        ERR_clear_error();
    });
}

// Only the file name enters the key, so the folder can move without losing the passwords. importar
// must use the same name that listar later finds on disk.
QString nomeSegredoCertificados(const QString& arquivo)
{
    return QStringLiteral("Certificado/") + QFileInfo(arquivo).fileName();
}

// ASN1_TIME_to_tm counts years from 1900 and months from 0, in GMT: tm_year 126 with tm_mon 0
// becomes January 2026. A null or unreadable time gives an invalid QDateTime, which vencidoEm
// takes as expired.
QDateTime paraData(const ASN1_TIME* t)
{
    struct tm tm {};
    if (!t || ASN1_TIME_to_tm(t, &tm) != 1)
        return {};
    return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday), QTime(tm.tm_hour, tm.tm_min, tm.tm_sec),
                     Qt::UTC);
}

QString nomeComum(X509* cert)
{
    X509_NAME* nome = X509_get_subject_name(cert);
    const int i = X509_NAME_get_index_by_NID(nome, NID_commonName, -1);
    // A subject without a common name gives empty text; listar then shows the file name in its
    // place.
    if (i < 0)
        return {};
    unsigned char* utf8 = nullptr;
    const int n = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(nome, i)));
    if (n < 0)
        return {};
    const QString s = QString::fromUtf8(reinterpret_cast<const char*>(utf8), n);
    // ASN1_STRING_to_UTF8 allocates the buffer, so it is released here, after QString has copied
    // it.
    OPENSSL_free(utf8);
    return s;
}

// BN_bn2hex writes whole bytes, so the number 0xA2B becomes "0A2B". That leading zero is part of
// the text abrir compares; only the letter case is ignored there.
QString serie(X509* cert)
{
    BIGNUM* bn = ASN1_INTEGER_to_BN(X509_get0_serialNumber(cert), nullptr);
    if (!bn)
        return {};
    char* hex = BN_bn2hex(bn);
    const QString s = QString::fromLatin1(hex).toUpper();
    OPENSSL_free(hex);
    BN_free(bn);
    return s;
}

// existe tells a kept empty password from no password at all, as both return empty text. A failure
// of the secret store also leaves existe false, so listar reports it as a password not registered.
QString senhaGuardada(const QString& arquivo, bool& existe)
{
    existe = false;
    try {
        const auto s = segredos::instalacao().segredo(nomeSegredoCertificados(arquivo));
        existe = s.has_value();
        return s.value_or(QString());
    } catch (const segredos::ErroSegredo&) {
        return {};
    }
}

// A PKCS#12 file holds a few kilobytes.
constexpr qsizetype klTamanhoMaximoCertificado = 1024 * 1024;

// Only a regular file of a certificate's size: a FIFO or a device named in its
// place is refused before anything is read from it.
QByteArray lerArquivo(const QString& caminho, QString* erro = nullptr)
{
    // A refused file and an empty one both come back as no bytes; only erro can tell them apart.
    return nfeservice::lerArquivoLimitado(caminho, klTamanhoMaximoCertificado, erro).value_or(QByteArray());
}

} // namespace

bool Certificado::vencidoEm(const QDate& hoje) const
{
    // The end of validity is kept in UTC and compared as a local day. At UTC-3, an end at 01:00
    // UTC on the 11th is 22:00 on the 10th: still valid with hoje on the 10th, expired on the
    // 11th.
    return !validoAte.isValid() || hoje > validoAte.toLocalTime().date();
}

Certificado lerCertificado(const QString& arquivo, const QByteArray& conteudo, const QString& senha)
{
    // The providers must be loaded before the MAC check and the parsing, which look up their
    // algorithms there.
    carregarProvedores();
    Certificado c;
    c.arquivo = arquivo;
    // The BIO reads conteudo in place without copying it. It can be freed right after decoding,
    // since the PKCS12 structure holds its own data.
    BIO* bio = BIO_new_mem_buf(conteudo.constData(), int(conteudo.size()));
    PKCS12* p12 = bio ? d2i_PKCS12_bio(bio, nullptr) : nullptr;
    BIO_free(bio);
    if (!p12) {
        c.motivo = QStringLiteral("O arquivo não é um certificado PKCS#12.");
        ERR_clear_error();
        return c;
    }
    const QByteArray s = senha.toUtf8();
    EVP_PKEY* chave = nullptr;
    X509* cert = nullptr;
    // The MAC is checked apart from the parsing so that a wrong password gets its own reason,
    // distinct from a missing key or an algorithm not accepted.
    if (PKCS12_verify_mac(p12, s.constData(), int(s.size())) != 1) {
        c.motivo = QStringLiteral("A senha do certificado não confere.");
    } else if (PKCS12_parse(p12, s.constData(), &chave, &cert, nullptr) != 1 || !cert || !chave) {
        c.motivo = QStringLiteral("O certificado não pôde ser aberto (falta a chave privada ou o algoritmo não é aceito).");
    } else {
        c.titular = nomeComum(cert);
        c.serie = serie(cert);
        c.validoDesde = paraData(X509_get0_notBefore(cert));
        c.validoAte = paraData(X509_get0_notAfter(cert));
        c.legivel = true;
    }
    // Reached by failure and success alike. Both pointers start null and OpenSSL's free functions
    // accept null, so no branch needs its own cleanup.
    EVP_PKEY_free(chave);
    X509_free(cert);
    PKCS12_free(p12);
    ERR_clear_error();
    return c;
}

RepositorioCertificados::RepositorioCertificados(QString pasta) : pasta_(std::move(pasta)) {}

QString RepositorioCertificados::pastaPadrao()
{
    return arquivos::juntarCaminho(arquivos::pastaPrograma(), QStringLiteral("nfe/certificados"));
}

QList<Certificado> RepositorioCertificados::listar() const
{
    QList<Certificado> lista;
    const QFileInfoList arquivos =
        QDir(pasta_).entryInfoList({QStringLiteral("*.pfx"), QStringLiteral("*.p12")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& info : arquivos) {
        bool existe = false;
        const QString senha = senhaGuardada(info.absoluteFilePath(), existe);
        Certificado c = lerCertificado(info.absoluteFilePath(), lerArquivo(info.absoluteFilePath()), senha);
        // With no password kept, the file was still tried with an empty one. The result is
        // overruled here, so legivel true also means that a password is stored.
        if (!existe) {
            c.legivel = false;
            c.motivo = QStringLiteral("A senha do certificado não foi cadastrada.");
        }
        if (!c.legivel && c.titular.isEmpty())
            c.titular = info.fileName();
        lista.append(c);
    }
    return lista;
}

Certificado RepositorioCertificados::importar(const QString& origem, const QString& senha)
{
    QString erro;
    const QByteArray conteudo = lerArquivo(origem, &erro);
    if (conteudo.isEmpty())
        throw ErroServico(QStringLiteral("Não foi possível ler o certificado ") + origem + QStringLiteral(".")
                          + (erro.isEmpty() ? QString() : u' ' + erro));
    const QString destino = arquivos::juntarCaminho(pasta_, QFileInfo(origem).fileName());
    // Read with the destination path, so the returned arquivo names the copy. A wrong password
    // ends here, before the folder or an earlier copy of the same name is touched.
    Certificado c = lerCertificado(destino, conteudo, senha);
    if (!c.legivel)
        throw ErroServico(c.motivo);
    if (!QDir().mkpath(pasta_))
        throw ErroServico(QStringLiteral("Não foi possível criar a pasta ") + pasta_ + QStringLiteral("."));
    QFile::setPermissions(pasta_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QSaveFile f(destino);
    if (!f.open(QIODevice::WriteOnly))
        throw ErroServico(QStringLiteral("Não foi possível gravar ") + destino + QStringLiteral(": ") + f.errorString());
    // Set on the temporary file before the contents go in, so the key material is not written
    // under wider permissions. QSaveFile remembers a failed write and makes commit return false,
    // which leaves an existing destination as it was.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    f.write(conteudo);
    if (!f.commit())
        throw ErroServico(QStringLiteral("Não foi possível gravar ") + destino + QStringLiteral(": ") + f.errorString());
    try {
        segredos::instalacao().definirSegredo(nomeSegredoCertificados(destino), senha);
    } catch (const segredos::ErroSegredo& e) {
        throw ErroServico(e.descricao());
    }
    return c;
}

CertificadoAberto RepositorioCertificados::abrir(const QString& serieProcurada, const QDate& hoje) const
{
    if (serieProcurada.trimmed().isEmpty())
        throw ErroServico(QStringLiteral("Nenhum certificado digital foi escolhido nos parâmetros da NF-e."));
    const QList<Certificado> lista = listar();
    for (const Certificado& c : lista) {
        // The first readable match in name order decides. Spaces around the asked serial are
        // ignored.
        if (!c.legivel || c.serie.compare(serieProcurada.trimmed(), Qt::CaseInsensitive) != 0)
            continue;
        if (c.vencidoEm(hoje))
            throw ErroServico(QStringLiteral("O certificado digital de \"%1\" venceu em %2.")
                                  .arg(c.titular, c.validoAte.toLocalTime().toString(QStringLiteral("dd/MM/yyyy"))));
        bool existe = false;
        CertificadoAberto aberto;
        // Certificado carries neither the bytes nor the password, so both are fetched again from
        // the same path.
        aberto.dados = c;
        aberto.pkcs12 = lerArquivo(c.arquivo);
        aberto.senha = senhaGuardada(c.arquivo, existe);
        return aberto;
    }
    // An unreadable file may be the one asked for: say why each one is.
    QStringList ilegiveis;
    for (const Certificado& c : lista)
        if (!c.legivel)
            ilegiveis << QFileInfo(c.arquivo).fileName() + QStringLiteral(": ") + c.motivo;
    QString texto = QStringLiteral("O certificado digital de série %1 não foi encontrado em %2.").arg(serieProcurada, pasta_);
    if (!ilegiveis.isEmpty())
        texto += QStringLiteral(" ") + ilegiveis.join(QStringLiteral(" "));
    throw ErroServico(texto);
}

QString RepositorioCertificados::arquivoAutoridades() const
{
    const QString a = arquivos::juntarCaminho(pasta_, QStringLiteral("autoridades.pem"));
    return QFileInfo::exists(a) ? a : QString();
}

// Only ErroServico becomes motivo; arquivo and senha are filled after abrir has succeeded, never
// one without the other.
CertificadoAssinatura certificadoParaAssinatura(const QString& serie, const QDate& hoje)
{
    CertificadoAssinatura a;
    try {
        const CertificadoAberto c = RepositorioCertificados().abrir(serie.trimmed(), hoje);
        a.arquivo = c.dados.arquivo;
        a.senha = c.senha;
    } catch (const ErroServico& e) {
        a.motivo = e.descricao();
    }
    return a;
}

} // namespace sefaz
