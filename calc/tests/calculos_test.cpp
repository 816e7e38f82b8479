// The computations without a database: line taxes, DIFAL, services, PIS/COFINS, totals rules
// and installments.
#include "calc/difal.h"
#include "calc/impostos_produto.h"
#include "calc/impostos_servico.h"
#include "calc/parcelas.h"
#include "calc/pis_cofins.h"
#include "calc/totais.h"

#include <gtest/gtest.h>
#include <numeric>

namespace {

constexpr double kTol = 1e-9;

struct CasoProduto {
    const char* nome;
    double margem;
    bool consumidorFinal;
    bool regimeNormal;
    double baseIPI, ipi, baseICMS, icms, baseST, st;
};

TEST(ImpostosProduto, LinhaComAliquotasDoEstado)
{
    // 10 x 3, IPI 10 %, ICMS 18 %, rates by state.
    const CasoProduto casos[] = {
        {"contribuinte", 0, false, true, 30, 3, 30, 5.4, 0, 0},
        {"consumidor final: IPI na base", 0, true, true, 30, 3, 33, 5.94, 0, 0},
        {"margem 40: IPI na base do ST", 40, false, true, 30, 3, 30, 5.4, 46.2, 2.92},
        {"Simples: ICMS e IPI zerados, ST sem o IPI não cobrado", 40, false, false, 0, 0, 0, 0, 42.0, 2.16},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ImpostosProduto l;
        l.valorUnitario = 10;
        l.quantidade = 3;
        l.aliquotaIPI = 10;
        l.aliquotaICMS = 18;
        l.margem = c.margem;
        ContextoImpostosProduto ctx;
        ctx.consumidorFinal = c.consumidorFinal;
        ctx.regimeNormal = c.regimeNormal;
        ctx.icmsPeloRegimeNormal = c.regimeNormal; // the Simples within its limits
        calcularImpostosProduto(l, ctx);
        EXPECT_NEAR(l.baseIPI, c.baseIPI, kTol);
        EXPECT_NEAR(l.valorIPI, c.ipi, kTol);
        EXPECT_NEAR(l.baseICMS, c.baseICMS, kTol);
        EXPECT_NEAR(l.valorICMS, c.icms, kTol);
        EXPECT_NEAR(l.baseICMSST, c.baseST, kTol);
        EXPECT_NEAR(l.valorICMSST, c.st, kTol);
        EXPECT_EQ(l.aliquotaICMS, 18);
    }
}

TEST(ImpostosProduto, DescontosDeBase)
{
    ImpostosProduto l;
    l.valorUnitario = 100;
    l.quantidade = 1;
    l.aliquotaIPI = 10;
    l.descontoBaseIPI = 20;
    l.aliquotaICMS = 12;
    l.descontoBaseICMS = 50;
    calcularImpostosProduto(l, {});
    EXPECT_NEAR(l.baseIPI, 80, kTol);
    EXPECT_NEAR(l.valorIPI, 8, kTol);
    EXPECT_NEAR(l.baseICMS, 50, kTol);
    EXPECT_NEAR(l.valorICMS, 6, kTol);
}

TEST(ImpostosProduto, AliquotasPorProduto)
{
    ImpostosProduto l;
    l.valorUnitario = 100;
    l.quantidade = 1;
    l.aliquotaICMS = 18;
    ContextoImpostosProduto ctx;
    ctx.origemProduto = true;
    ctx.aliquotaProduto = AliquotaProdutoEstado{12, 0, true, 18, 50, 0};
    calcularImpostosProduto(l, ctx);
    EXPECT_EQ(l.aliquotaICMS, 12);
    EXPECT_EQ(l.margem, 50);
    EXPECT_NEAR(l.baseICMSST, 150, kTol);
    EXPECT_NEAR(l.valorICMSST, 15, kTol); // 27,00 - 12,00

    // Base reductions of the row: own ICMS on 60 % of the gross, ST base on 80 %.
    ImpostosProduto r;
    r.valorUnitario = 100;
    r.quantidade = 1;
    ctx.aliquotaProduto = AliquotaProdutoEstado{12, 40, true, 18, 50, 20};
    calcularImpostosProduto(r, ctx);
    EXPECT_NEAR(r.baseICMSST, 120, kTol);
    EXPECT_NEAR(r.valorICMSST, 21.6 - 7.2, kTol);

    // Without a row for the state: rate 0, no ST, ICMS still from the rate passed in.
    ImpostosProduto s;
    s.valorUnitario = 100;
    s.quantidade = 1;
    s.aliquotaICMS = 18;
    ctx.aliquotaProduto.reset();
    calcularImpostosProduto(s, ctx);
    EXPECT_EQ(s.aliquotaICMS, 0);
    EXPECT_EQ(s.valorICMSST, 0);
    EXPECT_EQ(s.baseICMSST, 0);
    EXPECT_NEAR(s.valorICMS, 18, kTol);
}

struct CasoDIFAL {
    const char* nome;
    double base;
    AliquotasEstadoDIFAL aliquotas;
    int ano;
    double fcp, destino, origem, partilha;
};

TEST(DIFAL, CasosDaPartilha)
{
    const CasoDIFAL casos[] = {
        {"2016", 1000, {12, 2, 18}, 2016, 20, 24, 36, 40},
        {"2017", 1000, {12, 2, 18}, 2017, 20, 36, 24, 60},
        {"2018", 1000, {12, 2, 18}, 2018, 20, 48, 12, 80},
        {"2019 em diante", 1000, {12, 2, 18}, 2024, 20, 60, 0, 100},
        {"taxas com decimais", 1000, {12, 1.5, 17.5}, 2019, 15, 55, 0, 100},
        {"diferença que não divide", 0.625, {0, 0, 8}, 2016, 0, 0.02, 0.03, 40},
        {"interna menor que interestadual", 1000, {12, 0, 7}, 2019, 0, -50, 0, 100},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const ResultadoDIFAL r = calcularDIFAL(c.base, c.aliquotas, c.ano, 0);
        EXPECT_NEAR(r.valorFCP, c.fcp, kTol);
        EXPECT_NEAR(r.valorDestino, c.destino, kTol);
        EXPECT_NEAR(r.valorOrigem, c.origem, kTol);
        EXPECT_EQ(r.percentualPartilha, c.partilha);
        EXPECT_EQ(r.aliquotaInterestadual, c.aliquotas.interestadual);
        EXPECT_NEAR(r.valorDestino + r.valorOrigem, r.base * (c.aliquotas.interna - c.aliquotas.interestadual) / 100.0,
                    0.005);
    }
}

TEST(DIFAL, BaseZeroLimpaValoresEAntesDe2016MantemPartilha)
{
    const ResultadoDIFAL r = calcularDIFAL(0, {12, 2, 18}, 2015, 33);
    EXPECT_EQ(r.aliquotaInterestadual, 12);
    EXPECT_EQ(r.percentualPartilha, 33);
    EXPECT_EQ(r.aliquotaFCP, 0);
    EXPECT_EQ(r.aliquotaInterna, 0);
    EXPECT_EQ(r.base, 0);
    EXPECT_EQ(r.valorFCP + r.valorDestino + r.valorOrigem, 0);
}

TEST(ImpostosServico, ValorDaLinha)
{
    struct {
        const char* nome;
        double preco, quantidade;
        const char* unidade;
        double valor;
    } casos[] = {
        {"1,30 hora", 60, 1.30, "HR", 90},
        {"símbolo em minúsculas", 60, 1.30, "hr", 90},
        {"2,5 são duas horas e cinquenta", 60, 2.5, "HR", 170},
        {"horas inteiras", 60, 3, "HR", 180},
        {"outra unidade", 100, 2, "UN", 200},
        {"outra unidade sem arredondar", 0.333, 3, "UN", 0.999},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_NEAR(valorLinhaServico(c.preco, c.quantidade, QString::fromUtf8(c.unidade)), c.valor, kTol);
    }
}

TEST(ImpostosServico, ISSERetencoes)
{
    RetencoesServico r{4.65 - 3.65, 1, 11, 3, 1.5, false, false, false, false};
    r.aliquotaPIS = 0.65;
    ImpostosServico s = gfCalcularImpostosServico(100, 2, 5, r, 0, 0, QStringLiteral("UN"));
    EXPECT_NEAR(s.issPagar, 10, kTol);
    EXPECT_EQ(s.issRetido, 0);
    EXPECT_EQ(s.pis + s.cofins + s.cssl + s.inss + s.irrf, 0); // flags off: nothing withheld

    r.retencaoISS = r.retencaoPIS = r.retencaoINSS = r.retencaoIRRF = true;
    s = gfCalcularImpostosServico(100, 10, 5, r, 0, 200, QStringLiteral("UN"));
    EXPECT_NEAR(s.issRetido, 50, kTol);
    EXPECT_EQ(s.issPagar, 0);
    EXPECT_NEAR(s.pis, 6.5, kTol);
    EXPECT_NEAR(s.cofins, 30, kTol);
    EXPECT_NEAR(s.cssl, 10, kTol);
    EXPECT_NEAR(s.inss, 88, kTol); // (1000 - 200) x 11 %
    EXPECT_NEAR(s.irrf, 15, kTol);

    s = gfCalcularImpostosServico(100, 1, 5, r, 150, 150, QStringLiteral("UN"));
    EXPECT_EQ(s.iss, 0); // deduction above the value
    EXPECT_EQ(s.inss, 0);
}

ImpostosNatureza natureza(long cstPIS, long cstCOFINS, double redPIS, double redCOFINS, double pis, double cofins)
{
    ImpostosNatureza n;
    n.tributacaoPISId = cstPIS;
    n.tributacaoCOFINSId = cstCOFINS;
    n.descontoBasePIS = redPIS;
    n.descontoBaseCOFINS = redCOFINS;
    n.aliquotaPIS = pis;
    n.aliquotaCOFINS = cofins;
    return n;
}

TEST(PisCofins, RegimeNormal)
{
    struct {
        const char* nome;
        ImpostosNatureza n;
        double basePIS, pis, aliquotaPIS, baseCOFINS, cofins, aliquotaCOFINS;
    } casos[] = {
        {"CST 1 com redução do PIS", natureza(1, 1, 10, 0, 1.65, 7.6), 900, 14.85, 1.65, 1000, 76, 7.6},
        // Each contribution is reduced by its own percentage on the line value.
        {"reduções nas duas", natureza(1, 1, 10, 10, 1.65, 7.6), 900, 14.85, 1.65, 900, 68.4, 7.6},
        // An exempt PIS does not exempt a taxable COFINS.
        {"PIS isento, COFINS tributável", natureza(7, 1, 0, 0, 1.65, 7.6), 0, 0, 0, 1000, 76, 7.6},
        {"99 sem alíquota de PIS", natureza(99, 99, 0, 0, 0, 7.6), 0, 0, 0, 1000, 76, 7.6},
        {"CST 49 não calcula", natureza(49, 49, 0, 0, 1.65, 7.6), 1000, 0, 1.65, 1000, 0, 7.6},
        {"isentas", natureza(4, 6, 0, 0, 1.65, 7.6), 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const PisCofinsLinha r = calcularPisCofins(1000, c.n, true);
        EXPECT_NEAR(r.basePIS, c.basePIS, kTol);
        EXPECT_NEAR(r.valorPIS, c.pis, kTol);
        EXPECT_NEAR(r.aliquotaPIS, c.aliquotaPIS, kTol);
        EXPECT_NEAR(r.baseCOFINS, c.baseCOFINS, kTol);
        EXPECT_NEAR(r.valorCOFINS, c.cofins, kTol);
        EXPECT_NEAR(r.aliquotaCOFINS, c.aliquotaCOFINS, kTol);
        EXPECT_EQ(r.valorSN, 0);
    }
}

TEST(PisCofins, SimplesNacional)
{
    ImpostosNatureza n = natureza(1, 1, 0, 0, 1.65, 7.6);
    n.aliquotaSNTotal = 6.54;
    n.aliquotaSNICMS = 2.33;
    const PisCofinsLinha r = calcularPisCofins(1000, n, false);
    EXPECT_NEAR(r.valorSN, 65.40, kTol);
    EXPECT_NEAR(r.valorSNICMS, 23.30, kTol);
    EXPECT_EQ(r.basePIS, 1000);
    EXPECT_EQ(r.valorPIS + r.valorCOFINS, 0);
}

TEST(Totais, RegrasDoCabecalho)
{
    double icms = 100, base = 1000;
    aplicarICMSFrete(icms, base, 100, 12);
    EXPECT_NEAR(icms, 112, kTol);
    EXPECT_NEAR(base, 1100, kTol);
    aplicarICMSFrete(icms, base, 100, 0);
    EXPECT_NEAR(icms, 112, kTol);

    // The document minimums: PIS/COFINS/CSLL and IRRF of 10,00 or less are dispensed, INSS
    // only below 10,00; a total summed from lines a hair off 10,00 counts as 10,00.
    struct {
        double total, pisCofinsCssl, irrf, inss;
    } minimos[] = {{4.65, 0, 0, 0},
                   {9.99, 0, 0, 0},
                   {10, 0, 0, 10},
                   {0.03 + 9.87 + 0.1, 0, 0, 10},
                   {10.01, 10.01, 10.01, 10.01},
                   {29, 29, 29, 29},
                   {13.64, 13.64, 13.64, 13.64}};
    for (const auto& m : minimos) {
        EXPECT_DOUBLE_EQ(aplicarMinimoPisCofinsCsll(m.total), m.pisCofinsCssl) << m.total;
        EXPECT_DOUBLE_EQ(aplicarMinimoIRRF(m.total), m.irrf) << m.total;
        EXPECT_DOUBLE_EQ(aplicarMinimoINSS(m.total), m.inss) << m.total;
    }

    ComponentesTotal c{1000, 50, 30, 100, 200, 20, 10, 5, 15};
    EXPECT_NEAR(calcularTotalGeral(c), 1300, kTol);

    // The burden weighted by what it was computed on: 300 on 1000 and 100 on 1000 is 20 %.
    EXPECT_NEAR(calcularPercentualImpostos(400, 1000, 1000), 20, kTol);
    EXPECT_NEAR(calcularPercentualImpostos(300, 1000, 0), 30, kTol);
    EXPECT_EQ(calcularPercentualImpostos(10, 0, 0), 0);
}

double somar(const QList<ParcelaCalculada>& p)
{
    return std::accumulate(p.begin(), p.end(), 0.0, [](double s, const ParcelaCalculada& x) { return s + x.valor; });
}

TEST(Parcelas, CasosDeCondicao)
{
    const QDate base(2024, 1, 10);
    struct {
        const char* nome;
        double total;
        CondicaoParcelas c;
        std::vector<double> valores;
        std::vector<int> dias;
    } casos[] = {
        {"3 sem entrada", 100, {3, 30, 30, false, 0}, {33.33, 33.33, 33.34}, {30, 60, 90}},
        {"3 com entrada igual", 100, {3, 30, 0, true, 0}, {33.33, 33.33, 33.34}, {0, 30, 60}},
        {"entrada de 10 %", 1000, {4, 30, 0, true, 10}, {100, 300, 300, 300}, {0, 30, 60, 90}},
        // A down payment with half cents is rounded before the rest is shared.
        {"entrada arredondada", 100.01, {3, 30, 0, true, 33.335}, {33.34, 33.34, 33.33}, {0, 30, 60}},
        // Rounded only when written, this down payment (0,005 -> 0,01) made the two come to 1,01.
        {"entrada de meio centavo", 1.00, {2, 30, 0, true, 0.5}, {0.01, 0.99}, {0, 30}},
        {"só a entrada leva tudo", 250, {1, 30, 5, true, 40}, {250}, {5}},
        {"uma parcela", 99.99, {1, 30, 30, false, 0}, {99.99}, {30}},
        {"centavos que não cobrem as parcelas",
         0.05,
         {10, 1, 0, false, 0},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0.05},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QList<ParcelaCalculada> p = calcularParcelas(c.total, c.c, base);
        ASSERT_EQ(p.size(), qsizetype(c.valores.size()));
        for (int i = 0; i < p.size(); ++i) {
            EXPECT_EQ(p[i].numero, i + 1);
            EXPECT_NEAR(p[i].valor, c.valores[i], kTol) << "parcela " << i + 1;
            EXPECT_EQ(p[i].vencimento, base.addDays(c.dias[i])) << "parcela " << i + 1;
        }
        EXPECT_NEAR(somar(p), c.total, 1e-9);
    }
}

TEST(Parcelas, SempreSomamOTotal)
{
    for (int n = 1; n <= 12; ++n)
        for (double total : {0.01, 0.07, 1.0, 99.99, 100.0, 1234.57, 1e6 + 0.03})
            for (bool entrada : {false, true})
                for (double percentual : {0.0, 12.345, 50.0, 100.0}) {
                    const auto p = calcularParcelas(total, {n, 30, 30, entrada, percentual}, QDate(2024, 1, 1));
                    EXPECT_NEAR(somar(p), total, 1e-6) << n << " " << total << " " << entrada << " " << percentual;
                    for (const auto& x : p)
                        EXPECT_GE(x.valor, 0) << n << " " << total << " " << entrada << " " << percentual;
                }
    EXPECT_TRUE(calcularParcelas(100, {0, 30, 30, false, 0}, QDate(2024, 1, 1)).isEmpty());
}

} // namespace
