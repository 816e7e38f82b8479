// The access key: its fields in their places and the modulus-11 check digit.
#include "platform/nfe/servico_nfe.h"

#include <gtest/gtest.h>

namespace {

using nfeservice::NfeService;

struct ChaveConhecida {
    const char* digitos43;
    int dv;
};

// The layout manual's worked example, and keys whose remainder is 0 or 1 (digit 0).
const ChaveConhecida kChaves[] = {
    {"5206043300991100250655012000000780026730161", 5},
    {"3524031234567800019555001000000123123456789", 9},
    {"3524031234567800019555001000000100010000000", 0}, // remainder 1
    {"3524031234567800019555001000000100510000000", 0}, // remainder 0
};

TEST(ChaveAcesso, DigitoVerificadorConfereComChavesConhecidas)
{
    for (const ChaveConhecida& c : kChaves) {
        SCOPED_TRACE(c.digitos43);
        EXPECT_EQ(nfeservice::digitoVerificadorChave(QString::fromLatin1(c.digitos43)), c.dv);
    }
}

TEST(ChaveAcesso, CamposNasPosicoesDoLeiaute)
{
    NfeService s({});
    // cNF takes the last 8 digits of a longer transaction number.
    const QString chave = s.GeraChaveAcesso(QStringLiteral("35"), QStringLiteral("2024-03-15T10:20:30-03:00"),
                                            QStringLiteral("12345678000195"), 55, 1, 123, 1, 123456789);
    EXPECT_EQ(chave, QStringLiteral("35240312345678000195550010000001231234567899"));
    EXPECT_EQ(chave.size(), 44);
    // A short code is zero-filled; a CPF issuer fills the 14 places from the left.
    EXPECT_EQ(s.GeraChaveAcesso(QStringLiteral("52"), QStringLiteral("2006-04-01T08:00:00-03:00"),
                                QStringLiteral("12345678909"), 55, 12, 780, 2, 4321)
                  .left(43),
              QStringLiteral("5206040001234567890955012000000780200004321"));
}

TEST(ChaveAcesso, ArgumentoQueNaoCabeDaTextoVazio)
{
    NfeService s({});
    const QString dh = QStringLiteral("2024-03-15T10:20:30-03:00");
    const QString cnpj = QStringLiteral("12345678000195");
    EXPECT_TRUE(s.GeraChaveAcesso(QStringLiteral("3"), dh, cnpj, 55, 1, 1, 1, 1).isEmpty());
    EXPECT_TRUE(s.GeraChaveAcesso(QStringLiteral("35"), QString(), cnpj, 55, 1, 1, 1, 1).isEmpty());
    EXPECT_TRUE(s.GeraChaveAcesso(QStringLiteral("35"), dh, QString(), 55, 1, 1, 1, 1).isEmpty());
    EXPECT_TRUE(s.GeraChaveAcesso(QStringLiteral("35"), dh, cnpj, 55, 1000, 1, 1, 1).isEmpty());
    EXPECT_TRUE(s.GeraChaveAcesso(QStringLiteral("35"), dh, cnpj, 55, 1, 1000000000, 1, 1).isEmpty());
}

} // namespace
