// The printout's work rows: items and services under their groups with their summaries, one
// discount figure at the lines' quantities, the configured decimals, and only this workstation's
// rows rewritten.
#include "transactions/cabecalho_venda.h"
#include "transactions/impressao_venda.h"
#include "transactions/linha_produto_venda.h"
#include "transactions/servico_venda.h"
#include "transactions/tests/venda_teste.h"

namespace transacoes::teste {
namespace {

class Impressao : public TesteVenda {
protected:
    QString linhas()
    {
        return texto("SELECT GROUP_CONCAT(COALESCE(Grupo, '') || '|' || COALESCE(Referencia, '') || '|' || "
                     "TRIM(COALESCE(Descricao, '')) || '|' || COALESCE(Quantidade, '') || '|' || COALESCE(ValorVenda, "
                     "'') || '|' || COALESCE(ValorDesconto, '') || '|' || COALESCE(ValorVendaLiquida, '') || '|' || "
                     "COALESCE(AliquotaISS, ''), ' ; ') FROM (SELECT * FROM RelatorioMovimento WHERE NumeroHD = ? "
                     "ORDER BY RelatorioMovimentoID)",
                     {gsNumeroHD});
    }
};

TEST_F(Impressao, GruposResumosEUmSoDesconto)
{
    sql("INSERT INTO Servico (ServicoID, Codigo, Descricao, ValorReais, PercentualISS, CentroCustoID, "
        "UnidadeOperacionalID) VALUES (1, 'S1', 'Montagem em Goiânia', 100, 2, 1, 7)");
    sql("INSERT INTO RelatorioMovimento (RelatorioMovimentoID, NumeroHD, TransacaoID, Descricao) VALUES (900, "
        "'OUTRA', 1, 'da outra estação')");
    Venda v = venda(3);
    ASSERT_TRUE(msInserir(v).ok);
    linha(v, kParafuso, 3, 8); // listed at 10,00: 2,00 off each
    ASSERT_TRUE(msInserirProduto(v).ok);
    linha(v, kPorca, 10, 4.2); // above its 4,00: no unit discount, but it counts against the others
    ASSERT_TRUE(msInserirProduto(v).ok);
    v.servico = LinhaServicoVenda{};
    ASSERT_TRUE(escolherServico(v, 1));
    v.servico.quantidade = 2;
    calcularImpostosServicoLinha(v);
    ASSERT_TRUE(msInserirServico(v).ok);
    const ImpressaoVenda r = montarImpressaoVenda(v.cabecalho().transacaoId, 1);
    ASSERT_TRUE(r.ok);
    // 3 x 2,00 - 10 x 0,20: the summary and the footer both say 4,00.
    EXPECT_NEAR(r.desconto, 4, 0.001);
    EXPECT_EQ(linhas().toStdString(),
              std::string("Produtos/Itens||||||| ; |P1|Parafuso sextavado|3.0|10.0|2.0|8.0| ; "
                          "|P2|Porca de aço|10.0|4.0|0.0|4.2| ; ||Resumo Produtos/Itens||70.0|4.0|66.0| ; "
                          "Serviços Prestados||||||| ; |S1|Montagem em Goiânia|2.0|100.0||100.0|2.0 ; "
                          "||Total dos Serviços||200.0||200.0|"));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM RelatorioMovimento WHERE NumeroHD = 'OUTRA'"), 1);
    // A second print rewrites the rows; one without lines prints none and no discount.
    Venda vazia = venda(1);
    ASSERT_TRUE(msInserir(vazia).ok);
    const ImpressaoVenda semLinhas = montarImpressaoVenda(vazia.cabecalho().transacaoId, 1);
    ASSERT_TRUE(semLinhas.ok);
    EXPECT_EQ(semLinhas.desconto, 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM RelatorioMovimento WHERE NumeroHD = ?", {gsNumeroHD}), 0);
    EXPECT_EQ(textoVencimentosImpressao(vazia.cabecalho().transacaoId), QString());
    EXPECT_TRUE(textoVencimentosImpressao(v.cabecalho().transacaoId).contains(QStringLiteral(" | ")));
}

// With 3 quantity and 4 unit-value decimals the rows keep what was sold, and the summary adds up the
// lines' stored totals: 87,50 + 25,09 = 112,59, the transaction's products total.
TEST_F(Impressao, CasasConfiguradasEResumoDosTotaisGravados)
{
    sql("UPDATE Configuracao SET QuantidadeCasasProdutos = 3, QuantidadeCasasValorUnitario = 4");
    Venda v = venda(3);
    ASSERT_TRUE(msInserir(v).ok);
    linha(v, kParafuso, 1000, 0.0875);
    ASSERT_TRUE(msInserirProduto(v).ok);
    linha(v, kPorca, 1.255, 19.99);
    ASSERT_TRUE(msInserirProduto(v).ok);
    const qlonglong id = v.cabecalho().transacaoId;
    ASSERT_NEAR(real("SELECT ValorTotalProdutos FROM Transacao WHERE TransacaoID = ?", {id}), 112.59, 1e-9);
    const ImpressaoVenda r = montarImpressaoVenda(id, 1);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(Quantidade || ' x ' || ValorVendaLiquida, ' ; ') FROM (SELECT * FROM "
                    "RelatorioMovimento WHERE NumeroHD = ? AND Quantidade IS NOT NULL ORDER BY RelatorioMovimentoID)",
                    {gsNumeroHD}),
              QStringLiteral("1000.0 x 0.0875 ; 1.255 x 19.99"));
    EXPECT_NEAR(real("SELECT ValorVendaLiquida FROM RelatorioMovimento WHERE NumeroHD = ? AND TRIM(Descricao) = "
                     "'Resumo Produtos/Itens'",
                     {gsNumeroHD}),
                112.59, 1e-9);
    // "Vlr. Total" of each printed row: the group line, the two lines' totals, the summary.
    ASSERT_EQ(r.totais.size(), 4);
    EXPECT_TRUE(r.totais[0].isNull());
    EXPECT_NEAR(r.totais[1].toDouble(), 87.5, 1e-9);
    EXPECT_NEAR(r.totais[2].toDouble(), 25.09, 1e-9);
    EXPECT_TRUE(r.totais[3].isNull());
}

} // namespace
} // namespace transacoes::teste
