// The enveloped signature: the signed copy validates, verifies with xmlsec1, keeps
// the certificate alone in KeyInfo and carries no blanks between tags.
#include "platform/nfe/tests/apoio_servico.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <QRegularExpression>

namespace {

using nfeservice::NfeService;
using nfeservice::teste::certificadoComCadeia;
using nfeservice::teste::certificadoTeste;
using nfeservice::teste::TesteServico;
using nfeservice::teste::verificarComXmlsec1;

class Assinatura : public TesteServico {};

// Signs the minimal document once, then checks the copy from three sides: the schema, xmlsec1 and
// the bytes themselves.
TEST_F(Assinatura, CopiaAssinadaValidaEVerificaComXmlsec1)
{
    const QString arquivo = copiarNFeMinima();
    NfeService s(configuracao);
    const QString resposta = s.AssinaXML(arquivo, QStringLiteral("infNFe"));
    ASSERT_TRUE(resposta.contains(QLatin1String("sucesso"))) << resposta.toStdString();
    // Spelled out rather than taken from caminhoAssinado, so the test pins the name itself: the
    // assinado subfolder, with "-assinado" placed before the extension.
    const QString assinado = caminho(QStringLiteral("nfe/arquivos/assinado/NFe35240312345678000195550010000000011000012340-assinado.xml"));
    ASSERT_TRUE(QFile::exists(assinado));
    EXPECT_EQ(s.ValidaXML(assinado, QStringLiteral("nfe_v3.10.xsd"), -1).toStdString(), "OK");
    QString saida;
    EXPECT_TRUE(verificarComXmlsec1(assinado, certificadoTeste().pem, &saida)) << saida.toStdString();

    const QByteArray xml = ler(assinado);
    // The form the layout fixes, the reference to the element's Id and one certificate.
    for (const char* trecho : {"<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">",
                               "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>",
                               "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>",
                               "<Reference URI=\"#NFe35240312345678000195550010000000011000012340\">",
                               "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>",
                               "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/>",
                               "</infNFe><Signature"})
        EXPECT_TRUE(xml.contains(trecho)) << trecho;
    // The signer's certificate appears once, although text such as the algorithm URIs is only
    // checked for presence.
    EXPECT_EQ(xml.count("<X509Certificate>"), 1);
    // Starting at the root leaves out the XML declaration, so a line break after it does not count
    // against the checks below.
    const QByteArray corpo = xml.mid(xml.indexOf("<NFe"));
    // Looks for text made only of blanks between two tags. The next check is stricter about line
    // breaks, which may not appear even inside a value.
    EXPECT_FALSE(QString::fromUtf8(corpo).trimmed().contains(QRegularExpression(QStringLiteral(">\\s+<"))));
    EXPECT_FALSE(corpo.trimmed().contains('\n'));
    // Real UTF-8 passes through the signature untouched.
    EXPECT_TRUE(xml.contains("EMPRESA DE SÃO PAULO ÑANDU Nº 1ª"));
}

TEST_F(Assinatura, CertificadoComCadeiaPoeSoOCertificadoDoEmitente)
{
    // Must be set before the service is constructed, since the configuration is handed over there.
    configuracao.certificado = certificadoComCadeia().pfx;
    configuracao.senhaCertificado = certificadoComCadeia().senha;
    const QString arquivo = copiarNFeMinima();
    NfeService s(configuracao);
    ASSERT_TRUE(s.AssinaXML(arquivo, QStringLiteral("infNFe")).contains(QLatin1String("sucesso")));
    const QString assinado = nfeservice::caminhoAssinado(arquivo);
    // The PKCS#12 holds two certificates, the issuer's and the CA's, so a count of 1 shows the CA
    // was left out of the signature.
    EXPECT_EQ(ler(assinado).count("<X509Certificate>"), 1);
    EXPECT_EQ(s.ValidaXML(assinado, QStringLiteral("nfe_v3.10.xsd"), -1).toStdString(), "OK");
    QString saida;
    // The pem of this certificate holds the CA, not the signer. Verification therefore has to go
    // from the single certificate in KeyInfo up to the trusted CA.
    EXPECT_TRUE(verificarComXmlsec1(assinado, certificadoComCadeia().pem, &saida)) << saida.toStdString();
}

TEST_F(Assinatura, DocumentoAlteradoDepoisDeAssinadoNaoVerifica)
{
    const QString arquivo = copiarNFeMinima();
    NfeService s(configuracao);
    ASSERT_TRUE(s.AssinaXML(arquivo, QStringLiteral("infNFe")).contains(QLatin1String("sucesso")));
    const QString assinado = nfeservice::caminhoAssinado(arquivo);
    QByteArray xml = ler(assinado);
    // Changes a value inside the signed element, so its digest no longer matches the one in the
    // signature. If the minimal document lost this exact text, replace would change nothing, the
    // file would still verify and the test would fail.
    xml.replace("<vNF>100.00</vNF>", "<vNF>10.00</vNF>");
    gravar(assinado, xml);
    EXPECT_FALSE(verificarComXmlsec1(assinado, certificadoTeste().pem));
}

// Each refusal answers its reason and writes no signed copy.
TEST_F(Assinatura, RecusasDizemOMotivo)
{
    // preparar gets the configuration, the path and the tag by reference, so a row can spoil one
    // input and leave the others good. motivo is a fragment of the expected answer, not the whole
    // text.
    struct Caso {
        const char* nome;
        std::function<void(nfeservice::ConfiguracaoServico&, QString&, QString&)> preparar;
        const char* motivo;
    };
    const Caso casos[] = {
        {"senha errada", [](auto& c, QString&, QString&) { c.senhaCertificado = QStringLiteral("outra"); }, "senha incorreta"},
        {"sem certificado", [](auto& c, QString&, QString&) { c.certificado = QStringLiteral("/nao/existe.pfx"); }, "Certificado não encontrado"},
        {"sem o elemento", [](auto&, QString&, QString& tag) { tag = QStringLiteral("infEvento"); }, "não encontrado no arquivo"},
        {"arquivo quebrado", [this](auto&, QString& arquivo, QString&) { gravar(arquivo, "<NFe><infNFe>"); }, "Arquivo XML inválido"},
        {"com DTD", [this](auto&, QString& arquivo, QString&) {
             gravar(arquivo, "<?xml version=\"1.0\"?><!DOCTYPE NFe [<!ENTITY x \"y\">]><NFe><infNFe Id=\"NFe1\">&x;</infNFe></NFe>");
         },
         "DTD"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A fresh copy for each row keeps one row's wrong password or missing certificate from
        // reaching the next.
        auto c = configuracao;
        QString arquivo = copiarNFeMinima();
        // The rows share one file name, so a signed copy left behind would be mistaken for output
        // of the refused call.
        QFile::remove(nfeservice::caminhoAssinado(arquivo));
        QString tag = QStringLiteral("infNFe");
        // Runs after the document is copied, because two of the rows overwrite that file with
        // their own content.
        caso.preparar(c, arquivo, tag);
        const QString resposta = NfeService(c).AssinaXML(arquivo, tag);
        EXPECT_FALSE(resposta.contains(QLatin1String("sucesso")));
        EXPECT_TRUE(resposta.contains(QString::fromUtf8(caso.motivo))) << resposta.toStdString();
        EXPECT_FALSE(QFile::exists(nfeservice::caminhoAssinado(arquivo)));
    }
}

TEST_F(Assinatura, SemAPastaDosAssinadosARespostaNaoEhSucesso)
{
    const QString arquivo = copiarNFeMinima();
    // Removes the folder SetUp made while the input, the certificate and the tag stay good, so the
    // failure left to report is that of writing the signed copy.
    QDir(caminho(QStringLiteral("nfe/arquivos/assinado"))).removeRecursively();
    const QString resposta = NfeService(configuracao).AssinaXML(arquivo, QStringLiteral("infNFe"));
    EXPECT_FALSE(resposta.contains(QLatin1String("sucesso")));
    EXPECT_TRUE(resposta.contains(QStringLiteral("Não foi possível gravar"))) << resposta.toStdString();
}

} // namespace
