// The enviNFe batch around the signed document, valid against its own schema.
#include "platform/nfe/tests/apoio_servico.h"

#include <QDir>
#include <QFile>

namespace {

using nfeservice::NfeService;
using nfeservice::teste::certificadoTeste;
using nfeservice::teste::TesteServico;
using nfeservice::teste::verificarComXmlsec1;

class Lote : public TesteServico {};

// Follows one document through signing, batching, validation and verification with a single
// service.
TEST_F(Lote, LoteValidoComANFeAssinadaComoFoiAssinada)
{
    const QString arquivo = copiarNFeMinima();
    NfeService s(configuracao);
    ASSERT_TRUE(s.AssinaXML(arquivo, QStringLiteral("infNFe")).contains(QLatin1String("sucesso")));
    const QString assinado = nfeservice::caminhoAssinado(arquivo);
    const QString lote = s.GeraLote(assinado, 42);
    ASSERT_FALSE(lote.isEmpty());
    // The batch number is padded to 12 digits in the file name, while idLote inside the file
    // carries plain 42.
    EXPECT_EQ(lote, caminho(QStringLiteral("nfe/lotes/000000000042-env-lot.xml")));
    const QByteArray xml = ler(lote);
    EXPECT_TRUE(xml.startsWith(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
        "versao=\"3.10\"><idLote>42</idLote><indSinc>0</indSinc><NFe"));
    const QByteArray nfe = ler(assinado);
    // The signed element must appear in the batch byte for byte. The comparison starts at "<NFe"
    // because an XML declaration cannot stand inside another document, and trimmed drops blanks at
    // the end of the file.
    EXPECT_TRUE(xml.contains(nfe.mid(nfe.indexOf("<NFe")).trimmed()));
    EXPECT_EQ(s.ValidaXML(lote, QStringLiteral("enviNFe_v3.10.xsd"), -1).toStdString(), "OK");
    // The signature still holds inside the batch.
    QString saida;
    EXPECT_TRUE(verificarComXmlsec1(lote, certificadoTeste().pem, &saida)) << saida.toStdString();
}

TEST_F(Lote, SemLoteORespostaEhVazia)
{
    const QString arquivo = copiarNFeMinima();
    NfeService s(configuracao);
    ASSERT_TRUE(s.AssinaXML(arquivo, QStringLiteral("infNFe")).contains(QLatin1String("sucesso")));
    const QString assinado = nfeservice::caminhoAssinado(arquivo);
    EXPECT_TRUE(s.GeraLote(caminho(QStringLiteral("nada.xml")), 1).isEmpty());
    // Zero is refused as a batch number even though the document is good.
    EXPECT_TRUE(s.GeraLote(assinado, 0).isEmpty());
    // Only a whole, well-formed NFe goes into a batch.
    const QByteArray nfe = ler(assinado);
    // In order: a document cut 20 bytes short, so its closing tag is missing; a well-formed one
    // with another root; one whose entity is declared in a DTD; and one whose entity is declared
    // nowhere.
    const std::pair<const char*, QByteArray> recusados[] =
        {{"cortada.xml", nfe.left(nfe.size() - 20)},
         {"outra.xml", "<?xml version=\"1.0\"?><cancNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"/>"},
         {"dtd.xml", "<?xml version=\"1.0\"?><!DOCTYPE NFe [<!ENTITY e \"São Paulo\">]><NFe>&e;</NFe>"},
         {"entidade.xml", "<NFe>&e;</NFe>"}};
    for (const auto& [nome, bytes] : recusados) {
        QFile f(caminho(QLatin1String(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        // Closing flushes the buffered bytes, so GeraLote reads the complete file.
        f.close();
        EXPECT_TRUE(s.GeraLote(f.fileName(), 7).isEmpty()) << nome;
    }
    // The four refused files used batch number 7, so this one check covers them.
    EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("nfe/lotes/000000000007-env-lot.xml"))));
    // Kept for the end, because the earlier refusals must happen while the batch folder still
    // exists.
    QDir(configuracao.pastaLotes).removeRecursively();
    EXPECT_TRUE(s.GeraLote(assinado, 1).isEmpty());
}

} // namespace
