// The monthly tax summary over the FCI month (May 2024) with its services: header taxes
// by direction, the movement by the natures' types, the net revenue and the month box.
#include "fiscal/demonstrativo_mensal.h"
#include "fiscal/tests/fci_teste.h"

#include "schema/fixture/basedados_teste.h"

#include <gtest/gtest.h>

namespace {

using namespace fiscal;
using namespace fiscal::teste;

class Demonstrativo : public schema::teste::TesteComBaseDados {
protected:
    void SetUp() override
    {
        TesteComBaseDados::SetUp();
        fci = std::make_unique<MesFCI>(conexao());
        fci->preparar();
        MesFiscal& m = fci->mes();
        m.prepararServicos();
        m.sql(QStringLiteral("UPDATE Natureza SET TipoNatureza = 5 WHERE NaturezaID = ?"), {qlonglong(m.natureza1102)});
        m.sql(QStringLiteral("UPDATE Natureza SET TipoNatureza = 2 WHERE NaturezaID = ?"), {qlonglong(m.natureza5933)});
        m.sql(QStringLiteral("UPDATE Servico SET NaturezaID = ?"), {qlonglong(m.natureza5933)});
        m.sql(QStringLiteral(
            "INSERT INTO Natureza (NaturezaID, Descricao, Codigo, SensoID, TipoNatureza, "
            "UnidadeOperacionalID) VALUES (981, 'Devolução de venda', '1.202', 1, 8, 7), (982, "
            "'Devolução de compra', '5.202', 2, 7, 7), (983, 'Remessa para conserto', '5.915', 2, 4, 7)"));
        // The interstate sale with its charges, discount and Free Trade Zone relief.
        m.sql(QStringLiteral("UPDATE TransacaoProduto SET ValorIPI = 50, ValorICMSSubst = 20, ValorFrete = 10, "
                             "ValorDesconto = 30, ValorICMSZFM = 5 WHERE TransacaoID = 60"));
        m.sql(QStringLiteral("UPDATE Transacao SET ValorTotalICMS = 70, ValorTotalIPI = 50, TotalICMSSubst = 20, "
                             "TotalBasePIS = 1000, TotalPIS = 16.5, TotalBaseCOFINS = 1000, TotalCOFINS = 76, "
                             "TotalBaseSN = 400, TotalSN = 22.8 WHERE TransacaoID = 60"));
        m.sql(QStringLiteral("UPDATE Transacao SET ValorTotalICMS = 46.2, ValorTotalIPI = 3.5, TotalBaseIIe = 100, "
                             "TotalIIe = 14, TotalDespesasAduaneiras = 3, TotalIOF = 0.38 WHERE TransacaoID = 61"));
        fci->transacao(62, 1, QDate(2024, 5, 20)); // a sales return
        fci->linha(62, kMotor, 2, 100, 981, 200, QStringLiteral("300"));
        fci->transacao(63, 2, QDate(2024, 5, 31)); // other exit: its taxes count, its lines do not
        fci->linha(63, kMotor, 5, 100, 983, 500, QStringLiteral("300"));
        m.sql(QStringLiteral("UPDATE Transacao SET ValorTotalICMS = 90, ValorTotalIPI = 0 WHERE TransacaoID = 63"));
        fci->transacao(64, 2, QDate(2024, 5, 15), 99); // another unit
        fci->linha(64, kMotor, 5, 100, m.natureza6102, 500, QStringLiteral("300"));
        m.sql(QStringLiteral("UPDATE Transacao SET ValorTotalICMS = 35 WHERE TransacaoID = 64"));
        fci->transacao(65, 2, QDate(2024, 6, 1)); // next month
        fci->linha(65, kMotor, 5, 100, m.natureza6102, 500, QStringLiteral("300"));
    }
    std::unique_ptr<MesFCI> fci;
};

TEST_F(Demonstrativo, FigurasDoMesEFaturamentoLiquido)
{
    const DemonstrativoMensal d = gfApurarDemonstrativoMensal(kUnidade, 5, 2024);
    const struct {
        const char* figura;
        double obtido, esperado;
    } figuras[] = {
        {"débito ICMS", d.debitoICMS, 160},
        {"crédito ICMS", d.creditoICMS, 46.2},
        {"débito IPI", d.debitoIPI, 50},
        {"crédito IPI", d.creditoIPI, 3.5},
        {"base PIS", d.basePIS, 1000},
        {"PIS", d.valorPIS, 16.5},
        {"base COFINS", d.baseCOFINS, 1000},
        {"COFINS", d.valorCOFINS, 76},
        {"base SN", d.baseSN, 400},
        {"SN", d.valorSN, 22.8},
        {"ISS", d.valorISS, 7.69},
        {"D - ST", d.icmsST, 20},
        {"base II", d.baseII, 100},
        {"II", d.valorII, 14},
        {"despesas aduaneiras", d.despesasAduaneiras, 3},
        {"IOF", d.valorIOF, 0.38},
        {"A - vendas", d.vendas, 1055},
        {"B - devoluções", d.devolucoesVendas, 200},
        {"C - serviços", d.servicos, 307.5},
        {"compras", d.compras, 385},
        {"devoluções de compras", d.devolucoesCompras, 0},
        {"faturamento", d.faturamentoLiquido(), 1055 - 200 + 307.5 - 20 - 50},
    };
    for (const auto& f : figuras) EXPECT_NEAR(f.obtido, f.esperado, 0.001) << f.figura;
    EXPECT_EQ(gfTextoPeriodoDemonstrativo(d), QStringLiteral("Período de 01/05/2024 à 31/05/2024"));
}

TEST_F(Demonstrativo, MesVazioDevolucoesMaioresEMesDoTexto)
{
    const DemonstrativoMensal vazio = gfApurarDemonstrativoMensal(kUnidade, 2, 2024);
    EXPECT_EQ(gfTextoPeriodoDemonstrativo(vazio), QStringLiteral("Período de 01/02/2024 à 29/02/2024"));
    EXPECT_DOUBLE_EQ(vazio.debitoICMS + vazio.vendas + vazio.servicos + vazio.faturamentoLiquido(), 0.0);

    fci->linha(62, kMotor, 20, 100, 981, 2000, QStringLiteral("300"));
    EXPECT_LT(gfApurarDemonstrativoMensal(kUnidade, 5, 2024).faturamentoLiquido(), 0);

    int mes = 0, ano = 0;
    for (const char* invalido : {"13/2024", "00/2024", "05/24", ""})
        EXPECT_FALSE(gfLerMesAnoDemonstrativo(QString::fromLatin1(invalido), mes, ano)) << invalido;
    ASSERT_TRUE(gfLerMesAnoDemonstrativo(QStringLiteral("02/2024"), mes, ano));
    EXPECT_EQ(mes, 2);
    EXPECT_EQ(ano, 2024);
}

} // namespace

namespace {

// A cancelled sale written before its cancellation zeroed every tax, and one cancelled at
// the authority whose rows had not followed yet: neither counts in any figure.
TEST_F(Demonstrativo, DocumentoCanceladoNaoEntraEmNenhumaFigura)
{
    const DemonstrativoMensal antes = gfApurarDemonstrativoMensal(kUnidade, 5, 2024);
    MesFiscal& m = fci->mes();
    const struct {
        long transacao;
        const char* marca;
    } casos[] = {{66, "SituacaoID = 13"}, {67, "SituacaoNFeID = 2"}};
    for (const auto& c : casos) {
        fci->transacao(c.transacao, 2, QDate(2024, 5, 22));
        fci->linha(c.transacao, kMotor, 2, 50, m.natureza6102, 100, QStringLiteral("300"));
        m.sql(QStringLiteral("UPDATE Transacao SET ValorTotalICMS = 18, TotalBasePIS = 100, TotalPIS = 1.65, "
                             "TotalBaseCOFINS = 100, TotalCOFINS = 7.6, TotalICMSSubst = 5, ")
                  + QLatin1String(c.marca) + QStringLiteral(" WHERE TransacaoID = ?"),
              {qlonglong(c.transacao)});
    }
    const DemonstrativoMensal d = gfApurarDemonstrativoMensal(kUnidade, 5, 2024);
    EXPECT_DOUBLE_EQ(d.debitoICMS, antes.debitoICMS);
    EXPECT_DOUBLE_EQ(d.valorPIS, antes.valorPIS);
    EXPECT_DOUBLE_EQ(d.baseCOFINS, antes.baseCOFINS);
    EXPECT_DOUBLE_EQ(d.valorCOFINS, antes.valorCOFINS);
    EXPECT_DOUBLE_EQ(d.icmsST, antes.icmsST);
    EXPECT_DOUBLE_EQ(d.vendas, antes.vendas);
    EXPECT_DOUBLE_EQ(d.faturamentoLiquido(), antes.faturamentoLiquido());
}

} // namespace
