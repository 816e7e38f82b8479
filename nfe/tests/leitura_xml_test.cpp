// One element read back from an NF-e or answer file, as outside XML.
#include "nfe/texto_xml.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks gfObterValorTagXML against small documents written to disk, since the function takes a
// path and not text. Tests pass the path returned by gravar straight to the reader and compare the
// text found; a missing element and an unreadable file both give an empty string.
class LeituraXml : public ::testing::Test {
protected:
    // Reuses one file name, so a second call overwrites the first document. The QFile closes on
    // return, which flushes the content before the reader opens it.
    QString gravar(const QByteArray& xml)
    {
        const QString caminho = pasta.filePath(QStringLiteral("doc.xml"));
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(xml);
        return caminho;
    }
    QTemporaryDir pasta;
};

TEST_F(LeituraXml, PrimeiroElementoDoNomeOuDentroDeOutro)
{
    const QString arquivo = gravar(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe><infNFe>"
        "<ide><serie>1</serie><dEmi>2024-03-15</dEmi></ide><emit><CNPJ>12345678000195</CNPJ><xNome>São <b>Paulo</b></xNome></emit>"
        "<dest><CNPJ>99999999000191</CNPJ></dest>"
        "<det nItem=\"1\"><prod><cProd>A1</cProd></prod></det><det nItem=\"2\"><prod><cProd>B2</cProd></prod></det>"
        "<total><ICMSTot><vNF>10.00</vNF></ICMSTot></total></infNFe></NFe><protNFe><infProt><nProt>135</nProt></infProt></protNFe></nfeProc>");
    // cProd occurs twice, A1 and B2; the first in document order wins.
    EXPECT_EQ(gfObterValorTagXML(arquivo, QStringLiteral("cProd")), QStringLiteral("A1"));
    EXPECT_EQ(gfObterValorTagXML(arquivo, QStringLiteral("nProt")), QStringLiteral("135"));
    // A bare CNPJ would meet the issuer's 12345678000195 first; the prefix limits the search to
    // dest.
    EXPECT_EQ(gfObterValorTagXML(arquivo, QStringLiteral("dest//CNPJ")), QStringLiteral("99999999000191"));
    EXPECT_EQ(gfObterValorTagXML(arquivo, QStringLiteral("total//vNF")), QStringLiteral("10.00"));
    // Text inside nested markup is joined to the text around it.
    EXPECT_EQ(gfObterValorTagXML(arquivo, QStringLiteral("xNome")), QStringLiteral("São Paulo"));
    // CNPJ exists elsewhere, but the search does not leave ide.
    EXPECT_EQ(gfObterValorTagXML(arquivo, QStringLiteral("ide//CNPJ")), QString());
    EXPECT_EQ(gfObterValorTagXML(arquivo, QStringLiteral("nada")), QString());
}

TEST_F(LeituraXml, ArquivoAusenteMalFormadoOuComDTDDaVazio)
{
    EXPECT_EQ(gfObterValorTagXML(pasta.filePath(QStringLiteral("nao.xml")), QStringLiteral("a")), QString());
    // The value 1 precedes the error, yet a malformed document yields nothing.
    EXPECT_EQ(gfObterValorTagXML(gravar("<a><b>1</a>"), QStringLiteral("b")), QString());
    EXPECT_EQ(gfObterValorTagXML(gravar("<!DOCTYPE a [<!ENTITY e \"x\">]><a><b>&e;</b></a>"), QStringLiteral("b")), QString());
}

} // namespace
