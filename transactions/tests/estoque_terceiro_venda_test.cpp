// The goods held by third parties that a transaction moves: one row per line of an exit, the
// components of what an entry brings back, rewritten by every save.
#include "transactions/cabecalho_venda.h"
#include "transactions/exclusao_venda.h"
#include "transactions/linha_produto_venda.h"
#include "transactions/tests/venda_teste.h"

namespace transacoes::teste {
namespace {

class EstoqueTerceiro : public TesteVenda {
protected:
    void SetUp() override
    {
        TesteVenda::SetUp();
        sql("UPDATE Natureza SET ControleEstoqueTerceiro = 1 WHERE Codigo IN ('5949', '1949')");
        dados->produto(3, "C1", "Chapa de Goiânia", 1, 0, "000");
        dados->produto(4, "C2", "Rebite", 1, 0, "000");
        // The screw is made of 2 plates and half a rivet.
        sql("INSERT INTO ProdutoComposicao (ProdutoComposicaoID, ProdutoOriginalID, ProdutoCompostoID, Quantidade, "
            "UnidadeOperacionalID) VALUES (1, 1, 3, 2, 7), (2, 1, 4, 0.5, 7)");
    }
    Venda comLinhas(int tipo, std::initializer_list<std::pair<long, double>> linhas)
    {
        Venda v = venda(tipo);
        EXPECT_TRUE(msInserir(v).ok);
        for (auto [produto, quantidade] : linhas) {
            linha(v, produto, quantidade);
            EXPECT_TRUE(msInserirProduto(v).ok);
        }
        return v;
    }
    QString movimentos(const Venda& v)
    {
        return texto(
            "SELECT GROUP_CONCAT(ProdutoID || ':' || Quantidade, ' ') FROM (SELECT * FROM EstoqueTerceiro WHERE "
            "TransacaoID = ? ORDER BY EstoqueTerceiroID)",
            {qlonglong(v.cabecalho().transacaoId)});
    }
};

TEST_F(EstoqueTerceiro, SaidaUmaLinhaPorProdutoQuantasVezesForGravada)
{
    Venda v = comLinhas(4, {{kParafuso, 3}, {kPorca, 2}});
    EXPECT_EQ(movimentos(v), "1:3.0 2:2.0");
    ASSERT_TRUE(msAlterar(v).ok);
    ASSERT_TRUE(msAlterar(v).ok);
    EXPECT_EQ(movimentos(v), "1:3.0 2:2.0");
    // The last line deleted leaves none.
    for (const char* produto : {"1", "2"}) {
        ASSERT_TRUE(msMontarProduto(v, numero(QStringLiteral("SELECT TransacaoProdutoID FROM TransacaoProduto WHERE "
                                                             "ProdutoID = %1")
                                                  .arg(QLatin1String(produto))))
                        .encontrada);
        ASSERT_TRUE(msExcluirProduto(v).ok);
    }
    EXPECT_TRUE(movimentos(v).isEmpty());
}

TEST_F(EstoqueTerceiro, EntradaContaOsComponentes)
{
    const Venda v = comLinhas(6, {{kParafuso, 10}, {kPorca, 4}});
    EXPECT_EQ(movimentos(v), "3:20.0 4:5.0"); // the nut has no composition

    // A third of a rivet per nut: three nuts bring back one rivet, at the lines' two decimals.
    sql("INSERT INTO ProdutoComposicao (ProdutoComposicaoID, ProdutoOriginalID, ProdutoCompostoID, Quantidade, "
        "UnidadeOperacionalID) VALUES (3, 2, 4, 0.33333, 7)");
    const Venda porcas = comLinhas(6, {{kPorca, 3}});
    EXPECT_EQ(movimentos(porcas), "4:1.0");
}

TEST_F(EstoqueTerceiro, NaturezaSemControleNaoGravaMovimento)
{
    const Venda v = comLinhas(1, {{kParafuso, 3}});
    EXPECT_EQ(numero("SELECT COUNT(*) FROM EstoqueTerceiro"), 0);
}

} // namespace
} // namespace transacoes::teste
