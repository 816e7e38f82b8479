// A client discount per product, saved by the discount window's core, applied when that
// client buys that product on the transaction form.
#include "products/desconto_cliente.h"
#include "transactions/escolha_produto_venda.h"
#include "transactions/tests/venda_teste.h"

namespace transacoes::teste {
namespace {

class DescontoClienteVenda : public TesteVenda {};

TEST_F(DescontoClienteVenda, DescontoDoProdutoValeSoParaEsseClienteEProduto)
{
    const auto tabela = produtos::tabelaDesconto(produtos::kTabelaDescontoPreco);
    ASSERT_TRUE(tabela);
    produtos::DescontoCliente d;
    d.produtoID = 1;
    d.percentual = QStringLiteral("12,5");
    ASSERT_TRUE(produtos::gravarDescontoCliente(*tabela, kCliente, d, 1));

    Venda v = venda(1);
    linha(v, 1, 2);
    EXPECT_EQ(v.linha.descontoCliente, 12.5);
    EXPECT_DOUBLE_EQ(v.linha.valorUnitario, valorComDesconto(v.linha.valorOriginal, 12.5));
    EXPECT_LT(v.linha.valorUnitario, v.linha.valorOriginal);

    // Another product of the same client, and the same product for another client, keep their price.
    linha(v, 2, 1);
    EXPECT_EQ(v.linha.descontoCliente, 0);
    Venda outro = venda(1, kClienteMG);
    linha(outro, 1, 2);
    EXPECT_EQ(outro.linha.descontoCliente, 0);
    EXPECT_EQ(outro.linha.valorUnitario, outro.linha.valorOriginal);
}

} // namespace
} // namespace transacoes::teste
