// The price-formation worksheet: its totals, checks and the save of its row.
#include "products/tests/apoio_teste.h"

#include "products/formacao_preco.h"

using namespace produtos;
using namespace produtos::teste;

namespace {

// The worked example: purchase 100,00 with 10 % IPI, 18 % ICMS credit, freight 5,00 with
// a 12 % credit, other costs 3,60; B 10.000,00 over C 100.000,00.
FormacaoPreco exemploFormacao()
{
    FormacaoPreco f;
    f.valorCompra = QStringLiteral("100,00");
    f.aliquotaIPI = QStringLiteral("10");
    f.valorIPI = QStringLiteral("10,00");
    f.aliquotaICMS = QStringLiteral("18");
    f.valorICMS = QStringLiteral("18,00");
    f.frete = QStringLiteral("5,00");
    f.aliquotaICMSFrete = QStringLiteral("12");
    f.valorICMSFrete = QStringLiteral("0,60");
    f.outrosCustos = QStringLiteral("3,60");
    f.custosFixos = QStringLiteral("10.000,00");
    f.vendasMensais = QStringLiteral("100.000,00");
    f.dIPI = QStringLiteral("0");
    f.dICMS = QStringLiteral("18");
    f.dSimples = QStringLiteral("0");
    f.dComissao = QStringLiteral("5");
    f.dFrete = QStringLiteral("2");
    f.dEncargos = QStringLiteral("3");
    f.dLucro = QStringLiteral("12");
    return f;
}

TEST(FormacaoPrecoCalculo, ExemploDaPlanilhaDaPrecoDe200)
{
    FormacaoPreco f = exemploFormacao();
    EXPECT_FALSE(calcularFormacaoPreco(f));
    EXPECT_EQ(f.totalCompra, QStringLiteral("110,00"));
    EXPECT_EQ(f.custoTotal, QStringLiteral("100,00"));
    EXPECT_EQ(f.custoFixoVenda, QStringLiteral("10,00"));
    EXPECT_EQ(f.totalIncidencias, QStringLiteral("50,00"));
    EXPECT_EQ(f.divisor, QStringLiteral("0,5000"));
    EXPECT_EQ(f.multiplicador, QStringLiteral("2,0000"));
    EXPECT_EQ(f.precoCalculado, QStringLiteral("200,00"));

    // The totals without checks give the same figures.
    FormacaoPreco g = exemploFormacao();
    calcularTotaisFormacao(g);
    EXPECT_EQ(g.custoTotal, QStringLiteral("100,00"));
    EXPECT_EQ(g.precoCalculado, QStringLiteral("200,00"));
}

TEST(FormacaoPrecoCalculo, ParesDeAliquotaEValor)
{
    EXPECT_EQ(valorDaAliquota(QStringLiteral("10"), QStringLiteral("200,00")), QStringLiteral("20,00"));
    EXPECT_EQ(aliquotaDoValor(QStringLiteral("30,00"), QStringLiteral("200,00")), QStringLiteral("15,00"));
    EXPECT_FALSE(valorDaAliquota(QStringLiteral("0"), QStringLiteral("200,00")));
    EXPECT_FALSE(aliquotaDoValor(QStringLiteral("30,00"), QString()));
    EXPECT_EQ(valorDaAliquota(QStringLiteral("18"), QStringLiteral("1.234,56")), QStringLiteral("222,22"));
}

TEST(FormacaoPrecoCalculo, ChecagensParamNoPrimeiroCampoEDBloqueadoSemDivisor)
{
    FormacaoPreco semIPI = exemploFormacao();
    semIPI.valorIPI.clear();
    const Checagem falha = calcularFormacaoPreco(semIPI);
    ASSERT_TRUE(falha);
    EXPECT_EQ(falha->campo, QStringLiteral("txtAValorIPI"));
    EXPECT_EQ(falha->mensagem, QStringLiteral("O campo \"IPI  (+)\" precisa ser informado."));
    // The figures after it keep what they showed.
    EXPECT_EQ(semIPI.precoCalculado, QString());

    FormacaoPreco semC = exemploFormacao();
    semC.vendasMensais = QStringLiteral("abc");
    ASSERT_TRUE(calcularFormacaoPreco(semC));
    EXPECT_EQ(calcularFormacaoPreco(semC)->campo, QStringLiteral("txCCustoFixo"));

    // B or C at 0: no fixed-cost share. D at 0 leaves E1, E and F as they were.
    FormacaoPreco zero = exemploFormacao();
    zero.vendasMensais = QStringLiteral("0");
    for (QString* d : {&zero.dICMS, &zero.dComissao, &zero.dFrete, &zero.dEncargos, &zero.dLucro})
        *d = QStringLiteral("0");
    zero.precoCalculado = QStringLiteral("77,00");
    EXPECT_FALSE(calcularFormacaoPreco(zero));
    EXPECT_EQ(zero.custoFixoVenda, QStringLiteral("0,00"));
    EXPECT_EQ(zero.precoCalculado, QStringLiteral("77,00"));

    // D of 100 % leaves no divisor: refused rather than dividing by zero.
    FormacaoPreco cem = exemploFormacao();
    cem.dLucro = QStringLiteral("62");
    const Checagem semDivisor = calcularFormacaoPreco(cem);
    ASSERT_TRUE(semDivisor);
    EXPECT_EQ(semDivisor->mensagem, kIncidenciasSemDivisor);
}

class FormacaoPrecoGravacao : public TesteProdutos {};

TEST_F(FormacaoPrecoGravacao, GravaUmaLinhaERelidaRecalculaOsTotais)
{
    const long produto = criarProduto(QStringLiteral("Furadeira de impacto"), QStringLiteral("FUR-01"));
    FormacaoPreco f = exemploFormacao();
    ASSERT_FALSE(calcularFormacaoPreco(f));
    ASSERT_TRUE(gravarFormacaoPreco(produto, f, 1));
    ASSERT_TRUE(gravarFormacaoPreco(produto, f, 1));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoFormatacaoPreco WHERE ProdutoID = ?", {qlonglong(produto)}), 1);
    EXPECT_EQ(valor("SELECT FPrecoCalculado FROM ProdutoFormatacaoPreco"), 200.0);
    EXPECT_EQ(valor("SELECT DCustosFixos FROM ProdutoFormatacaoPreco"), 10.0);
    EXPECT_EQ(valor("SELECT EMarkupDivisor FROM ProdutoFormatacaoPreco"), 0.5);
    const auto lida = lerFormacaoPreco(produto);
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->aliquotaICMS, QStringLiteral("18,0000"));
    EXPECT_EQ(lida->custosFixos, QStringLiteral("10.000,00"));
    EXPECT_EQ(lida->custoTotal, QStringLiteral("100,00"));
    EXPECT_EQ(lida->precoCalculado, QStringLiteral("200,00"));
    EXPECT_FALSE(lerFormacaoPreco(produto + 1));
}

// The delete and the insert are one transaction: a failed insert keeps the stored worksheet.
TEST_F(FormacaoPrecoGravacao, FalhaNaInsercaoMantemAPlanilhaGravada)
{
    const long produto = criarProduto(QStringLiteral("Serra circular"), QStringLiteral("SER-01"));
    FormacaoPreco f = exemploFormacao();
    ASSERT_FALSE(calcularFormacaoPreco(f));
    ASSERT_TRUE(gravarFormacaoPreco(produto, f, 1));
    falharQuando(QStringLiteral("INSERT INTO ProdutoFormatacaoPreco"));
    f.valorCompra = QStringLiteral("150,00");
    roteiro().esperarMensagemContendo(QStringLiteral("falha de teste"));
    EXPECT_FALSE(gravarFormacaoPreco(produto, f, 1));
    EXPECT_EQ(valor("SELECT AValorCompra FROM ProdutoFormatacaoPreco WHERE ProdutoID = ?", {qlonglong(produto)}),
              100.0);
}

} // namespace
