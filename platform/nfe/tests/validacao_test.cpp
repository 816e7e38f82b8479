// Schema validation: "OK" for a valid document, the schema's errors otherwise.
#include "platform/nfe/tests/apoio_servico.h"

namespace {

using nfeservice::NfeService;
using nfeservice::teste::TesteServico;

class Validacao : public TesteServico {
protected:
    // The minimal document signed, with a change made before signing.
    QString assinadoCom(const QByteArray& de, const QByteArray& para)
    {
        const QString arquivo = copiarNFeMinima();
        QByteArray xml = ler(arquivo);
        // The change is made before signing, so the signature covers the altered values. A text
        // not found in the document leaves it as it was, and the caller would then get "OK"
        // instead of the error it expects.
        xml.replace(de, para);
        gravar(arquivo, xml);
        // EXPECT rather than ASSERT, because ASSERT can only be used in functions that return
        // void.
        EXPECT_TRUE(
            NfeService(configuracao).AssinaXML(arquivo, QStringLiteral("infNFe")).contains(QLatin1String("sucesso")));
        return nfeservice::caminhoAssinado(arquivo);
    }
};

TEST_F(Validacao, ErrosDoSchemaNaResposta)
{
    struct Caso {
        const char* de;
        const char* para;
        const char* trecho; // of the answer
    };
    // The rows break the schema in different ways: another layout version, a state code outside
    // the list, a decimal comma, and an element where the layout does not allow it. trecho is the
    // name the error must mention.
    const Caso casos[] = {
        {"versao=\"3.10\"", "versao=\"2.00\"", "versao"},
        {"<cUF>35</cUF>", "<cUF>99</cUF>", "cUF"},
        {"<vNF>100.00</vNF>", "<vNF>100,00</vNF>", "vNF"},
        {"<transp>", "<transp><xNome>X</xNome>", "xNome"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.de);
        const QString resposta =
            NfeService(configuracao).ValidaXML(assinadoCom(c.de, c.para), QStringLiteral("nfe_v3.10.xsd"), -1);
        EXPECT_NE(resposta, QStringLiteral("OK"));
        EXPECT_TRUE(resposta.contains(QLatin1String(c.trecho))) << resposta.toStdString();
        // A schema error begins with the line it was found on, which sets it apart from answers
        // such as a missing schema.
        EXPECT_TRUE(resposta.startsWith(QLatin1String("linha "))) << resposta.toStdString();
    }
}

// The same service validates and batches what it just signed from its own tree, but
// only while the file still holds those bytes: a file changed since is judged as read.
TEST_F(Validacao, ArquivoMudadoDepoisDaAssinaturaEhJulgadoComoEsta)
{
    const QString arquivo = copiarNFeMinima();
    // The path is the same for every row; signing again at the top of the loop replaces the copy
    // the previous row altered.
    const QString assinado = nfeservice::caminhoAssinado(arquivo);
    struct Caso {
        const char* de;
        const char* para;
        const char* trecho; // of the answer; empty when valid
        bool lote;          // the batch is still made
    };
    // The second row is invalid by the schema yet still batched, since GeraLote asks for a
    // well-formed NFe and not for a valid one. The third changes the root's name, which both
    // operations reject.
    const Caso casos[] = {
        {"", "", "", true},
        {"<cUF>35</cUF>", "<cUF>99</cUF>", "cUF", true},
        {"<NFe xmlns", "<NFeX xmlns", "NFeX", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.de);
        // One instance signs, validates and batches, so whatever it keeps from signing is in play
        // when the file changes underneath it. A new one per row starts without the previous row's
        // state.
        NfeService s(configuracao);
        ASSERT_TRUE(s.AssinaXML(arquivo, QStringLiteral("infNFe")).contains(QLatin1String("sucesso")));
        if (*c.de) {
            QByteArray xml = ler(assinado);
            // When the root is renamed, its closing tag must follow, or the row would test
            // malformed XML instead of an unexpected root. In the cUF row "</NFe>" is replaced by
            // itself.
            xml.replace(c.de, c.para).replace("</NFe>", QByteArray("</") + (c.lote ? "NFe>" : "NFeX>"));
            gravar(assinado, xml);
        }
        const QString resposta = s.ValidaXML(assinado, QStringLiteral("nfe_v3.10.xsd"), -1);
        if (*c.trecho) {
            EXPECT_TRUE(resposta.startsWith(QLatin1String("linha "))) << resposta.toStdString();
            EXPECT_TRUE(resposta.contains(QLatin1String(c.trecho))) << resposta.toStdString();
        } else {
            EXPECT_EQ(resposta.toStdString(), "OK");
        }
        EXPECT_EQ(!s.GeraLote(assinado, 7).isEmpty(), c.lote);
    }
}

// The unsigned document lacks the Signature element the schema requires, so the error names it.
TEST_F(Validacao, SemAssinaturaNaoEhValido)
{
    const QString resposta = NfeService(configuracao).ValidaXML(copiarNFeMinima(), QStringLiteral("nfe_v3.10.xsd"), -1);
    EXPECT_TRUE(resposta.contains(QLatin1String("Signature"))) << resposta.toStdString();
}

TEST_F(Validacao, SchemaOuArquivoAusenteNaoEhOK)
{
    NfeService s(configuracao);
    // The document exists here and only the schema is missing; the next check reverses that, so
    // each message is tied to its own cause.
    EXPECT_TRUE(s.ValidaXML(copiarNFeMinima(), QStringLiteral("nao_existe.xsd"), -1)
                    .startsWith(QStringLiteral("Schema não encontrado")));
    EXPECT_TRUE(s.ValidaXML(caminho(QStringLiteral("nada.xml")), QStringLiteral("nfe_v3.10.xsd"), -1)
                    .startsWith(QStringLiteral("Arquivo XML inválido")));
}

} // namespace
