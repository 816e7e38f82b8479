// Number texts of the XML, left fill and the two text converters.
#include "nfe/formatacao_xml.h"
#include "nfe/texto_xml.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatacaoXml, NumerosComAsCasasDoLeiaute)
{
    struct Caso {
        db::Valor valor;
        int casas;
        const char* esperado;
    };
    const Caso casos[] = {
        {db::Valor(), 2, "0.00"},
        {db::Valor(), 10, "0.0000000000"},
        {db::Valor(0.125), 2, "0.13"},
        {db::Valor(-0.125), 2, "-0.13"},
        {db::Valor(2.675), 2, "2.68"},
        {db::Valor(1000000.0), 2, "1000000.00"},
        {db::Valor(12.34567), 3, "12.346"},
        {db::Valor(3.0), 4, "3.0000"},
        {db::Valor(0.3333333333), 10, "0.3333333333"},
        {db::Valor(1.23456), 5, "1.23456"}, // outside 2, 3, 4, 10: unrounded
        {db::Valor(QStringLiteral("7")), 2, "7.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        EXPECT_EQ(mfFormatarDecimalXML(c.valor, c.casas), QLatin1String(c.esperado));
    }
}

TEST(FormatacaoXml, CompletarERetirar)
{
    EXPECT_EQ(mfCompletarEsquerda(8, QStringLiteral("1234567890"), QLatin1Char('0')), QStringLiteral("34567890"));
    EXPECT_EQ(mfCompletarEsquerda(8, QStringLiteral("12345"), QLatin1Char('0')), QStringLiteral("00012345"));
    EXPECT_EQ(mfRetirarPontoTraco(QStringLiteral("01.001-000")), QStringLiteral("01001000"));
    EXPECT_EQ(gfCompletarZeros(123, 6), QStringLiteral("000123"));
    EXPECT_EQ(gfCompletarZeros(1234567, 6), QStringLiteral("1234567"));
    EXPECT_EQ(gfCompletarZeros(42, 9), QStringLiteral("000000042"));
}

TEST(TextoXml, ConversoresEscapamUmaVezETrocamAcentos)
{
    struct Caso {
        const char* entrada;
        const char* texto; // gfTratarTextoXML
        const char* dado;  // gfTratarDadoXML
    };
    const Caso casos[] = {
        {"A<B & C>D", "A&lt;B &amp; C&gt;D", "A&lt;B &amp; C&gt;D"},
        {"&amp;", "&amp;amp;", "&amp;amp;"},
        {"Rua São João, 12-A", "Rua Sao Joao, 12-A", "Rua Sao Joao, 12A"},
        {"Nº 5 ª", "Nº 5 ª", "Nº 5 ª"},
        {"10° C", "10° C", "10o C"},
        {"12.345-678/0001", "12.345-678/0001", "12.345678/0001"},
        {"O'Neil \"Goiânia\" \\ Ñandu ÀÂÃÉÊÍÓÔÕÚÇàâãéêíóôõúç È", "O&#39;Neil &quot;Goiania&quot; \\ Ñandu AAAEEIOOOUCaaaeeiooouc È",
         "O&#39;Neil &quot;Goiania&quot;  Ñandu AAAEEIOOOUCaaaeeiooouc È"},
        {"Sala 2 – “Anexo” ‘B’", "Sala 2 - &quot;Anexo&quot; &#39;B&#39;", "Sala 2  &quot;Anexo&quot; &#39;B&#39;"},
        {"", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entrada);
        EXPECT_EQ(gfTratarTextoXML(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.texto));
        EXPECT_EQ(gfTratarDadoXML(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.dado));
    }
}

// The cuts count a reference as one character and never split it.
TEST(TextoXml, CorteNaoPartaReferencia)
{
    const QString t = gfTratarTextoXML(QStringLiteral("AB&CD"));
    EXPECT_EQ(gfCortarTextoXML(t, 3), QStringLiteral("AB&amp;"));
    EXPECT_EQ(gfCortarTextoXML(t, 2), QStringLiteral("AB"));
    EXPECT_EQ(gfCortarTextoXML(t, 60), t);
    const QString longo = QString(1999, QLatin1Char('x')) + gfTratarTextoXML(QStringLiteral("&fim"));
    EXPECT_EQ(gfCortarTextoXML(longo, 2000), QString(1999, QLatin1Char('x')) + QStringLiteral("&amp;"));
    EXPECT_EQ(gfCortarTextoXML(QStringLiteral("São Paulo"), 3), QStringLiteral("São"));
}

} // namespace
