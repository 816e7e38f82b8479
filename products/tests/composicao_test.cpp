// The bill of materials and the compatible products of a product.
#include "products/tests/apoio_teste.h"

#include "common/execucao.h"
#include "products/composicao.h"

using namespace produtos;
using namespace produtos::teste;

namespace {

class Composicao : public TesteProdutos {
protected:
    void SetUp() override
    {
        TesteProdutos::SetUp();
        mesa = criarProduto(QStringLiteral("Mesa de jantar Goiânia"), QStringLiteral("ME"));
        tampo = criarProduto(QStringLiteral("Tampo de madeira"), QStringLiteral("TA"));
        perna = criarProduto(QStringLiteral("Perna torneada"), QStringLiteral("PE"));
        parafuso = criarProduto(QStringLiteral("Parafuso São Paulo"), QStringLiteral("PA"));
        sql("UPDATE Produto SET UnidadeMedidaID = 2 WHERE ProdutoID = ?", {qlonglong(parafuso)});
    }
    ItemComposicao item(long componente, const QString& quantidade, bool perda = false)
    {
        ItemComposicao i;
        i.componenteID = componente;
        i.quantidade = quantidade;
        i.perda = perda;
        return i;
    }
    void compor(long produto, long componente)
    {
        ItemComposicao i = item(componente, QStringLiteral("1"));
        ASSERT_TRUE(gravarComposicao(produto, i, 1));
    }
    long mesa = 0, tampo = 0, perna = 0, parafuso = 0;
};

TEST_F(Composicao, ListaOsComponentesComQuantidadesEUnidades)
{
    ItemComposicao t = item(tampo, QStringLiteral("1"));
    ItemComposicao p = item(perna, QStringLiteral("4"));
    ItemComposicao f = item(parafuso, QStringLiteral("0,123456"), true);
    for (ItemComposicao* i : {&t, &p, &f}) ASSERT_TRUE(gravarComposicao(mesa, *i, 1));
    EXPECT_GT(f.id, 0);

    const QList<LinhaComposicao> lista = listarComposicao(mesa);
    ASSERT_EQ(lista.size(), 3);
    EXPECT_EQ(lista[1].descricao, QStringLiteral("Perna torneada"));
    EXPECT_EQ(lista[1].quantidade, 4);
    EXPECT_EQ(lista[1].unidade, QStringLiteral("Peça"));
    EXPECT_EQ(lista[2].quantidade, 0.12346); // 5 decimals
    EXPECT_EQ(lista[2].unidade, QStringLiteral("Caixa"));
    EXPECT_EQ(numero("SELECT UnidadeOperacionalID FROM ProdutoComposicao WHERE ProdutoComposicaoID = ?",
                     {qlonglong(f.id)}),
              7);

    const auto lido = lerComposicao(f.id);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->codigo, QStringLiteral("PA"));
    EXPECT_EQ(lido->item.quantidade, QStringLiteral("0,12346"));
    EXPECT_TRUE(lido->item.perda);
    EXPECT_EQ(lido->unidade, QStringLiteral("Caixa"));

    // An update keeps the row and changes its values.
    ItemComposicao alterado = lido->item;
    alterado.quantidade = QStringLiteral("0,5");
    alterado.perda = false;
    ASSERT_TRUE(gravarComposicao(mesa, alterado, 1));
    EXPECT_EQ(valor("SELECT Quantidade FROM ProdutoComposicao WHERE ProdutoComposicaoID = ?", {qlonglong(f.id)}), 0.5);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoComposicao WHERE Perda <> 0"), 0);

    ASSERT_EQ(excluirComposicao(t.id, 1), kSqlExecutado);
    EXPECT_EQ(listarComposicao(mesa).size(), 2);
    EXPECT_TRUE(listarComposicao(tampo).isEmpty());
}

TEST_F(Composicao, ChecagensEUmaLinhaPorComponente)
{
    ItemComposicao vazio;
    EXPECT_EQ(consistirComposicao(vazio)->campo, QStringLiteral("cmbItem"));
    EXPECT_EQ(consistirComposicao(vazio)->mensagem,
              QStringLiteral("O campo \"Item/Matéria Prima\" precisa ser escolhido na lista."));
    EXPECT_EQ(consistirComposicao(item(tampo, QStringLiteral("um")))->mensagem,
              QStringLiteral("O campo \"Quantidade Utilizada\" precisa ser numérico."));
    EXPECT_FALSE(consistirComposicao(item(tampo, QStringLiteral("2,5"))));
    EXPECT_FALSE(consistirComposicao(item(tampo, QStringLiteral("0"))));
    const auto negativa = consistirComposicao(item(tampo, QStringLiteral("-0,5")));
    ASSERT_TRUE(negativa);
    EXPECT_EQ(negativa->campo, QStringLiteral("txtQuantidade"));
    EXPECT_EQ(negativa->mensagem, QStringLiteral("Quantidade Utilizada não pode ser menor do que zero."));
    // The save refuses it too, new or edited, and writes nothing.
    ItemComposicao nova = item(perna, QStringLiteral("-4"));
    EXPECT_EQ(gravarComposicao(mesa, nova, 1).mensagem, kQuantidadeComposicaoNegativa);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoComposicao"), 0);

    compor(mesa, tampo);
    // The loss mark does not make a second row of the same component.
    const auto falha = verificarDuplicidadeComposicao(mesa, item(tampo, QStringLiteral("3"), true));
    ASSERT_TRUE(falha);
    EXPECT_EQ(falha->mensagem, kRegistroExistente);
    EXPECT_FALSE(verificarDuplicidadeComposicao(perna, item(tampo, QStringLiteral("3"))));
    // The loaded row itself is no duplicate.
    EXPECT_FALSE(verificarDuplicidadeComposicao(mesa, lerComposicao(listarComposicao(mesa)[0].id)->item));
    ItemComposicao editada = lerComposicao(listarComposicao(mesa)[0].id)->item;
    editada.quantidade = QStringLiteral("-1");
    EXPECT_FALSE(gravarComposicao(mesa, editada, 1).ok);
    EXPECT_EQ(valor("SELECT Quantidade FROM ProdutoComposicao WHERE ProdutoOriginalID = ?", {qlonglong(mesa)}), 1);
}

// A product made, at any depth, of itself.
TEST_F(Composicao, ProdutoNaoEhComponenteDeSiMesmo)
{
    compor(mesa, tampo);
    compor(tampo, perna);
    struct Caso {
        const char* descricao;
        long produto;
        long componente;
        bool ciclo;
    } casos[] = {
        {"ele mesmo", mesa, mesa, true},         {"direto", tampo, mesa, true},
        {"através de outro", perna, mesa, true}, {"componente comum", parafuso, tampo, false},
        {"sem lista", mesa, parafuso, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        const auto falha = verificarCicloComposicao(c.produto, item(c.componente, QStringLiteral("1")));
        EXPECT_EQ(falha.has_value(), c.ciclo);
        if (falha) {
            EXPECT_EQ(falha->mensagem, kComposicaoCircular);
            EXPECT_EQ(falha->rotulo, QStringLiteral("lblItem"));
        }
    }

    // The save refuses it too, and writes nothing: an update that would close the loop.
    ItemComposicao p = lerComposicao(listarComposicao(tampo)[0].id)->item;
    p.componenteID = mesa;
    const comum::Resultado fechou = gravarComposicao(tampo, p, 1);
    EXPECT_FALSE(fechou.ok);
    EXPECT_EQ(fechou.mensagem, kComposicaoCircular);
    EXPECT_EQ(fechou.caixa, comum::Caixa::Erro);
    EXPECT_EQ(numero("SELECT ProdutoCompostoID FROM ProdutoComposicao WHERE ProdutoOriginalID = ?", {qlonglong(tampo)}),
              perna);
    ItemComposicao novo = item(mesa, QStringLiteral("1"));
    EXPECT_EQ(gravarComposicao(perna, novo, 1).mensagem, kComposicaoCircular);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoComposicao"), 2);
}

TEST_F(Composicao, CompativeisAceitamOProprioProdutoUmaVez)
{
    ItemCompatibilidade vazio;
    EXPECT_EQ(consistirCompatibilidade(vazio)->mensagem,
              QStringLiteral("O campo \"Item Compativel\" precisa ser escolhido na lista."));

    ItemCompatibilidade a{0, perna}, b{0, mesa};
    ASSERT_EQ(gravarCompatibilidade(mesa, a, 1), kSqlExecutado);
    ASSERT_EQ(gravarCompatibilidade(mesa, b, 1), kSqlExecutado);
    QStringList nomes;
    for (const LinhaCompatibilidade& l : listarCompatibilidade(mesa)) nomes << l.descricao;
    EXPECT_EQ(nomes, (QStringList{"Perna torneada", "Mesa de jantar Goiânia"}));
    EXPECT_EQ(verificarDuplicidadeCompatibilidade(mesa, ItemCompatibilidade{0, perna})->mensagem, kRegistroExistente);
    EXPECT_FALSE(verificarDuplicidadeCompatibilidade(mesa, a));

    const auto lido = lerCompatibilidade(a.id);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->codigo, QStringLiteral("PE"));
    ItemCompatibilidade trocado = lido->item;
    trocado.compativelID = parafuso;
    ASSERT_EQ(gravarCompatibilidade(mesa, trocado, 1), kSqlExecutado);
    EXPECT_EQ(numero("SELECT ProdutoCompativelID FROM ProdutoCompatibilidade WHERE ProdutoCompatibilidadeID = ?",
                     {qlonglong(a.id)}),
              parafuso);
    ASSERT_EQ(excluirCompatibilidade(b.id, 1), kSqlExecutado);
    EXPECT_EQ(listarCompatibilidade(mesa).size(), 1);
}

} // namespace
