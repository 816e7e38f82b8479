/*
 * Checks the conversions behind the printed texts: reading XML numbers, writing them through
 * masks, formatting postcodes, phones, dates and CPF or CNPJ, the modulo 11 digit and the width of
 * a JPEG. A Moeda counts ten-thousandths, so 1255.00 is 12550000. The number readers return an
 * empty optional for bad text and StrToCurrChecked turns that situation into an exception, whereas
 * the text formatters hand back unchanged what they cannot format.
 */
#include "docprint/erro.h"
#include "docprint/formatacao.h"
#include "docprint/numeros.h"

#include <QFile>
#include <QTemporaryDir>
#include <clocale>
#include <gtest/gtest.h>

using namespace lumidoc;

TEST(NumerosDanfe, LeituraDoXmlSemLocale)
{
    struct Caso {
        const char* texto;
        // An empty optional means unreadable, which must stay distinct from a value of zero.
        std::optional<Moeda> esperado;
    };
    // The fifth decimal place rounds away from zero: 1.33335 gives 13334 and -3.14159 gives
    // -31416. Outer spaces and a missing digit on one side of the point are accepted; a comma, an
    // exponent and digits outside ASCII are not. Fifteen nines would need about 1.0e19
    // ten-thousandths, beyond a signed 64-bit integer, while the last row has to come out exact
    // although a double could not hold it.
    const Caso casos[] = {
        {"1255.00", 12550000},
        {"0.5", 5000},
        {"-3.14159", -31416},
        {" 18 ", 180000},
        {"1.33335", 13334},
        {"1.33334999", 13333},
        {"7.", 70000},
        {".25", 2500},
        {"12,50", {}},
        {"1e3", {}},
        {"", {}},
        {"abc", {}},
        {"1.2.3", {}},
        {"١٢", {}},
        {"999999999999999", {}},
        {"9999999999999.99", 99999999999999900},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(lerMoeda(QString::fromUtf8(c.texto)), c.esperado) << c.texto;
    EXPECT_DOUBLE_EQ(lerReal(QStringLiteral("1.3333333333")).value(), 1.3333333333);
    EXPECT_FALSE(lerReal(QStringLiteral("1,5")).has_value());
}

TEST(NumerosDanfe, MascarasComVirgulaDecimal)
{
    struct Caso {
        Moeda valor;
        const char* mascara;
        const char* esperado;
    };
    // Masks are written with a point for decimals and a comma for grouping, and the output swaps
    // them. A 0 forces a digit and a # shows one only when needed, so 100000 under ",0.####" is
    // "10" with no comma. The percent sign is plain text and does not multiply: 120000 is 12 and
    // prints "12%". A value that rounds to zero, such as -49, loses its minus sign.
    const Caso casos[] = {
        {12345678900, ",0.00", "1.234.567,89"},
        {5000, ",0.00", "0,50"},
        {-12345, ",0.00", "-1,23"},
        {100000, ",0.####", "10"},
        {123456, ",0.####", "12,3456"},
        {120000, ",0.##%", "12%"},
        {125000, ",0.##%", "12,5%"},
        {5055000, ",0.000", "505,500"},
        {12340000, "000000000", "000001234"},
        {-49, ",0.00", "0,00"},
        {6300000, "#,###,##0.00", "630,00"},
        {0, ",0.00", "0,00"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(formatarMoeda(c.valor, QString::fromLatin1(c.mascara)), QString::fromUtf8(c.esperado)) << c.mascara;
    EXPECT_EQ(formatarReal(1.3333333333, QStringLiteral(",0.0000")), QStringLiteral("1,3333"));
    // The double nearest to 2.675 lies slightly below it, so rounding its exact binary value would
    // give 2,67.
    EXPECT_EQ(formatarReal(2.675, QStringLiteral(",0.00")), QStringLiteral("2,68"));
    EXPECT_EQ(moedaSimples(198000), QStringLiteral("19,8"));
    // This form has neither grouping nor trailing zeros.
    EXPECT_EQ(moedaSimples(12000000), QStringLiteral("1200"));
}

TEST(NumerosDanfe, ValorIlegivelNuncaViraOutroValor)
{
    // An empty field is zero; only text that is present and unreadable raises the error.
    EXPECT_EQ(StrToCurrChecked(QStringLiteral("ClientDsProvidervNF"), QString()), 0);
    try {
        StrToCurrChecked(QStringLiteral("ClientDsProvidervNF"), QStringLiteral("12,50"));
        // Without this line a call that returned normally would pass the test.
        FAIL() << "esperava erro";
    } catch (const ErroLumidoc& e) {
        EXPECT_TRUE(e.descricao().startsWith(QStringLiteral("Falha na conversão para valor currency.\rCampo: ClientDsProvidervNF\r"
                                                            "vlString: 12,50\rErro: ")));
    }
}

TEST(FormatacaoDanfe, CepTelefoneEData)
{
    EXPECT_EQ(FormatCep(QStringLiteral("01310200")), QStringLiteral("01310-200"));
    EXPECT_EQ(FormatCep(QString()), QString());
    // The number of digits alone selects the layout, and the split goes by position: 8 digits are
    // 4-4, 10 are an area code and 4-4, 11 an area code and 5-4. Lengths of 6 and 13 have no
    // layout and come back unchanged.
    const QList<QPair<QString, QString>> fones{
        {QStringLiteral("3285123"), QStringLiteral("328-5123")},
        {QStringLiteral("32851234"), QStringLiteral("3285-1234")},
        {QStringLiteral("1132851234"), QStringLiteral("(11) 3285-1234")},
        {QStringLiteral("11987654321"), QStringLiteral("(11) 98765-4321")},
        {QStringLiteral("011987654321"), QStringLiteral("(01) 19876-54321")},
        {QStringLiteral("123456"), QStringLiteral("123456")},
        {QStringLiteral("0800123456789"), QStringLiteral("0800123456789")},
    };
    for (const auto& [de, para] : fones)
        EXPECT_EQ(FormatPhone(de), para) << de.toStdString();
    EXPECT_EQ(FormatXmlDateTime(QStringLiteral("2016-03-10T09:15:00-03:00")), QStringLiteral("10/03/2016"));
    EXPECT_EQ(FormatXmlDateTime(QStringLiteral("2016-04-09")), QStringLiteral("09/04/2016"));
    EXPECT_EQ(FormatXmlDateTime(QString()), QString());
    EXPECT_EQ(FormatXmlDateTime(QStringLiteral("10/03/2016")), QStringLiteral("10/03/2016"));
    // The shape is right but the day does not exist, so the text is kept and not moved into March.
    EXPECT_EQ(FormatXmlDateTime(QStringLiteral("2016-02-30")), QStringLiteral("2016-02-30"));
}

TEST(FormatacaoDanfe, CpfECnpjSoComDigitosQueConferem)
{
    EXPECT_EQ(AppendCpfCnpjCheckDigits(QStringLiteral("112223330001")), QStringLiteral("11222333000181"));
    EXPECT_EQ(AppendCpfCnpjCheckDigits(QStringLiteral("123456789")), QStringLiteral("12345678909"));
    EXPECT_EQ(FormatCpfCnpj(QStringLiteral("11222333000181")), QStringLiteral("11.222.333/0001-81"));
    // Punctuation is added only when the last two digits equal the computed ones. Ten digits, as
    // further down, are not padded with a zero to make a CPF.
    EXPECT_EQ(FormatCpfCnpj(QStringLiteral("11222333000182")), QStringLiteral("11222333000182"));
    EXPECT_EQ(FormatCpfCnpj(QStringLiteral("12345678909")), QStringLiteral("123.456.789-09"));
    EXPECT_EQ(FormatCpfCnpj(QStringLiteral("12345678900")), QStringLiteral("12345678900"));
    EXPECT_EQ(FormatCpfCnpj(QStringLiteral("1234567890")), QStringLiteral("1234567890"));
    EXPECT_EQ(FormatCpfCnpj(QString()), QString());
}

TEST(FormatacaoDanfe, DigitoModulo11DaChave)
{
    // Keys of this test's fixtures: the digit is their 44th.
    const QString chave = QStringLiteral("35160312345678000195550010000012341000123454");
    // From the right, the 43 digits are multiplied by 2 to 9 in turn and add up to 557; 557 mod 11
    // is 7, and 11 - 7 = 4, the key's last digit.
    EXPECT_EQ(AppendMod11Digit(chave.left(43)), chave.right(1));
    EXPECT_EQ(AppendMod11Digit(QStringLiteral("0")), QStringLiteral("0"));
    // Text that is empty or not all digits yields X, which cannot be mistaken for a check digit.
    EXPECT_EQ(AppendMod11Digit(QStringLiteral("12A4")), QStringLiteral("X"));
    EXPECT_EQ(AppendMod11Digit(QString()), QStringLiteral("X"));
}

TEST(FormatacaoDanfe, LarguraDoJpegPeloQuadro)
{
    QTemporaryDir pasta;
    // Each call rewrites the same file, truncated so that no bytes of a longer one remain. The
    // QFile closes as the lambda returns, so the bytes are on disk before the width is read.
    const auto jpeg = [&pasta](const QByteArray& bytes) {
        const QString caminho = pasta.filePath(QStringLiteral("logo.jpg"));
        QFile f(caminho);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return caminho;
    };
    // SOI, an APP0 segment, a padding FF, then a baseline frame 0x0120 (288) wide.
    const QByteArray base = QByteArray::fromHex("FFD8FFE000104A46494600010100000100010000FFFFC0001108004B012003011100");
    // In the frame the height 004B (75) comes before the width 0120, so reading the wrong pair
    // would give 75.
    EXPECT_EQ(ReadJpegWidth(jpeg(base)), 288);
    QByteArray estendido = base;
    estendido[23] = char(0xC1);
    EXPECT_EQ(ReadJpegWidth(jpeg(estendido)), 288);
    // Zero stands for an unknown width: here no frame before the end marker, then a PNG signature,
    // a segment announcing 16 bytes that the file lacks, and a file that does not exist.
    EXPECT_EQ(ReadJpegWidth(jpeg(QByteArray::fromHex("FFD8FFD9"))), 0);
    EXPECT_EQ(ReadJpegWidth(jpeg(QByteArray::fromHex("89504E47"))), 0);
    EXPECT_EQ(ReadJpegWidth(jpeg(QByteArray::fromHex("FFD8FFE00010"))), 0);
    EXPECT_EQ(ReadJpegWidth(pasta.filePath(QStringLiteral("nao-existe.jpg"))), 0);
}
