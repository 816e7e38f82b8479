// The price list and the stock list: their filters, their figures and the record count.
#include "products/tests/apoio_teste.h"

#include "products/listas_produto.h"

using namespace produtos;
using namespace produtos::teste;

namespace {

class ListasProduto : public TesteProdutos {
protected:
    void SetUp() override
    {
        TesteProdutos::SetUp();
        nacional = criarProduto(QStringLiteral("Abraçadeira nacional"), QStringLiteral("AB-1"));
        importado = criarProduto(QStringLiteral("Chave importada"), QStringLiteral("CH-1"));
        ambos = criarProduto(QStringLiteral("Broca de São Paulo"), QStringLiteral("BR-1"));
        sql("UPDATE Produto SET Nacional = 0, Importado = 1 WHERE ProdutoID = ?", {qlonglong(importado)});
        sql("UPDATE Produto SET Importado = 1 WHERE ProdutoID = ?", {qlonglong(ambos)});
        sql("UPDATE Produto SET ValorReais = 1234.5 WHERE ProdutoID = ?", {qlonglong(nacional)});
    }
    QStringList descricoes(const QList<LinhaListaPreco>& l)
    {
        QStringList r;
        for (const auto& x : l) r << x.descricao;
        return r;
    }
    long nacional = 0, importado = 0, ambos = 0;
};

TEST_F(ListasProduto, PrecosPelasOrigensMarcadas)
{
    EXPECT_TRUE(listarPrecos(false, false, false).isEmpty());
    EXPECT_EQ(descricoes(listarPrecos(false, true, false)),
              (QStringList{QStringLiteral("Abraçadeira nacional"), QStringLiteral("Broca de São Paulo")}));
    EXPECT_EQ(descricoes(listarPrecos(false, false, true)),
              (QStringList{QStringLiteral("Broca de São Paulo"), QStringLiteral("Chave importada")}));
    // A product with both flags is listed once.
    const QList<LinhaListaPreco> todos = listarPrecos(false, true, true);
    ASSERT_EQ(todos.size(), 3);
    EXPECT_EQ(textosListaPreco(todos[0], false),
              (QStringList{QStringLiteral(" AB-1"), QStringLiteral(" Abraçadeira nacional"),
                           QStringLiteral("1.234,50"), QStringLiteral("Sim"), QStringLiteral("Não")}));

    sql("INSERT INTO Servico (ServicoID, Codigo, Descricao, ValorReais, PercentualISS, PercentualIRRF, "
        "UnidadeOperacionalID, CentroCustoID) VALUES (1, 'S-1', 'Afiação em Goiânia', 35, 5, 1.5, 7, 1)");
    const QList<LinhaListaPreco> servicos = listarPrecos(true, false, false);
    ASSERT_EQ(servicos.size(), 1);
    EXPECT_EQ(textosListaPreco(servicos[0], true),
              (QStringList{QStringLiteral("S-1"), QStringLiteral("Afiação em Goiânia"), QStringLiteral("35,00"),
                           QStringLiteral("5,00"), QStringLiteral("1,50")}));
}

TEST_F(ListasProduto, EstoqueFisicoReservadoEDisponivel)
{
    sql("INSERT INTO AcertoEstoque (AcertoEstoqueID, ProdutoID, Quantidade, DataAcerto, UnidadeOperacionalID, "
        "CentroCustoID) VALUES (1, ?, 10, '2024-03-25', 7, 1)",
        {qlonglong(nacional)});
    sql("INSERT INTO EstoqueReservado (EstoqueReservadoID, ProdutoID, Quantidade, UnidadeOperacionalID) "
        "VALUES (1, ?, 2, 7)",
        {qlonglong(nacional)});
    FiltroEstoque f;
    f.descricao = QStringLiteral("abraça");
    const QList<LinhaEstoque> linhas = listarEstoque(f, 160);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].fisica, 10.0);
    EXPECT_EQ(linhas[0].reservada, 2.0);
    EXPECT_EQ(linhas[0].disponivel(), 8.0);

    f.descricao.clear();
    EXPECT_EQ(listarEstoque(f, 160).size(), 2);
    const QList<LinhaEstoque> primeira = listarEstoque(f, 1);
    ASSERT_EQ(primeira.size(), 1);
    EXPECT_EQ(primeira[0].id, nacional); // the first by description
    EXPECT_TRUE(listarEstoque(f, 0).isEmpty());
    f.exibirSaida = false;
    EXPECT_TRUE(listarEstoque(f, 160).isEmpty());
    sql("UPDATE Produto SET ExibirSaida = 0 WHERE ProdutoID = ?", {qlonglong(ambos)});
    EXPECT_EQ(listarEstoque(f, 160).size(), 1);
}

// The count is read as a whole number: nothing else reaches the statement's text.
TEST(QuantidadeRegistros, SoNumeroInteiroPositivo)
{
    const struct {
        const char* texto;
        std::optional<int> esperado;
    } casos[] = {{"160", 160},          {" 25 ", 25},
                 {"0", std::nullopt},   {"-3", std::nullopt},
                 {"1,5", std::nullopt}, {"10; DELETE FROM Produto", std::nullopt},
                 {"", std::nullopt},    {"99999999", std::nullopt}};
    for (const auto& c : casos)
        EXPECT_EQ(quantidadeRegistros(QString::fromLatin1(c.texto)), c.esperado) << c.texto;
}

} // namespace
