// ICMS-ST of a product line: the IPI charged to the buyer enters the base before the margin
// and the base reduction, and an interstate line owes the ST term at the destination's
// internal rate. The same cases run through the computation and through the database.
#include "banco_teste.h"

#include "calc/impostos_produto.h"

#include <gtest/gtest.h>

namespace {

constexpr double kTolImpostosProduto = 1e-9;
constexpr long kEstadoEmpresa = 1; // the fixture's company state, internal rate 18
constexpr long kOutroEstado = 2;   // interstate rate 12, internal rate 19
constexpr double kInternaOutroEstado = 19;

struct CasoST {
    const char* nome;
    bool origemProduto;
    bool regimeNormal;
    bool consumidorFinal;
    bool interestadual;
    double aliquotaIPI;
    double descontoBaseICMS;           // rates by state: carried from the ICMS base into the ST base
    double reducaoBCICMS, reducaoBCST; // rates by product: the row's reductions
    double aliquotaICMS;               // the line's rate as passed in
    double ipi, icms, baseST, st;      // expected
};

// Rates by state: 1.000,00 x 2, margin 40. Rates by product: 50,00 x 2, row with own rate
// 12, internal rate 18 and margin 50.
const CasoST kCasos[] = {
    {"Estado: com IPI", false, true, false, false, 15, 0, 0, 0, 18, 300, 360, 3220, 219.60},
    {"Estado: sem IPI", false, true, false, false, 0, 0, 0, 0, 18, 0, 360, 2800, 144},
    {"Estado: com IPI e redução da base", false, true, false, false, 15, 10, 0, 0, 18, 300, 324, 2940, 205.20},
    {"Estado: sem IPI e com redução da base", false, true, false, false, 0, 10, 0, 0, 18, 0, 324, 2520, 129.60},
    {"Estado: consumidor final, IPI uma vez na base", false, true, true, false, 15, 0, 0, 0, 18, 300, 414, 3220, 165.60},
    {"Estado: interestadual, ST à alíquota interna do destino", false, true, false, true, 15, 0, 0, 0, 12, 300, 240,
     3220, 371.80},
    {"Estado: interestadual sem IPI", false, true, false, true, 0, 0, 0, 0, 12, 0, 240, 2800, 292},
    {"Estado: Simples, IPI não cobrado fica fora", false, false, false, false, 15, 0, 0, 0, 18, 0, 0, 2800, 144},
    {"Estado: Simples com redução da base", false, false, false, false, 15, 10, 0, 0, 18, 0, 0, 2520, 129.60},
    {"Estado: Simples interestadual", false, false, false, true, 15, 0, 0, 0, 12, 0, 0, 2800, 292},
    {"Produto: sem IPI", true, true, false, false, 0, 0, 0, 0, 12, 0, 12, 150, 15},
    {"Produto: com IPI", true, true, false, false, 10, 0, 0, 0, 12, 10, 12, 165, 17.70},
    {"Produto: com IPI e reduções", true, true, false, false, 10, 0, 40, 20, 12, 10, 12, 132, 16.56},
    {"Produto: sem IPI e com reduções", true, true, false, false, 0, 0, 40, 20, 12, 0, 12, 120, 14.40},
    {"Produto: interestadual usa a alíquota interna da linha do produto", true, true, false, true, 10, 0, 0, 0, 12, 10,
     12, 165, 17.70},
    {"Produto: Simples, IPI não cobrado fica fora", true, false, false, false, 10, 0, 0, 0, 12, 0, 0, 150, 15},
    {"Produto: Simples com reduções", true, false, false, false, 10, 0, 40, 20, 12, 0, 0, 120, 14.40},
};

double valorUnitario(const CasoST& c) { return c.origemProduto ? 50 : 1000; }
double margemInformada(const CasoST& c) { return c.origemProduto ? 0 : 40; }
AliquotaProdutoEstado linhaProduto(const CasoST& c) { return {12, c.reducaoBCICMS, true, 18, 50, c.reducaoBCST}; }

void conferir(const CasoST& c, double ipi, double icms, double baseST, double st, double aliquota, double margem)
{
    EXPECT_NEAR(ipi, c.ipi, kTolImpostosProduto);
    EXPECT_NEAR(icms, c.icms, kTolImpostosProduto);
    EXPECT_NEAR(baseST, c.baseST, kTolImpostosProduto);
    EXPECT_NEAR(st, c.st, kTolImpostosProduto);
    EXPECT_EQ(aliquota, c.aliquotaICMS);
    EXPECT_EQ(margem, c.origemProduto ? 50 : 40);
}

TEST(ImpostosProdutoST, BaseComIPIEAliquotaDoDestino)
{
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.nome);
        ImpostosProduto l;
        l.valorUnitario = valorUnitario(c);
        l.quantidade = 2;
        l.aliquotaIPI = c.aliquotaIPI;
        l.descontoBaseICMS = c.descontoBaseICMS;
        l.aliquotaICMS = c.aliquotaICMS;
        l.margem = margemInformada(c);
        ContextoImpostosProduto ctx;
        ctx.consumidorFinal = c.consumidorFinal;
        ctx.origemProduto = c.origemProduto;
        ctx.regimeNormal = c.regimeNormal;
        ctx.icmsPeloRegimeNormal = c.regimeNormal; // the Simples within its limits
        if (c.origemProduto)
            ctx.aliquotaProduto = linhaProduto(c);
        else if (c.interestadual)
            ctx.aliquotaInternaDestino = kInternaOutroEstado;
        calcularImpostosProduto(l, ctx);
        conferir(c, l.valorIPI, l.valorICMS, l.baseICMSST, l.valorICMSST, l.aliquotaICMS, l.margem);
    }
}

TEST(ImpostosProdutoST, FreteSeguroEOutrasDespesasEntramNasDuasBases)
{
    // 10.000,00 of goods with 80,00 of freight and 20,00 of insurance, interstate 7 % to a
    // state of 18 % internal, margin 40: ICMS 7 % of 10.100,00; ST base 14.140,00; ST
    // 2.545,20 - 707,00 = 1.838,20. The same by state and by the product's row.
    for (const bool porProduto : {false, true}) {
        SCOPED_TRACE(porProduto ? "Produto" : "Estado");
        ImpostosProduto l;
        l.valorUnitario = 10000;
        l.quantidade = 1;
        l.aliquotaICMS = 7;
        l.margem = porProduto ? 0 : 40;
        l.despesas = 100;
        ContextoImpostosProduto ctx;
        ctx.origemProduto = porProduto;
        if (porProduto)
            ctx.aliquotaProduto = AliquotaProdutoEstado{7, 0, true, 18, 40, 0};
        else
            ctx.aliquotaInternaDestino = 18;
        calcularImpostosProduto(l, ctx);
        EXPECT_NEAR(l.baseICMS, 10100, kTolImpostosProduto);
        EXPECT_NEAR(l.valorICMS, 707, kTolImpostosProduto);
        EXPECT_NEAR(l.baseICMSST, 14140, kTolImpostosProduto);
        EXPECT_NEAR(l.valorICMSST, 1838.20, kTolImpostosProduto);
    }
}

class ImpostosProdutoBanco : public calc::teste::BancoCalc {
protected:
    void SetUp() override
    {
        BancoCalc::SetUp();
        sql("INSERT INTO Estado (EstadoID, UF, PercentualICMS, PercentualICMSRevenda, PercentualICMSInterno, "
            "PercentualFCP) VALUES (2, 'GO', 12, 12, 19, 2), (3, 'TO', 12, 12, NULL, 0)");
        // 1 and 2 sales (2 to a final consumer), 3 a purchase.
        sql("INSERT INTO Transacao (TransacaoID, SensoID, ConsumidorFinal, Data) VALUES "
            "(1, 2, 0, '2024-03-01'), (2, 2, 1, '2024-03-01'), (3, 1, 0, '2024-03-01')");
    }

    // A line of 1.000,00 x 2 with IPI 15 %, ICMS 12 % and margin 40, rates by state.
    double stInterestadual(long plTransacaoId, long plEstadoId)
    {
        double aliquota = 12, ipi = 0, icms = 0, margem = 40, st = 0, baseICMS = 0, baseST = 0, baseIPI = 0;
        gfCalcularImpostosProduto(plTransacaoId, 1000, 2, 15, aliquota, ipi, icms, 0, 0, margem, st, baseICMS, baseST,
                                  baseIPI, 1, plEstadoId);
        EXPECT_NEAR(baseST, 3220, kTolImpostosProduto);
        return st;
    }
};

TEST_F(ImpostosProdutoBanco, MesmosCasosPeloBanco)
{
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.nome);
        const long estado = c.interestadual ? kOutroEstado : kEstadoEmpresa;
        configurar("OptanteSimplesFederal", c.regimeNormal ? 3 : 1);
        configurar("AliquotaICMSProduto", c.origemProduto ? 1 : 0);
        sql("DELETE FROM ProdutoAliquota");
        const AliquotaProdutoEstado a = linhaProduto(c);
        sql("INSERT INTO ProdutoAliquota (ProdutoAliquotaID, ProdutoID, EstadoID, AliquotaICMS, ReducaoBCICMS, "
            "STICMSCalcular, STICMSAliquotaInterna, STICMSAliquotaMVA, STICMSReducaoBC) VALUES (1, 1, ?, ?, ?, -1, ?, "
            "?, ?)",
            {qlonglong(estado), a.aliquotaICMS, a.reducaoBCICMS, a.stAliquotaInterna, a.stMargem, a.stReducaoBC});

        double aliquota = c.aliquotaICMS, ipi = 0, icms = 0, margem = margemInformada(c), st = 0, baseICMS = 0,
               baseST = 0, baseIPI = 0;
        gfCalcularImpostosProduto(c.consumidorFinal ? 2 : 1, valorUnitario(c), 2, c.aliquotaIPI, aliquota, ipi, icms,
                                  c.descontoBaseICMS, 0, margem, st, baseICMS, baseST, baseIPI, 1, estado);
        conferir(c, ipi, icms, baseST, st, aliquota, margem);
    }
}

TEST_F(ImpostosProdutoBanco, AliquotaInternaDoDestinoInterestadual)
{
    // The own ICMS deducted is 2.000,00 x 12 % = 240,00 in every case; the ST term is
    // 3.220,00 at the rate named.
    EXPECT_NEAR(stInterestadual(1, 2), 611.80 - 240, kTolImpostosProduto) << "venda: interna do destino, 19 %";
    EXPECT_NEAR(stInterestadual(999, 2), 611.80 - 240, kTolImpostosProduto) << "sem transação conta como venda";
    EXPECT_NEAR(stInterestadual(3, 2), 579.60 - 240, kTolImpostosProduto)
        << "compra: interna do estado da empresa, 18 %";
    EXPECT_NEAR(stInterestadual(1, 3), 386.40 - 240, kTolImpostosProduto) << "destino sem alíquota interna: a da linha";
    EXPECT_NEAR(stInterestadual(1, 0), 386.40 - 240, kTolImpostosProduto) << "linha sem estado: a da linha";
    configurar("EstadoID", QVariant());
    EXPECT_NEAR(stInterestadual(1, 2), 386.40 - 240, kTolImpostosProduto)
        << "estado da empresa não registrado: a da linha";
}

} // namespace
