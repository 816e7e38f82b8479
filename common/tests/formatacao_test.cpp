/*
 * Checks how numbers are rounded, cut and written as text, and how dates, hours, document numbers,
 * names and months are formatted. Most tests run a table of inputs and expected results through
 * one function. The numeric writers are also compared with a slower reference writer in the test
 * itself, which assembles the text from the digits of numeros::decompor, over chosen limits and a
 * long pseudo-random run. Two tests change state shared by the whole process, the C locale with
 * LOCPATH and Qt's default locale, and set it again at their end so that later tests don't inherit
 * it.
 */
#include "common/formatacao.h"

#include "platform/numeros/decimal.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <bit>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>

namespace {

// casas is the number of decimals kept. esperado belongs to the function under test: 2.675 with 2
// casas is 2.68 for gfArredondar but 2.67 for numeros::truncar.
struct CasoArredondar {
    double valor;
    int casas;
    double esperado;
};

TEST(Arredondar, MeiasParaLongeDoZeroNaFormaDecimal)
{
    // The double nearest 2.675 is slightly below it (2.67499999...), so rounding the binary value
    // would give 2.67. Expecting 2.68 requires the shortest decimal form to be rounded instead;
    // 1.005 is the same case. Negative halves move away from zero, so -2.5 with 0 casas gives -3.
    const CasoArredondar casos[] = {
        {0.125, 2, 0.13},
        {2.675, 2, 2.68},
        {1.005, 2, 1.01},
        {-0.125, 2, -0.13},
        {-2.675, 2, -2.68},
        {0.124999, 2, 0.12},
        {2.5, 0, 3},
        {-2.5, 0, -3},
        {0.5, 0, 1},
        {0.49999999, 0, 0},
        {1234.5678, 2, 1234.57},
        {9.995, 2, 10.0},
        {0.1 + 0.2, 2, 0.3},
        {1.23456785, 7, 1.2345679},
        {0.000001, 2, 0},
        {0.005, 2, 0.01},
        {123456789012.345, 2, 123456789012.35},
        {1e20, 2, 1e20},
        {0, 2, 0},
        {-0.004, 2, 0},
        {1.5, 5, 1.5},
        {2.000005, 5, 2.00001},
    };
    // The comparison tolerates a few units in the last place and takes -0.0 as equal to 0. The
    // sign of a value that rounds to zero is therefore checked by the text tables further down,
    // not by the -0.004 row.
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(gfArredondar(c.valor, c.casas), c.esperado) << c.valor << " casas " << c.casas;
}

// A share cut to cents never comes out one cent short because of binary noise (0.29 is 0.28999... in binary).
TEST(Arredondar, TruncarCortaNaFormaDecimal)
{
    // Cutting goes towards zero, so -1.239 becomes -1.23. 0.1 + 0.2 is 0.30000000000000004 and
    // must still cut to 0.3.
    const CasoArredondar casos[] = {
        {0.29, 2, 0.29},       {0.1 + 0.2, 2, 0.3}, {4800.0 / 3, 2, 1600.0},
        {100.0 / 3, 2, 33.33}, {2.675, 2, 2.67},    {-1.239, 2, -1.23},
        {0.0029, 2, 0},        {9.999999, 2, 9.99}, {123456789012.349, 2, 123456789012.34},
        {1e-20, 2, 0},         {7, 0, 7},
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(numeros::truncar(c.valor, c.casas), c.esperado) << c.valor << " casas " << c.casas;
}

// A Brazilian desktop starts the program with LC_NUMERIC in pt_BR (Qt applies the
// user's locale), where the decimal point is a comma.
TEST(Arredondar, LocaleDoProcessoComVirgulaNaoMudaOResultado)
{
    // The locale is compiled into a temporary directory, so the test doesn't depend on pt_BR being
    // installed on the machine. The directory goes away with this object.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString destino = pasta.filePath(QStringLiteral("pt_BR.UTF-8"));
    // QProcess::execute answers a negative number when localedef can't be started or crashes, so
    // the test stops here, before the environment is touched.
    ASSERT_EQ(QProcess::execute(QStringLiteral("localedef"), {QStringLiteral("-i"), QStringLiteral("pt_BR"),
                                                              QStringLiteral("-f"), QStringLiteral("UTF-8"), destino}),
              0);
    const char* antigo = std::getenv("LOCPATH");
    // The text is copied because setenv can invalidate what getenv returned. After this line,
    // antigo only tells whether the variable existed.
    const std::string locpathAntigo = antigo ? antigo : "";
    setenv("LOCPATH", pasta.path().toLocal8Bit().constData(), 1);
    // Copied for the same reason: a later setlocale call may overwrite the string it returned.
    const std::string numericoAntigo = std::setlocale(LC_NUMERIC, nullptr);
    // A null answer means the locale was not loaded. Going on would run the table under the old
    // decimal point and prove nothing.
    ASSERT_NE(std::setlocale(LC_NUMERIC, "pt_BR.UTF-8"), nullptr);
    const CasoArredondar casos[] = {{12.345, 2, 12.35}, {-2.675, 2, -2.68}, {0.125, 2, 0.13}, {1234.5678, 3, 1234.568}};
    for (const auto& c : casos) EXPECT_DOUBLE_EQ(gfArredondar(c.valor, c.casas), c.esperado) << c.valor;
    std::setlocale(LC_NUMERIC, numericoAntigo.c_str());
    // A variable that did not exist is removed rather than set to empty text, since the two are
    // different states for whoever reads it.
    if (antigo)
        setenv("LOCPATH", locpathAntigo.c_str(), 1);
    else
        unsetenv("LOCPATH");
}

TEST(Arredondar, TextoDecimal)
{
    // Plain text with a dot, no thousands separator and exactly casas decimals, padded with zeros:
    // 2 with 5 gives 2.00000. With 0 casas the dot goes too. A value that rounds to zero loses its
    // minus sign, and a carry may lengthen the integer part, as 999.999 does on becoming 1000.00.
    const struct {
        double valor;
        int casas;
        const char* esperado;
    } casos[] = {
        {1234.5, 2, "1234.50"},
        {-0.5, 2, "-0.50"},
        {0.125, 2, "0.13"},
        {2, 5, "2.00000"},
        {-1234567.891, 2, "-1234567.89"},
        {-0.001, 2, "0.00"},
        {0.5, 0, "1"},
        {999.999, 2, "1000.00"},
        {1e20, 2, "100000000000000000000.00"},
        {0, 0, "0"},
    };
    for (const auto& c : casos) EXPECT_EQ(gfTextoDecimal(c.valor, c.casas), QString::fromUtf8(c.esperado)) << c.valor;
}

TEST(Formatacao, ValorEmNotacaoBrasileiraQualquerQueSejaOLocal)
{
    // With an American default locale, a writer that followed it would give 1,234.50 and fail the
    // first row.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const struct {
        double valor;
        // Chooses four decimals instead of two: 1234.5 is written 1.234,5000.
        bool quatro;
        const char* esperado;
    } casos[] = {
        {1234.5, false, "1.234,50"},
        {0, false, "0,00"},
        {1234.5, true, "1.234,5000"},
        {0.125, false, "0,13"},
        {-1234567.891, false, "-1.234.567,89"},
        {999999.995, false, "1.000.000,00"},
        {12, false, "12,00"},
        {123456, false, "123.456,00"},
        {-0.001, false, "0,00"},
    };
    for (const auto& c : casos) EXPECT_EQ(gfFormatarValor(c.valor, c.quatro), QString::fromUtf8(c.esperado));
    QLocale::setDefault(QLocale::system());
}

TEST(Formatacao, ValorSemPontuacao)
{
    // Two decimals with no separator, and an integer part of at least two digits: 5 gives 05 and
    // 00, hence 0500, and 0.5 gives 0050. The minus sign comes before the padding and doesn't
    // count towards it.
    const struct {
        double valor;
        const char* esperado;
    } casos[] = {
        {1234.56, "123456"}, {5, "0500"}, {0.5, "0050"}, {0, "0000"}, {-5, "-0500"}, {1234567.891, "123456789"},
    };
    for (const auto& c : casos) EXPECT_EQ(gfFormatarValorSemPontuacao(c.valor), QString::fromUtf8(c.esperado));
}

// The three writers as they read from the decomposed digits: sign, integer part (grouped by
// threes when there is a thousands separator, padded to a least width) and the decimals.
struct TextosDecompostos {
    QString brasil, ponto, semPontuacao;
};

// Builds the reference texts. casas rules the first two only; the third is decomposed again with
// two decimals, because gfFormatarValorSemPontuacao takes no number of decimals.
TextosDecompostos textosDecompostos(double valor, int casas)
{
    // A null QChar switches a separator off: without milhar there is no grouping, and without
    // decimal the two parts are joined directly.
    const auto escrever = [](const numeros::DecimalArredondado& d, QChar decimal, QChar milhar, int minimo) {
        QString r = d.negativo ? QStringLiteral("-") : QString();
        // qMax keeps the count from going negative when the integer part is already longer than
        // minimo.
        r += QString(qMax<qsizetype>(0, minimo - d.inteira.size()), QLatin1Char('0'));
        for (qsizetype i = 0; i < d.inteira.size(); ++i) {
            // A separator goes before digit i when the digits still to write are a multiple of
            // three. In 1234567 that happens at i = 1 (six left) and i = 4 (three left), giving
            // 1.234.567. The test i > 0 keeps 123456 from starting with a dot.
            if (!milhar.isNull() && i > 0 && (d.inteira.size() - i) % 3 == 0) r += milhar;
            r += d.inteira[i];
        }
        if (!d.fracao.isEmpty() && !decimal.isNull()) r += decimal;
        return r + d.fracao;
    };
    const numeros::DecimalArredondado d = numeros::decompor(valor, casas);
    return {escrever(d, QLatin1Char(','), QLatin1Char('.'), 1), escrever(d, QLatin1Char('.'), QChar(), 1),
            escrever(numeros::decompor(valor, 2), QChar(), QChar(), 2)};
}

// Returns an AssertionResult so that a failure in the long loops tells which form, value and
// number of decimals differed, with both texts. It stops at the first difference.
testing::AssertionResult igualAoDecomposto(double valor, int casas)
{
    const TextosDecompostos e = textosDecompostos(valor, casas);
    const QString obtidos[] = {gfFormatarNumeroBrasil(valor, casas), gfTextoDecimal(valor, casas),
                               gfFormatarValorSemPontuacao(valor)};
    const QString esperados[] = {e.brasil, e.ponto, e.semPontuacao};
    const char* const formas[] = {"brasileiro", "com ponto", "sem pontuação"};
    for (int i = 0; i < 3; ++i)
        if (obtidos[i] != esperados[i])
            return testing::AssertionFailure()
                   << formas[i] << " " << valor << " casas " << (i == 2 ? 2 : casas) << ": " << obtidos[i].toStdString()
                   << " em vez de " << esperados[i].toStdString();
    return testing::AssertionSuccess();
}

// Amounts are written straight from the rounded digits; the text must be the one the
// decomposed digits give, around the carries, the sign of what rounds to zero and the ends
// of the double range.
TEST(Formatacao, ValorEscritoDeUmaVezIgualAoDecomposto)
{
    // These values sit on the edges: halves that carry into a new digit or group, negatives that
    // round to zero, powers around 1e15 and 1e16, values at the thirty-first decimal, and the
    // smallest and largest doubles.
    const double limites[] = {0,
                              -0.0,
                              0.005,
                              -0.004,
                              -0.005,
                              0.995,
                              -0.995,
                              0.5,
                              0.4999999999999,
                              9.5,
                              999.995,
                              999999.995,
                              -999999.995,
                              999999999999.995,
                              1e15,
                              1e16,
                              99999999999999.9,
                              999999999999999,
                              123456789012.345,
                              -123456789012.345,
                              1e-20,
                              -1e-20,
                              5e-31,
                              9.9999999999999e-31,
                              DBL_MAX,
                              -DBL_MAX,
                              DBL_MIN,
                              std::numeric_limits<double>::denorm_min(),
                              -std::numeric_limits<double>::denorm_min(),
                              4.9406564584124654e-320,
                              1e308};
    // -1, 31 and 1000 lie outside the range 0 to 30 used by the random run. The writers must treat
    // them as numeros::decompor does.
    for (const double v : limites)
        for (const int casas : {0, 1, 2, 3, 4, 10, 15, 30, -1, 31, 1000}) ASSERT_TRUE(igualAoDecomposto(v, casas));
    EXPECT_EQ(gfFormatarNumeroBrasil(999999.995, 2), "1.000.000,00");
    EXPECT_EQ(gfFormatarNumeroBrasil(-0.004, 2), "0,00");
    EXPECT_EQ(gfFormatarNumeroBrasil(-0.995, 30), "-0,995000000000000000000000000000");
    EXPECT_EQ(gfFormatarNumeroBrasil(1e16, 0), "10.000.000.000.000.000");
    // A negative number of decimals acts as zero: 1234.5 rounds to 1235.
    EXPECT_EQ(gfFormatarNumeroBrasil(1234.5, -1), "1.235");
    // The largest double has 309 integer digits, and grouping them by threes takes 102 dots.
    EXPECT_EQ(gfFormatarNumeroBrasil(DBL_MAX, 0).size(), 309 + 102);
    // NaN and the infinities give empty text in all three writers. They are checked directly here,
    // and the isfinite test below keeps them out of the comparison.
    for (const double v : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        EXPECT_EQ(gfFormatarNumeroBrasil(v, 2), "");
        EXPECT_EQ(gfTextoDecimal(v, 2), "");
        EXPECT_EQ(gfFormatarValorSemPontuacao(v), "");
    }

    // The fixed seed makes a failure come back at the same step when the test is run again with
    // the same build.
    std::mt19937_64 gerador(20261217);
    std::uniform_int_distribution<int> casasAoAcaso(0, 30), expoente(-40, 40);
    std::uniform_real_distribution<double> mantissa(1, 10);
    for (int i = 0; i < 100000; ++i) {
        // One pass in three uses two decimals, so the money case gets many more samples than a
        // draw from 0 to 30 would give it.
        const int casas = i % 3 == 0 ? 2 : casasAoAcaso(gerador);
        // Forty orders of magnitude either side of one, with either sign.
        const double v = mantissa(gerador) * std::pow(10.0, expoente(gerador)) * (i % 2 ? -1 : 1);
        ASSERT_TRUE(igualAoDecomposto(v, casas));
        // A written half just past the decimals kept, often a run of nines: the carry's cases.
        const int inteiros = static_cast<int>(gerador() % 14);
        // One pass in four takes a run of nines, such as 10^3 - 1 = 999. The others take a random
        // whole number with at most inteiros digits.
        const double inteiro =
            i % 4 == 0 ? std::pow(10.0, inteiros) - 1 : std::floor(std::pow(10.0, inteiros) * mantissa(gerador) / 10);
        const int decimais = casas > 12 ? 12 : casas;
        // Appends a 5 and shifts the point so that it falls just after the last decimal kept: 999
        // with 2 decimais gives 9995 / 1000 = 9.995, which must carry through to 10.00.
        const double metade = (inteiro * 10 + 5) / std::pow(10.0, decimais + 1);
        ASSERT_TRUE(igualAoDecomposto(i % 2 ? -metade : metade, decimais));
        // Any bit pattern: denormals and the largest values too.
        const double bits = std::bit_cast<double>(gerador());
        if (std::isfinite(bits)) {
            ASSERT_TRUE(igualAoDecomposto(bits, casas));
        }
    }
}

TEST(Formatacao, MascarasDeDataEHora)
{
    EXPECT_EQ(gfFormatarDataMascara(QDate(2015, 3, 5)), "05/03/2015");
    EXPECT_EQ(gfFormatarDataMascara(QDateTime(QDate(2015, 12, 31), QTime(14, 5))), "31/12/2015");
    EXPECT_EQ(gfFormatarDataMascara(db::Valor(QVariant(QStringLiteral("2016-02-29")))), "29/02/2016");
    // Without a date, the second argument chooses the answer: false gives the blank mask, true
    // gives empty text. The hour function follows the same rule.
    EXPECT_EQ(gfFormatarDataMascara(QVariant(), false), "__/__/____");
    EXPECT_EQ(gfFormatarDataMascara(db::Valor(), true), "");
    // Written digit by digit: every day of four centuries and the ends of the calendar as Qt's
    // own pattern writes them.
    for (QDate d(1900, 1, 1); d < QDate(2300, 1, 1); d = d.addDays(1))
        ASSERT_EQ(gfFormatarDataMascara(d), d.toString(QStringLiteral("dd/MM/yyyy"))) << qPrintable(d.toString());
    // Years that don't fill four digits, one that needs five and one before the common era: the
    // places where writing digit by digit could part from Qt's pattern.
    for (const QDate& d : {QDate(1, 1, 1), QDate(999, 12, 31), QDate(1000, 1, 1), QDate(9999, 12, 31),
                           QDate(10000, 1, 1), QDate(-44, 3, 15)})
        EXPECT_EQ(gfFormatarDataMascara(d), d.toString(QStringLiteral("dd/MM/yyyy"))) << qPrintable(d.toString());

    EXPECT_EQ(gfFormatarHoraMascara(QStringLiteral("0930")), "09:30");
    EXPECT_EQ(gfFormatarHoraMascara(db::Valor(QVariant(QStringLiteral("1745")))), "17:45");
    EXPECT_EQ(gfFormatarHoraMascara(QVariant(), false), "__:__");
    EXPECT_EQ(gfFormatarHoraMascara(db::Valor(), true), "");
}

TEST(Formatacao, CepCpfCnpj)
{
    // A CEP of seven digits is completed with a zero on the left, so 1310100 reads as 01310100.
    // Empty text stays empty instead of becoming zeros.
    EXPECT_EQ(gfFormatarCep("01310100"), "01310-100");
    EXPECT_EQ(gfFormatarCep("1310100"), "01310-100");
    EXPECT_EQ(gfFormatarCep(""), "");

    const struct {
        const char* numero;
        // 1 selects the CPF mask, 2 the CNPJ mask, and the table's 3 gives empty text. The mask
        // cuts by position: 11144477735 under type 2 splits into 11, 144, 477, 735 and nothing,
        // hence 11.144.477/735-.
        int tipo;
        const char* esperado;
    } casos[] = {
        {"11144477735", 1, "111.444.777-35"},
        {"11222333000181", 2, "11.222.333/0001-81"},
        {"00000000000", 1, "000.000.000-00"}, // a party without a number keeps its zeros
        // A short number keeps every separator, so the missing positions show: a CPF
        // without its check digits does not pass for a whole one.
        {"111444777", 1, "111.444.777-"},
        {"112223330001", 2, "11.222.333/0001-"},
        {"11144477735", 2, "11.144.477/735-"}, // the caller passed the wrong type
        {"123", 1, "123..-"},
        {"1", 2, "1../-"},
        // Only the positions of the kind are read: what lies beyond is not shown.
        {"111444777359", 1, "111.444.777-35"},
        {"112223330001819", 2, "11.222.333/0001-81"},
        {"", 1, ""},
        {"   ", 2, ""},
        {"11144477735", 3, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(gfFormatarCpfCnpj(QString::fromUtf8(c.numero), c.tipo), QString::fromUtf8(c.esperado)) << c.numero;
}

TEST(Formatacao, Textos)
{
    // A lone dot reads as empty because gfFormatarMemoSQL writes an empty memo as a dot; the two
    // must change together.
    EXPECT_EQ(gfFormatarMemoTexto(QStringLiteral(".")), "");
    EXPECT_EQ(gfFormatarMemoTexto(QStringLiteral("  palavra  ")), "palavra");
    EXPECT_EQ(gfFormatarMemoTexto(db::Valor()), "");

    EXPECT_EQ(gfRemoverRetornoCarro(QStringLiteral("  a\r\nb\r ")), "a\nb");
    // The cut comes before the trim: four characters of this text are "abc " and the final space
    // is dropped. A zero or negative length gives empty text.
    EXPECT_EQ(gfTruncarTexto(QStringLiteral("abc def"), 4), "abc");
    EXPECT_EQ(gfTruncarTexto(QStringLiteral("abc"), 0), "");
    EXPECT_EQ(gfTruncarTexto(QStringLiteral("abc"), -2), "");
    EXPECT_EQ(gfExtrairNumeros(QStringLiteral("111.444.777-35 x")), "11144477735");

    // Connecting words stay in lower case even at the start of the name, but only as whole words:
    // deSOUZA becomes Desouza. Spaces at the ends go, inner runs of spaces stay, and a tab also
    // separates words. Accented letters change case too.
    const struct {
        const char* texto;
        const char* esperado;
    } nomes[] = {
        {"JOÃO DA SILVA E SOUZA", "João da Silva e Souza"},
        {"de paula", "de Paula"},
        {"  maria  das   dores ", "Maria  das   Dores"},
        {"ÉRICA O ALMEIDA", "Érica o Almeida"},
        {"", ""},
        {" ", ""},
        {"e", "e"},
        {"DE", "de"},
        {"ANA DE", "Ana de"},
        {"deSOUZA da", "Desouza da"},
        {"EM SÃO PAULO E GOIÂNIA", "em São Paulo e Goiânia"},
        {"josé\tdas neves", "José\tdas Neves"},
        {"Ø ørsted", "Ø Ørsted"},
    };
    for (const auto& n : nomes)
        EXPECT_EQ(gfFormatarNomeProprio(QString::fromUtf8(n.texto)), QString::fromUtf8(n.esperado));

    // The last comma becomes " e" after the ends are trimmed. Text without a comma is only
    // trimmed.
    EXPECT_EQ(gfSubstituirUltimaVirgula(QStringLiteral(" A, B, C ")), "A, B e C");
    EXPECT_EQ(gfSubstituirUltimaVirgula(QStringLiteral(" A ")), "A");
}

TEST(Formatacao, MesesEUltimoDia)
{
    EXPECT_EQ(gfPegarNomeMes(1), "Janeiro");
    EXPECT_EQ(gfPegarNomeMes(3), QString::fromUtf8("Março"));
    EXPECT_EQ(gfPegarNomeMes(12), "Dezembro");
    EXPECT_EQ(gfPegarNomeMes(0), "");
    EXPECT_EQ(gfPegarNomeMes(13), "");

    // 2000 is a leap year because it divides by 400, while 1900 divides only by 100. A month
    // outside 1 to 12 answers 0 days.
    const struct {
        int mes, ano, dias;
    } casos[] = {
        {2, 2000, 29}, {2, 1900, 28}, {2, 2016, 29}, {2, 2015, 28}, {13, 2014, 0},  {0, 2014, 0},
        {1, 2014, 31}, {4, 2014, 30}, {7, 2014, 31}, {8, 2014, 31}, {11, 2014, 30}, {12, 2014, 31},
    };
    for (const auto& c : casos) EXPECT_EQ(gfPegarUltimoDiaMes(c.mes, c.ano), c.dias) << c.mes << "/" << c.ano;
}

} // namespace
