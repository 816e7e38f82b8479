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
        xml.replace(de, para);
        gravar(arquivo, xml);
        EXPECT_TRUE(NfeService(configuracao).AssinaXML(arquivo, QStringLiteral("infNFe")).contains(QLatin1String("sucesso")));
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
    const Caso casos[] = {
        {"versao=\"3.10\"", "versao=\"2.00\"", "versao"},
        {"<cUF>35</cUF>", "<cUF>99</cUF>", "cUF"},
        {"<vNF>100.00</vNF>", "<vNF>100,00</vNF>", "vNF"},
        {"<transp>", "<transp><xNome>X</xNome>", "xNome"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.de);
        const QString resposta = NfeService(configuracao).ValidaXML(assinadoCom(c.de, c.para), QStringLiteral("nfe_v3.10.xsd"), -1);
        EXPECT_NE(resposta, QStringLiteral("OK"));
        EXPECT_TRUE(resposta.contains(QLatin1String(c.trecho))) << resposta.toStdString();
        EXPECT_TRUE(resposta.startsWith(QLatin1String("linha "))) << resposta.toStdString();
    }
}

TEST_F(Validacao, SemAssinaturaNaoEhValido)
{
    const QString resposta = NfeService(configuracao).ValidaXML(copiarNFeMinima(), QStringLiteral("nfe_v3.10.xsd"), -1);
    EXPECT_TRUE(resposta.contains(QLatin1String("Signature"))) << resposta.toStdString();
}

TEST_F(Validacao, SchemaOuArquivoAusenteNaoEhOK)
{
    NfeService s(configuracao);
    EXPECT_TRUE(s.ValidaXML(copiarNFeMinima(), QStringLiteral("nao_existe.xsd"), -1).startsWith(QStringLiteral("Schema não encontrado")));
    EXPECT_TRUE(s.ValidaXML(caminho(QStringLiteral("nada.xml")), QStringLiteral("nfe_v3.10.xsd"), -1).startsWith(QStringLiteral("Arquivo XML inválido")));
}

} // namespace
