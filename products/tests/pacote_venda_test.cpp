// Sale kits: their names, their contents with one item per product, and the list the
// transaction form picks a kit from.
#include "products/tests/apoio_teste.h"

#include "common/execucao.h"
#include "products/pacote_venda.h"

using namespace produtos;
using namespace produtos::teste;

namespace {

class PacotesVenda : public TesteProdutos {
protected:
    void SetUp() override
    {
        TesteProdutos::SetUp();
        camisa = criarProduto(QStringLiteral("Camisa Goiânia"), QStringLiteral("CA"));
        calca = criarProduto(QStringLiteral("Calça São Paulo"), QStringLiteral("CL"));
    }
    long kit(const QString& nome)
    {
        long id = 0;
        EXPECT_EQ(gravarPacote(id, nome, 1), kSqlExecutado);
        return id;
    }
    long item(long pacote, long produto, double quantidade)
    {
        long id = 0;
        EXPECT_EQ(gravarItemPacote(pacote, id, produto, quantidade, 1), kSqlExecutado);
        return id;
    }
    long camisa = 0, calca = 0;
};

TEST_F(PacotesVenda, NomesTrimadosUnicosEAteTrintaLetras)
{
    const long uniforme = kit(QStringLiteral("  Uniforme escolar  "));
    EXPECT_EQ(lerNomePacote(uniforme), QStringLiteral("Uniforme escolar"));
    EXPECT_TRUE(verificarDuplicidadePacote(0, QStringLiteral("Uniforme escolar ")));
    EXPECT_FALSE(verificarDuplicidadePacote(uniforme, QStringLiteral("Uniforme escolar")));
    EXPECT_FALSE(consistirNomePacote(QString(30, QLatin1Char('a'))));
    EXPECT_TRUE(consistirNomePacote(QString(31, QLatin1Char('a'))));
    EXPECT_TRUE(consistirNomePacote(QStringLiteral("  ")));
    long id = uniforme;
    EXPECT_EQ(gravarPacote(id, QStringLiteral("Kit Goiânia"), 1), kSqlExecutado);
    EXPECT_EQ(lerNomePacote(uniforme), QStringLiteral("Kit Goiânia"));
}

TEST_F(PacotesVenda, ItensTotalEProdutoUmaVez)
{
    const long pacote = kit(QStringLiteral("Kit Goiânia"));
    const long daCamisa = item(pacote, camisa, 1.5);
    item(pacote, calca, 2.25);
    const QList<ItemPacote> itens = lerItensPacote(pacote);
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens[0].descricao, QStringLiteral("Calça São Paulo")); // by description
    EXPECT_DOUBLE_EQ(quantidadeTotalPacote(itens), 3.75);
    // The same product again is refused; the product's own item changes its quantity.
    EXPECT_EQ(verificarItemDuplicado(pacote, 0, camisa)->mensagem, kRegistroExistente);
    EXPECT_FALSE(verificarItemDuplicado(pacote, daCamisa, camisa));
    long edicao = daCamisa;
    EXPECT_EQ(gravarItemPacote(pacote, edicao, calca, 4.123456, 1), kSqlExecutado);
    EXPECT_EQ(numero("SELECT ProdutoID FROM PacoteVendaItem WHERE PacoteVendaItemID = ?", {qlonglong(daCamisa)}),
              camisa);
    EXPECT_DOUBLE_EQ(valor("SELECT Quantidade FROM PacoteVendaItem WHERE PacoteVendaItemID = ?", {qlonglong(daCamisa)}),
                     4.12346);
    EXPECT_TRUE(consistirItemPacote(0, QStringLiteral("Camisa"), QStringLiteral("1")));
    EXPECT_EQ(consistirItemPacote(pacote, QStringLiteral("Camisa"), QStringLiteral("um"))->campo,
              QStringLiteral("txtQuantidade"));
    EXPECT_FALSE(consistirItemPacote(pacote, QStringLiteral("Camisa"), QStringLiteral("1,5")));
    // Each item becomes a sale line: a quantity of zero or below is refused, on screen and in the save.
    for (const char* q : {"0", "-2", "0,000001"}) {
        SCOPED_TRACE(q);
        const auto falha = consistirItemPacote(pacote, QStringLiteral("Camisa"), QString::fromLatin1(q));
        ASSERT_TRUE(falha);
        EXPECT_EQ(falha->mensagem, QStringLiteral("O campo \"Quantidade\" deve ser maior que zero."));
    }
    long novo = 0;
    EXPECT_NE(gravarItemPacote(pacote, novo, camisa, -2, 1), kSqlExecutado);
    edicao = daCamisa;
    EXPECT_NE(gravarItemPacote(pacote, edicao, camisa, 0, 1), kSqlExecutado);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM PacoteVendaItem WHERE Quantidade <= 0"), 0);
    EXPECT_EQ(lerProdutoPacote(0, QStringLiteral(" CL "))->produtoId, calca);
    EXPECT_FALSE(lerProdutoPacote(0, QStringLiteral("XX")));
}

TEST_F(PacotesVenda, KitComItensNaoSaiEListaSoKitsComItens)
{
    const long cheio = kit(QStringLiteral("Kit Goiânia"));
    kit(QStringLiteral("Kit vazio"));
    const long i1 = item(cheio, camisa, 1.5);
    const long i2 = item(cheio, calca, 2.25);
    const QList<PacoteLista> lista = lerPacotesComItens();
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista[0].pacoteId, cheio);
    EXPECT_DOUBLE_EQ(lista[0].quantidade, 3.75);
    roteiro().esperarMensagemContendo("Informe o seguinte erro para a Vantorel");
    EXPECT_NE(excluirPacote(cheio, 1), kSqlExecutado);
    EXPECT_TRUE(lerNomePacote(cheio));
    EXPECT_EQ(excluirItemPacote(i1, 1), kSqlExecutado);
    EXPECT_EQ(excluirItemPacote(i2, 1), kSqlExecutado);
    EXPECT_EQ(excluirPacote(cheio, 1), kSqlExecutado);
    EXPECT_FALSE(lerNomePacote(cheio));
}

} // namespace
