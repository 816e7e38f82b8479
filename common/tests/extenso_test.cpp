/*
 * Checks how amounts, groups of up to three digits and dates are written out in Portuguese. The
 * cases are fixed pairs of input and full text, picked where the wording changes: singular and
 * plural, joining words, rounding to cents and the first day of a month.
 */
#include "common/extenso.h"

#include <gtest/gtest.h>

namespace {

QString uExtenso(const char* s) { return QString::fromUtf8(s); }

TEST(Extenso, Valores)
{
    // "de" appears only when nothing follows the millions or billions: 1000000 gives "um milhão de
    // reais", but 2500000 gives "dois milhões, quinhentos mil reais". Cents are rounded, so 12.345
    // ends in thirty-five, and 0.995 carries over to "um real". Zero gives an empty text, and an
    // amount below one real names only the cents.
    const struct {
        double valor;
        const char* esperado;
    } casos[] = {
        {0, ""},
        {0.01, "um centavo"},
        {0.5, "cinquenta centavos"},
        {1, "um real"},
        {1.01, "um real e um centavo"},
        {1.99, "um real e noventa e nove centavos"},
        {2, "dois reais"},
        {100, "cem reais"},
        {101, "cento e um reais"},
        {115, "cento e quinze reais"},
        {999, "novecentos e noventa e nove reais"},
        {1000, "um mil reais"},
        {1500, "um mil e quinhentos reais"},
        {2000.50, "dois mil reais e cinquenta centavos"},
        {100000, "cem mil reais"},
        {234567.89, "duzentos e trinta e quatro mil e quinhentos e sessenta e sete reais e oitenta e nove centavos"},
        {1000000, "um milhão de reais"},
        {2500000, "dois milhões, quinhentos mil reais"},
        {1000001, "um milhão e um reais"},
        {1000000.5, "um milhão de reais e cinquenta centavos"},
        {2000000000.50, "dois bilhões de reais e cinquenta centavos"},
        {1000000000, "um bilhão de reais"},
        {1002003004.05, "um bilhão, dois milhões, três mil e quatro reais e cinco centavos"},
        {999999999999.99, "novecentos e noventa e nove bilhões, novecentos e noventa e nove milhões, "
                          "novecentos e noventa e nove mil e novecentos e noventa e nove reais e noventa e "
                          "nove centavos"},
        {0.995, "um real"},
        {12.345, "doze reais e trinta e cinco centavos"},
        {16.17, "dezesseis reais e dezessete centavos"},
        {3, "três reais"},
    };
    for (const auto& c : casos) EXPECT_EQ(gfEscreverValorExtenso(c.valor), uExtenso(c.esperado)) << c.valor;
}

TEST(Extenso, Centenas)
{
    const struct {
        int n;
        const char* esperado;
    } casos[] = {
        {0, ""},
        {100, "cem"},
        {110, "cento e dez"},
        {14, "quatorze"},
        {20, "vinte"},
        {21, "vinte e um"},
        {200, "duzentos"},
        {305, "trezentos e cinco"},
        {999, "novecentos e noventa e nove"},
    };
    for (const auto& c : casos) {
        // The output starts with junk so that the case 0, which expects an empty text, shows that
        // the function replaces the string instead of appending to it or leaving it.
        QString t = QStringLiteral("lixo");
        gfEscreverCentenaExtenso(c.n, t);
        EXPECT_EQ(t, uExtenso(c.esperado)) << c.n;
    }
}

// Day 1 is written as the ordinal "1º", while the other single-digit day tested keeps its leading
// zero, as in "05".
TEST(Extenso, Datas)
{
    EXPECT_EQ(gfEscreverDataExtenso(QDate(2014, 3, 5)), uExtenso("05 de março de 2014"));
    EXPECT_EQ(gfEscreverDataExtenso(QDate(2014, 3, 1)), uExtenso("1º de março de 2014"));
    EXPECT_EQ(gfEscreverDataExtenso(QDate(2015, 12, 31)), uExtenso("31 de dezembro de 2015"));
}

} // namespace
