// The value fields of the fixed-width files: the rounding the program uses everywhere,
// no sign, zero-filled, and the last digits kept when the value does not fit.
#include "fiscal/campos_fiscais.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(CampoValor, ArredondadoSemSinalNaLarguraDoCampo)
{
    const struct {
        double valor;
        int largura, casas;
        const char* campo;
    } casos[] = {
        {1234.5, 13, 2, "0000000123450"},
        {2.675, 6, 2, "000268"}, // 2.67499999... in binary: the decimal form decides
        {1.005, 6, 2, "000101"},
        {0.004, 5, 2, "00000"}, // rounds to zero
        {0.005, 5, 2, "00001"},
        {17, 4, 2, "1700"},
        {12.3456, 11, 3, "00000012346"},
        {0.9996, 11, 3, "00000001000"}, // the carry reaches the integer part
        {7.5, 3, 0, "008"},
        {123456.78, 6, 2, "345678"}, // too long: its last digits
        {1e20, 25, 2, "0010000000000000000000000"},
        {-3.2, 6, 2, "000000"},
        {-0.001, 6, 2, "000000"},
        {0, 13, 2, "0000000000000"},
        {std::nan(""), 4, 2, "0000"},
        {std::numeric_limits<double>::infinity(), 4, 2, "0000"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(fiscal::campoValor(c.valor, c.largura, c.casas), QLatin1String(c.campo))
            << c.valor << " " << c.largura << " " << c.casas;
}

} // namespace
