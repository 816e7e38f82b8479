/*
 * Checks the text that places values in SQL statements and the readers that turn nulls into empty
 * text or zero. The formatters take loosely typed values and answer with a literal; the numeric
 * ones and the date one answer ValorNaoNumerico() for what they can't read, instead of throwing.
 * The date literal also depends on the global gsTipoAcesso, so that test sets it for each row and
 * restores the globals at the end. The readers differ among themselves: some throw on bad input,
 * others fall back to zero.
 */
#include "common/globais.h"
#include "common/literais.h"
#include "common/nulos.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct Caso {
    QVariant valor;
    const char* esperado;
};

QString uLiterais(const char* s) { return QString::fromUtf8(s); }

TEST(Literais, Texto)
{
    // The ends are trimmed, single quotes doubled and double quotes left alone. Null or blank text
    // gives Null without quotes, while three NUL characters give an empty literal. A NUL between
    // letters becomes a space. The number 12.5 is written with a decimal comma.
    const Caso casos[] = {
        {QStringLiteral("O'Brien"), "'O''Brien'"},
        {QStringLiteral("  abc  "), "'abc'"},
        {QStringLiteral("   "), "Null"},
        {QString(), "Null"},
        {QVariant(), "Null"},
        {QString(3, QChar(0)), "''"},
        {QStringLiteral("diz \"oi\""), "'diz \"oi\"'"},
        {QStringLiteral("a\0b"), "'a b'"},
        {QStringLiteral("'; DROP TABLE Pessoa; --"), "'''; DROP TABLE Pessoa; --'"},
        {12.5, "'12,5'"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(gfFormatarTextoSQL(c.valor), uLiterais(c.esperado)) << c.valor.toString().toStdString();

    // Doubles the quotes and trims like the formatter above, but adds no surrounding quotes; the
    // caller has to supply them.
    EXPECT_EQ(gfTratarAspas(QStringLiteral("  O'Brien ")), "O''Brien");
    EXPECT_EQ(gfTratarAspas(QStringLiteral("x\0")), "x");
}

TEST(Literais, MemoBooleanoHora)
{
    // An empty memo is stored as a dot, not as Null, and gfFormatarMemoTexto turns it back into
    // empty text on reading.
    const Caso memos[] = {
        {QString(), "'.'"},
        {QVariant(), "'.'"},
        {QStringLiteral("  "), "'.'"},
        {QStringLiteral(" linha 'um' "), "'linha ''um'''"},
    };
    for (const auto& c : memos) EXPECT_EQ(gfFormatarMemoSQL(c.valor), uLiterais(c.esperado));

    // A number other than zero counts as true, and 0.5 shows that it isn't cut to a whole number
    // first. Null and unknown text count as false.
    const Caso booleanos[] = {
        {QVariant(), "0"},
        {-1, "1"},
        {2, "1"},
        {0, "0"},
        {true, "1"},
        {false, "0"},
        {0.5, "1"},
        {QStringLiteral("True"), "1"},
        {QStringLiteral("0"), "0"},
        {QStringLiteral("abc"), "0"},
    };
    for (const auto& c : booleanos) EXPECT_EQ(gfFormatarBooleanoSQL(c.valor), uLiterais(c.esperado));

    // The blank mask gives NULL. Otherwise the colon is removed with no padding, so 7:05 becomes
    // '705' with three digits.
    EXPECT_EQ(gfFormatarHoraSQL(QStringLiteral("__:__")), "NULL");
    EXPECT_EQ(gfFormatarHoraSQL(QStringLiteral("08:30")), "'0830'");
    EXPECT_EQ(gfFormatarHoraSQL(QStringLiteral("7:05")), "'705'");
    EXPECT_EQ(gfFormatarHoraSQL(QStringLiteral("1'2:00")), "'1''200'");
}

TEST(Literais, NumeroEmTextoBrasileiroOuValor)
{
    // Text is read in Brazilian notation, where the dot only groups: the text 1234.56 becomes
    // 123456.00, while the double 1234.5 stays 1234.50. Null and blank give 0, unlike the text
    // formatter. cinco asks for five decimals instead of two.
    const struct {
        QVariant valor;
        bool cinco;
        const char* esperado;
    } casos[] = {
        {0.125, false, "0.13"},
        {-1234567.891, false, "-1234567.89"},
        {QString(), false, "0"},
        {QStringLiteral("  "), false, "0"},
        {QVariant(), false, "0"},
        {QStringLiteral("1.234,56"), false, "1234.56"},
        {QStringLiteral("1234.56"), false, "123456.00"},
        {1234.5, false, "1234.50"},
        {-0.5, false, "-0.50"},
        {2, true, "2.00000"},
        {2.675, false, "2.68"},
        {QStringLiteral("-3,14159265"), true, "-3.14159"},
        {QStringLiteral("1,2,3"), false, "ValorNaoNumerico()"},
        {QStringLiteral("1; DELETE FROM Pessoa"), false, "ValorNaoNumerico()"},
        {QStringLiteral("abc"), false, "ValorNaoNumerico()"},
        {QDate(2015, 1, 1), false, "ValorNaoNumerico()"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(gfFormatarNumeroSQL(c.valor, c.cinco), uLiterais(c.esperado)) << c.valor.toString().toStdString();
}

TEST(Literais, ValorCruSoPassaNumero)
{
    // Here text must already use the decimal point, so 1,5 is refused although the formatter above
    // accepts a decimal comma. Accepted text is trimmed but otherwise kept, leading zeros
    // included. 1e20 is written out without an exponent.
    const Caso casos[] = {
        {QVariant(), "Null"},
        {QStringLiteral("  "), "Null"},
        {QStringLiteral(" 00123 "), "00123"},
        {QStringLiteral("-12.5"), "-12.5"},
        {42, "42"},
        {qlonglong(-7), "-7"},
        {12.5, "12.5"},
        {0.1 + 0.2, "0.3"},
        {1e20, "100000000000000000000"},
        {QStringLiteral("1,5"), "ValorNaoNumerico()"},
        {QStringLiteral("1 OR 1=1"), "ValorNaoNumerico()"},
        {QStringLiteral("0x10"), "ValorNaoNumerico()"},
        {QStringLiteral("abc"), "ValorNaoNumerico()"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(gfFormatarValorSQL(c.valor), uLiterais(c.esperado)) << c.valor.toString().toStdString();
}

TEST(Literais, DataPorTipoDeBanco)
{
    const QDateTime fimDeAno(QDate(2015, 12, 31), QTime(14, 5, 9));
    const QDateTime marco(QDate(2016, 3, 5), QTime(0, 0));
    // The Access literal is month/day/year without the time. The SQL Server and ODBC ones put the
    // day before the month: 5 March 2016 becomes 2016/05/03. A type outside these families gives
    // empty text, and a null date gives ValorNaoNumerico().
    const struct {
        const char* tipo;
        QDateTime data;
        const char* esperado;
    } casos[] = {
        {"ACCESS", fimDeAno, "#12/31/2015#"},
        {"ACCESS", marco, "#03/05/2016#"},
        {"SQL-SERVER", fimDeAno, "'2015/31/12 14:05:09'"},
        {"SQL-SERVER-TC", marco, "'2016/05/03 00:00:00'"},
        {"SQL-SERVER 2005", fimDeAno, "'2015/31/12 14:05:09'"},
        {"ODBC", fimDeAno, "'2015/31/12 14:05:09'"},
        {"ORACLE", fimDeAno, " TO_DATE('12/31/2015 14:05:09', 'mm/dd/yyyy hh24:mi:ss')"},
        {"MYSQL", fimDeAno, ""},
        {"", fimDeAno, ""},
        {"ACCESS", QDateTime(), "ValorNaoNumerico()"},
    };
    for (const auto& c : casos) {
        gsTipoAcesso = uLiterais(c.tipo);
        EXPECT_EQ(gfFormatarDataSQL(c.data), uLiterais(c.esperado)) << c.tipo;
    }
    gsTipoAcesso = QStringLiteral("ACCESS");
    EXPECT_EQ(gfFormatarDataSQL(QDate(2016, 3, 5)), "#03/05/2016#");
    gfRestaurarGlobais();
}

TEST(Nulos, Leitores)
{
    EXPECT_EQ(gfTratarNuloTexto(QVariant()), QVariant(QString()));
    EXPECT_EQ(gfTratarNuloTexto(db::Valor()).toString(), "");
    EXPECT_EQ(gfTratarNuloTexto(QVariant(12)), QVariant(12));
    // QVariant's equality may hold between different numeric types, so the type is checked as
    // well: a value that isn't null comes back unconverted.
    EXPECT_EQ(gfTratarNuloTexto(QVariant(12)).typeId(), QMetaType::Int);

    EXPECT_EQ(gfTratarNuloNumero(QVariant()), 0);
    EXPECT_EQ(gfTratarNuloNumero(db::Valor(QVariant(2.5))), 2.5);
    EXPECT_EQ(gfTratarNuloNumero(QStringLiteral("1.234,5")), 1234.5);
    EXPECT_THROW(gfTratarNuloNumero(QStringLiteral("abc")), std::invalid_argument);

    // A double and text with a decimal comma are cut, so both forms of 12,7 give 12. Text with a
    // dot is rounded, halves away from zero: "12.7" gives 13 and "-2.5" gives -3. Only the leading
    // number of " 8 reais" is read, and abc gives 0 where gfTratarNuloNumero throws.
    const struct {
        QVariant valor;
        int esperado;
    } inteiros[] = {
        {QVariant(), 0},
        {QStringLiteral("12,7"), 12},
        {12.7, 12},
        {QStringLiteral("abc"), 0},
        {QStringLiteral("12.7"), 13},
        {qlonglong(41), 41},
        {-5, -5},
        {QStringLiteral(" 8 reais"), 8},
        {QStringLiteral("-2.5"), -3},
        {QStringLiteral("1e3"), 1000},
    };
    for (const auto& c : inteiros)
        EXPECT_EQ(gfTratarNuloInteiro(c.valor), c.esperado) << c.valor.toString().toStdString();
    EXPECT_EQ(gfTratarNuloInteiro(db::Valor()), 0);
    // 3000000000 is above the largest int, 2147483647, so the reader throws rather than return a
    // wrapped value.
    EXPECT_THROW(gfTratarNuloInteiro(QVariant(qlonglong(3000000000))), std::out_of_range);
}

} // namespace
