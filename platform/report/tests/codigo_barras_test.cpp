#include "apoio.h"
#include "platform/report/codigo_barras.h"
#include "platform/report/erro.h"

#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace report;

namespace {

const QString kBoleto = QStringLiteral("23797975500000370003381260007827139500006330");
const QString kChaveNfe = QStringLiteral("35240312345678000190550010000012341000012345");

double larguraEscura(const CodigoBarras& c)
{
    double soma = 0;
    for (const Barra& b : c.barras)
        soma += b.largura;
    return soma;
}

TEST(CodigoBarras, ModulosDeCadaSimbologia)
{
    // Interleaved 2 of 5: start 4 + 18 per pair + stop 5; each pair has 2 wide (3) and 3 narrow bars.
    const CodigoBarras i25 = codificarBarras(Simbologia::Interleaved2de5, kBoleto);
    EXPECT_EQ(i25.modulos, 4 + 22 * 18 + 5);
    EXPECT_EQ(i25.barras.size(), size_t(2 + 22 * 5 + 2));
    EXPECT_EQ(i25.barras.front().inicio, 0);
    EXPECT_EQ(larguraEscura(i25), 2 + 22 * 9 + 4);
    // Code 128 C: start, one symbol per pair, check, stop (13 modules).
    const CodigoBarras c128 = codificarBarras(Simbologia::Code128C, kChaveNfe);
    EXPECT_EQ(c128.modulos, 11 * (1 + 22 + 1) + 13);
    // EAN-13: 95 modules; the check digit is added to 12 digits.
    const CodigoBarras ean = codificarBarras(Simbologia::Ean13, QStringLiteral("789100031550"));
    EXPECT_EQ(ean.modulos, 95);
    EXPECT_EQ(ean.barras.front().inicio, 0);
    for (const Barra& b : ean.barras) {
        EXPECT_GE(b.topo, 0);
        EXPECT_LE(b.topo + b.altura, 1.0 + 1e-9);
    }
}

// The symbol as modules: 1 dark, 0 light.
QString modulos(const CodigoBarras& c)
{
    QString r(c.modulos, QLatin1Char('0'));
    for (const Barra& b : c.barras)
        for (int m = int(std::lround(b.inicio)); m < int(std::lround(b.inicio + b.largura)); ++m)
            r[m] = QLatin1Char('1');
    return r;
}

// Which bars, module by module, as each symbology's published tables give them.
TEST(CodigoBarras, BarrasDeCadaSimbologia)
{
    const struct {
        Simbologia simbologia;
        const char* dados;
        const char* esperado;
    } casos[] = {
        // Start 1010; the pair 12 with the bars of 1 (WNNNW) and the spaces of 2 (NWNNW), wide = 3; stop 11101.
        {Simbologia::Interleaved2de5, "12", "1010"
                                            "111010001010111000"
                                            "11101"},
        // Start C (105), 12, check (105 + 12) mod 103 = 14, stop.
        {Simbologia::Code128C, "12", "11010011100"
                                     "10110011100"
                                     "10011001110"
                                     "1100011101011"},
        // 7 891000 315507: guard, 891000 with the parity of 7 (LGLGLG), centre, 315507 (R), guard.
        {Simbologia::Ean13, "789100031550", "101"
                                            "0110111"
                                            "0010111"
                                            "0011001"
                                            "0100111"
                                            "0001101"
                                            "0100111"
                                            "01010"
                                            "1000010"
                                            "1100110"
                                            "1001110"
                                            "1001110"
                                            "1110010"
                                            "1000100"
                                            "101"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(modulos(codificarBarras(c.simbologia, QString::fromLatin1(c.dados))), QString::fromLatin1(c.esperado))
            << c.dados;
}

TEST(CodigoBarras, DadosQueASimbologiaNaoLevaSaoRecusados)
{
    const struct {
        Simbologia s;
        const char* dados;
    } casos[] = {
        {Simbologia::Interleaved2de5, "123"}, // odd: padding would change the slip
        {Simbologia::Interleaved2de5, "12a4"},
        {Simbologia::Code128C, "12345"},
        {Simbologia::Code128C, ""},
        {Simbologia::Ean13, "12345"},
        {Simbologia::Ean13, "7891000315508"}, // wrong check digit (7)
    };
    for (const auto& c : casos)
        EXPECT_THROW(codificarBarras(c.s, QString::fromLatin1(c.dados)), ErroRelatorio) << c.dados;
    EXPECT_NO_THROW(codificarBarras(Simbologia::Ean13, QStringLiteral("7891000315507")));
}

} // namespace
