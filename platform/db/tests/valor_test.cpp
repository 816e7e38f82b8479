#include "platform/db/valor.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(v.toLongLong(), 830);
}

TEST(Valor, TextoIsoLidoComoData)
{
    EXPECT_EQ(Valor(QVariant(QStringLiteral("2026-12-15"))).toDate(), QDate(2026, 12, 15));
    EXPECT_EQ(Valor(QVariant(QStringLiteral("2026-12-15 08:30:00"))).toDateTime(),
              QDateTime(QDate(2026, 12, 15), QTime(8, 30)));
}
