// The status rule of a title.
#include "receivables/titulos.h"

#include <gtest/gtest.h>

namespace {

using namespace contas;

const QDate kHoje(2015, 3, 10);

TEST(RegraSituacao, NovoTitulo)
{
    struct Caso {
        bool aVista;
        QDate vencimento;
        long esperada;
    } casos[] = {
        {false, kHoje, kPrevisto},             // due today: open
        {false, kHoje.addDays(-1), kAtrasado}, // due yesterday: overdue
        {false, kHoje.addDays(30), kPrevisto},
        {true, kHoje.addDays(-5), kPago}, // paid at sight, whatever the due date
    };
    for (const Caso& c : casos)
        EXPECT_EQ(situacaoNovoTitulo(c.aVista, c.vencimento, kHoje), c.esperada) << c.vencimento.toString().toStdString();
}

TEST(RegraSituacao, DepoisDeUmaBaixa)
{
    struct Caso {
        long atual;
        double saldo;
        QDate vencimento;
        std::optional<long> esperada;
    } casos[] = {
        {kPrevisto, 0, kHoje.addDays(5), kPago},
        {kAtrasado, -0.001, kHoje.addDays(-5), kPago}, // a rounding crumb is nothing open
        {kPrevisto, 10, kHoje.addDays(-1), kAtrasado},
        {kPrevisto, 10, kHoje, std::nullopt}, // open and not overdue: stays
        {kNegociado, 10, kHoje.addDays(1), std::nullopt},
        {kCancelado, 10, kHoje.addDays(1), std::nullopt},
        {kPago, 10, kHoje.addDays(1), kPrevisto}, // settled no more: open again
    };
    for (const Caso& c : casos)
        EXPECT_EQ(situacaoAposBaixa(c.atual, c.saldo, c.vencimento, kHoje), c.esperada) << c.atual << " " << c.saldo;
}

TEST(RegraSituacao, SoPagosENegociadosFicamFechadosParaEdicao)
{
    for (long s : {kAtrasado, kPrevisto, kCancelado, kUnificado}) EXPECT_TRUE(tituloEditavel(s)) << s;
    EXPECT_FALSE(tituloEditavel(kPago));
    EXPECT_FALSE(tituloEditavel(kNegociado));
    EXPECT_DOUBLE_EQ(saldoTitulo(100.005, 40), 60.01);
}

} // namespace
