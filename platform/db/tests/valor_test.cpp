/*
 * Checks what db::Valor returns when a stored QVariant is read as another type, with no database
 * involved. Null must give empty or zero, and text must keep its form yet still be readable as a
 * number or a date. The last test runs many numbers through the getters and compares them with
 * QVariant's own conversions, so the direct reads in Valor cannot drift from them.
 */
#include "platform/db/valor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using db::Valor;

TEST(Valor, NuloLidoComoVazioEZero)
{
    const Valor v;
    EXPECT_TRUE(v.isNull());
    EXPECT_EQ(v.toString(), QString());
    EXPECT_EQ(v.toDouble(), 0.0);
    EXPECT_EQ(v.toLongLong(), 0);
    EXPECT_FALSE(v.toDate().isValid());
}

TEST(Valor, TextoMantemZerosAEsquerda)
{
    const Valor v(QVariant(QStringLiteral("0830")));
    EXPECT_FALSE(v.isNull());
    EXPECT_EQ(v.toString(), QStringLiteral("0830"));
    // The leading zero does not make it octal.
    EXPECT_EQ(v.toLongLong(), 830);
}

TEST(Valor, TextoIsoLidoComoData)
{
    EXPECT_EQ(Valor(QVariant(QStringLiteral("2026-12-15"))).toDate(), QDate(2026, 12, 15));
    EXPECT_EQ(Valor(QVariant(QStringLiteral("2026-12-15 08:30:00"))).toDateTime(),
              QDateTime(QDate(2026, 12, 15), QTime(8, 30)));
}

// Numbers read in place give what QVariant's own conversions give.
TEST(Valor, NumerosLidosNoLugarComoPelaConversao)
{
    // 9007199254740993 is 2^53 + 1, which a double cannot hold: an integer read that went through
    // double would lose the last unit.
    const QVariant casos[] = {QVariant(qlonglong(0)),
                              QVariant(qlonglong(-1)),
                              QVariant(qlonglong(9007199254740993LL)),
                              QVariant(std::numeric_limits<qlonglong>::min()),
                              QVariant(0),
                              QVariant(-7),
                              QVariant(std::numeric_limits<int>::max()),
                              QVariant(0.0),
                              QVariant(-0.0),
                              QVariant(1234.56),
                              QVariant(-0.4),
                              QVariant(std::numeric_limits<double>::quiet_NaN()),
                              QVariant(std::numeric_limits<double>::infinity()),
                              QVariant(true),
                              QVariant(false)};
    for (const QVariant& v : casos) {
        const Valor valor(v);
        SCOPED_TRACE(v.toString().toStdString() + " " + v.typeName());
        const double d = v.toDouble();
        // NaN is not equal to itself, so it needs its own check.
        if (std::isnan(d))
            EXPECT_TRUE(std::isnan(valor.toDouble()));
        else
            EXPECT_EQ(valor.toDouble(), d);
        // NaN and -0.4 count as true, -0.0 as false.
        EXPECT_EQ(valor.toBool(), d != 0 || v.toBool());
        // NaN and infinity have no integer value to compare, so doubles are left out here.
        if (v.typeId() != QMetaType::Double) {
            EXPECT_EQ(valor.toLongLong(), v.toLongLong());
        }
    }
}
