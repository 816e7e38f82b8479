// Outside XML: no DTD, no entity expansion, no network; blanks between tags dropped on request.
#include "platform/nfe/xml_seguro.h"

#include <gtest/gtest.h>
#include <libxml/tree.h>

namespace {

using nfeservice::lerXmlSeguro;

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
    const QByteArray xml("<a>\r\n  <b> São Paulo </b>\r\n  <c>   </c>\r\n  <d></d>\r\n</a>");
    auto doc = lerXmlSeguro(xml, nullptr, true);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(serializar(doc.get()).contains("<a><b> São Paulo </b><c>   </c><d/></a>"));
}

TEST(XmlSeguro, MalFormadoDizALinha)
{
    QString erro;
    EXPECT_EQ(lerXmlSeguro("<a>\n<b></a>", &erro), nullptr);
    EXPECT_TRUE(erro.startsWith(QLatin1String("linha 2"))) << erro.toStdString();
}

} // namespace
