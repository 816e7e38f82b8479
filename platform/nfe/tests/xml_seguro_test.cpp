// Outside XML: no DTD, no entity expansion, no network; blanks between tags dropped on request.
#include "platform/nfe/xml_seguro.h"
#include "platform/nfe/tests/alocacoes_libxml.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <libxml/tree.h>
#include <sys/stat.h>

namespace {

using nfeservice::lerXmlSeguro;

// Dumps the tree as UTF-8. libxml2 allocates the buffer, so the bytes are copied into the
// QByteArray before xmlFree releases it.
QByteArray serializar(xmlDoc* d)
{
    xmlChar* b = nullptr;
    int n = 0;
    xmlDocDumpMemoryEnc(d, &b, &n, "UTF-8");
    QByteArray r(reinterpret_cast<const char*>(b), n);
    xmlFree(b);
    return r;
}

TEST(XmlSeguro, DocumentoComDTDEhRecusado)
{
    // An internal entity, an external DTD and an external entity naming a local file. The error
    // must mention the DTD, so a refusal for some other reason, such as a failed download, does
    // not pass.
    const char* casos[] = {
        "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e \"expandida\">]><a>&e;</a>",
        "<?xml version=\"1.0\"?><!DOCTYPE a SYSTEM \"http://127.0.0.1:9/a.dtd\"><a/>",
        "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>",
    };
    for (const char* c : casos) {
        SCOPED_TRACE(c);
        QString erro;
        EXPECT_EQ(lerXmlSeguro(QByteArray(c), &erro), nullptr);
        EXPECT_TRUE(erro.contains(QLatin1String("DTD"))) << erro.toStdString();
    }
}

TEST(XmlSeguro, BrancosEntreTagsSaemEValoresFicam)
{
    // The line breaks and indentation beside tags go, but the spaces around the city name stay,
    // and so do the three spaces that are the whole content of c. The empty d comes out as <d/>.
    const QByteArray xml("<a>\r\n  <b> São Paulo </b>\r\n  <c>   </c>\r\n  <d></d>\r\n</a>");
    auto doc = lerXmlSeguro(xml, nullptr, true);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(serializar(doc.get()).contains("<a><b> São Paulo </b><c>   </c><d/></a>"));
}

// Puts the attributes on infNFe under distinct names, since a repeated name would be malformed:
// atributos(2) gives a0="1" and a1="1".
QByteArray atributos(int quantos)
{
    QByteArray a = "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe";
    for (int i = 0; i < quantos; ++i)
        a += " a" + QByteArray::number(i) + "=\"1\"";
    return a + "/></NFe>";
}

// The parser's work is bounded before it starts: each document of the table is
// refused at once (libxml2 alone takes 11.7 s on 40,000 attributes and does not end
// on 200,000), and the largest legitimate shapes still pass.
TEST(XmlSeguro, TamanhoEPesoDoDocumentoLimitados)
{
    // Reserving the final size up front avoids repeated regrowth: 600,000 copies of "<a/>" take
    // 2,400,000 bytes.
    const auto repetir = [](const QByteArray& parte, qsizetype vezes) {
        QByteArray r;
        r.reserve(parte.size() * vezes);
        for (qsizetype i = 0; i < vezes; ++i)
            r += parte;
        return r;
    };
    // Rows at a limit are paired with rows beyond it, such as 64 and 10,000 levels. Others guard
    // against miscounting: '=' and '>' inside values, empty siblings that add no depth, and markup
    // inside comments or CDATA. The UTF-16 row gives its length explicitly because its zero bytes
    // would end an ordinary C string.
    const struct {
        const char* nome;
        QByteArray xml;
        const char* motivo; // empty: accepted
    } casos[] = {
        {"40.000 atributos (429 KB)", atributos(40000), "XML recusado: um elemento do documento tem mais de 64 atributos"},
        {"200.000 atributos (2,3 MB)", atributos(200000), "XML recusado: um elemento do documento tem mais de 64 atributos"},
        {"64 atributos", atributos(63), ""},
        {"'=' e '>' dentro dos valores não contam", "<a b=\"x=y>z\" c='=/>'><d e=\"1\"/></a>", ""},
        {"10.000 níveis", repetir("<a>", 10000) + repetir("</a>", 10000),
         "XML recusado: o documento tem mais de 64 níveis de elementos"},
        {"64 níveis", repetir("<a>", 64) + repetir("</a>", 64), ""},
        {"irmãos vazios não aprofundam", "<r>" + repetir("<a/><b x=\"1\"/>", 1000) + "</r>", ""},
        {"600.000 elementos", "<r>" + repetir("<a/>", 600000) + "</r>", "XML recusado: o documento tem mais de 500000 nós"},
        {"11 MB", "<r>" + QByteArray(11 * 1024 * 1024, 'x') + "</r>", "XML recusado: o documento tem mais de 10 MB"},
        {"UTF-16", QByteArray::fromRawData("<\0r\0/\0>\0", 8), "XML recusado: o documento não está em UTF-8"},
        {"DTD depois de um comentário", "<!-- x --><!DOCTYPE r [<!ENTITY e \"x\">]><r>&e;</r>",
         "XML recusado: o documento declara um DTD"},
        {"comentário e CDATA com marcação", "<r><!-- <a b='1'> --><![CDATA[<x y=\"1\">]]></r>", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QString erro;
        // Created after the table is built and just before the call, so the count starts at zero
        // for each row.
        const nfeservice::teste::AlocacoesLibxml alocacoes;
        // The returned document is a temporary, released at the end of this statement while the
        // counting hooks are still installed.
        const bool lido = lerXmlSeguro(c.xml, &erro) != nullptr;
        // A refused document never reaches the parser; an accepted one costs in proportion to its size.
        if (*c.motivo) {
            EXPECT_EQ(alocacoes.bytes(), 0);
        } else {
            // The allowance is 100 bytes per input byte plus 1 MiB, so a 1,000-byte document may
            // request up to 1,148,576. The fixed part leaves room for costs that do not shrink
            // with the document.
            EXPECT_LT(alocacoes.bytes(), 100 * c.xml.size() + (1 << 20));
        }
        EXPECT_EQ(lido, *c.motivo == '\0') << erro.toStdString();
        if (*c.motivo) {
            // The whole message is compared, so a document refused by the wrong limit fails here.
            EXPECT_EQ(erro, QString::fromUtf8(c.motivo));
        }
    }
}

// The encoding is settled before the bounds are counted: only encodings that keep ASCII as it is
// (UTF-8, ISO-8859-1) reach libxml2, so the count sees the tags it parses.
TEST(XmlSeguro, CodificacaoFixadaAntesDosLimites)
{
    QByteArray ebcdic = QByteArray::fromHex("4c6fa794a7"); // "<?xml" in EBCDIC
    QByteArray utf7 = "<?xml version=\"1.0\" encoding=\"UTF-7\"?>+ADw-r";
    // The attributes added here contain no ASCII '=' byte, so a count over the raw bytes would
    // miss all 20,000. That is why such encodings must be refused before counting.
    for (int i = 0; i < 20000; ++i) {
        ebcdic += QByteArray::fromHex("40817e7f817f"); // ' a="a"'
        utf7 += " a" + QByteArray::number(i) + "+AD0AIg-1+ACI-";
    }
    // A document without a declaration counts as UTF-8, and the name comes back in capitals even
    // when declared as "utf-8". A UTF-8 mark combined with an ISO-8859-1 declaration is a
    // contradiction and is refused.
    const struct {
        const char* nome;
        QByteArray xml;
        const char* codificacao; // empty: refused
        const char* valor;
    } casos[] = {
        {"UTF-8 sem declaração", "<r>Goi\xC3\xA2nia</r>", "UTF-8", "Goiânia"},
        {"UTF-8 com marca", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?><r>S\xC3\xA3o Paulo</r>", "UTF-8",
         "São Paulo"},
        {"ISO-8859-1 declarada", "<?xml version='1.0' encoding='ISO-8859-1'?><r>Goi\xE2nia</r>", "ISO-8859-1",
         "Goiânia"},
        {"EBCDIC com 20.000 atributos", ebcdic, "", ""},
        {"UTF-7 com 20.000 atributos", utf7, "", ""},
        {"UTF-16 com marca", QByteArray::fromHex("fffe3c0072002f003e00"), "", ""},
        {"UTF-32", QByteArray::fromHex("0000003c00000072"), "", ""},
        {"marca UTF-8 e declaração ISO-8859-1", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r/>", "",
         ""},
        {"Windows-1252 declarada", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><r/>", "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QString motivo, erro;
        // Declared before doc, so doc is destroyed first and its memory is released under the same
        // hooks that allocated it.
        const nfeservice::teste::AlocacoesLibxml alocacoes;
        EXPECT_EQ(nfeservice::codificacaoXml(c.xml, &motivo), QString::fromLatin1(c.codificacao));
        const nfeservice::DocumentoXml doc = lerXmlSeguro(c.xml, &erro);
        if (*c.codificacao) {
            EXPECT_LT(alocacoes.bytes(), 100 * c.xml.size() + (1 << 20));
        } else {
            // Zero requested bytes shows that the refusal came before libxml2 did any work on the
            // document.
            EXPECT_EQ(alocacoes.bytes(), 0);
        }
        if (*c.codificacao) {
            ASSERT_TRUE(doc) << erro.toStdString();
            xmlChar* texto = xmlNodeGetContent(xmlDocGetRootElement(doc.get()));
            // libxml2 holds text as UTF-8 whatever the source encoding, so the ISO-8859-1 row is
            // compared in the same way as the others.
            EXPECT_EQ(QString::fromUtf8(reinterpret_cast<const char*>(texto)), QString::fromUtf8(c.valor));
            xmlFree(texto);
        } else {
            EXPECT_FALSE(doc);
            EXPECT_FALSE(motivo.isEmpty());
            // codificacaoXml gives the bare reason and lerXmlSeguro puts its prefix before it;
            // both must tell the same story.
            EXPECT_EQ(erro, QStringLiteral("XML recusado: ") + motivo);
            EXPECT_EQ(nfeservice::raizXmlSegura(c.xml), QByteArray());
        }
    }
}

// A FIFO or a device in the place of a file is refused without waiting on it.
TEST(XmlSeguro, ArquivoQueNaoEComumEhRecusado)
{
    QTemporaryDir pasta;
    const QString fila = pasta.filePath(QStringLiteral("fila.xml"));
    // Opening a FIFO for reading normally blocks until a writer appears, and none does here, so a
    // regression may show as a hung test instead of a failed one.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fila).constData(), 0600), 0);
    const QString zero = pasta.filePath(QStringLiteral("zero.xml"));
    // The link has an ordinary .xml name but leads to a device that can be read without end, so
    // the check must look at the target.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    for (const QString& caminho : {fila, zero}) {
        QString erro;
        EXPECT_EQ(nfeservice::lerArquivoXmlSeguro(caminho, &erro), nullptr);
        EXPECT_EQ(erro, QStringLiteral("O arquivo ") + caminho + QStringLiteral(" não pode ser lido: não é um arquivo comum."));
    }
}

TEST(XmlSeguro, MalFormadoDizALinha)
{
    QString erro;
    EXPECT_EQ(lerXmlSeguro("<a>\n<b></a>", &erro), nullptr);
    EXPECT_TRUE(erro.startsWith(QLatin1String("linha 2"))) << erro.toStdString();
}

} // namespace
