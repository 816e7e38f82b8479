// Foreign-currency prices of a product and their one default currency.
#include "products/tests/apoio_teste.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "products/moedas_produto.h"

using namespace produtos;
using namespace produtos::teste;

namespace {

constexpr long kDolar = 1; // in the template
constexpr long kEuro = 2;
constexpr long kIene = 3;

class Moedas : public TesteProdutos {
protected:
    void SetUp() override
    {
        TesteProdutos::SetUp();
        sql("INSERT INTO Moeda (MoedaID, Descricao, Simbolo, UnidadeOperacionalID) VALUES (2, 'Euro', '€', 7), (3, 'Iene', '¥', 7)");
        sql("INSERT INTO IndiceMonetario (IndiceMonetarioID, MoedaID, Data, ValorEmMoedaCorrente, UnidadeOperacionalID) VALUES "
            "(1, 1, '2024-03-01', 4.9, 7), (2, 1, '2024-03-14', 5.05, 7), (3, 2, '2024-03-10', 5.4, 7)");
        produto = criarProduto(QStringLiteral("Compressor"), QStringLiteral("CO"));
    }
    MoedaProduto moeda(long id, const QString& quantidade, bool padrao = false)
    {
        MoedaProduto m;
        m.moedaID = id;
        m.quantidade = quantidade;
        m.padrao = padrao;
        return m;
    }
    QString padroes()
    {
        QStringList l;
        for (const auto& g : listarMoedasProduto(produto)) l << g.moeda + (g.padrao ? QStringLiteral("*") : QString());
        l.sort();
        return l.join(QLatin1Char(' '));
    }
    long produto = 0;
};

TEST_F(Moedas, PrimeiraGravadaEhAPadraoEMarcarOutraMoveAPadrao)
{
    MoedaProduto dolar = moeda(kDolar, QStringLiteral("100,555"));
    ASSERT_TRUE(gravarMoedaProduto(produto, dolar, 1));
    EXPECT_EQ(padroes(), QStringLiteral("Dólar Americano*"));
    EXPECT_EQ(valor("SELECT QuantidadeMoeda FROM ProdutoMoeda"), 100.56);

    MoedaProduto euro = moeda(kEuro, QStringLiteral("90"));
    ASSERT_TRUE(gravarMoedaProduto(produto, euro, 1));
    EXPECT_EQ(padroes(), QStringLiteral("Dólar Americano* Euro"));
    MoedaProduto iene = moeda(kIene, QStringLiteral("9000"), true);
    ASSERT_TRUE(gravarMoedaProduto(produto, iene, 1));
    EXPECT_EQ(padroes(), QStringLiteral("Dólar Americano Euro Iene*"));

    // Ticking it on a loaded row moves it there.
    MoedaProduto e = *lerMoedaProduto(euro.id);
    e.padrao = true;
    ASSERT_TRUE(gravarMoedaProduto(produto, e, 1));
    EXPECT_EQ(padroes(), QStringLiteral("Dólar Americano Euro* Iene"));
    EXPECT_TRUE(verificarMoedaSelecionadaPadrao(euro.id));
    EXPECT_FALSE(verificarMoedaSelecionadaPadrao(iene.id));
}

// Taking the mark off the default row is refused with a message, the edit is not dropped silently.
TEST_F(Moedas, DesmarcarAPadraoEhRecusado)
{
    MoedaProduto dolar = moeda(kDolar, QStringLiteral("100"));
    ASSERT_TRUE(gravarMoedaProduto(produto, dolar, 1));
    MoedaProduto d = *lerMoedaProduto(dolar.id);
    EXPECT_TRUE(d.padraoGravado);
    d.padrao = false;
    d.quantidade = QStringLiteral("200");
    const comum::Resultado desmarcou = gravarMoedaProduto(produto, d, 1);
    EXPECT_FALSE(desmarcou.ok);
    EXPECT_EQ(desmarcou.mensagem, kMoedaPadraoDesmarcada);
    EXPECT_EQ(desmarcou.caixa, comum::Caixa::Erro);
    EXPECT_EQ(valor("SELECT QuantidadeMoeda FROM ProdutoMoeda"), 100);
    EXPECT_EQ(padroes(), QStringLiteral("Dólar Americano*"));
}

// The mark cleared before a save that then fails comes back: the product keeps its default.
TEST_F(Moedas, FalhaDepoisDeLimparAMarcaMantemAPadrao)
{
    MoedaProduto dolar = moeda(kDolar, QStringLiteral("100"));
    ASSERT_TRUE(gravarMoedaProduto(produto, dolar, 1));
    falharQuando(QStringLiteral("INSERT INTO ProdutoMoeda"));
    MoedaProduto euro = moeda(kEuro, QStringLiteral("90"), true);
    roteiro().esperarMensagemContendo(QStringLiteral("falha de teste"));
    EXPECT_FALSE(gravarMoedaProduto(produto, euro, 1));
    EXPECT_EQ(euro.id, 0);
    EXPECT_EQ(padroes(), QStringLiteral("Dólar Americano*"));

    // The same for an update that moves the mark.
    falharQuando(QStringLiteral("SET MoedaID"));
    MoedaProduto e = moeda(kEuro, QStringLiteral("90"));
    ASSERT_TRUE(gravarMoedaProduto(produto, e, 1));
    e = *lerMoedaProduto(e.id);
    e.padrao = true;
    roteiro().esperarMensagemContendo(QStringLiteral("falha de teste"));
    EXPECT_FALSE(gravarMoedaProduto(produto, e, 1));
    EXPECT_EQ(padroes(), QStringLiteral("Dólar Americano* Euro"));
}

TEST_F(Moedas, PadraoSoEhExcluidaSozinha)
{
    MoedaProduto dolar = moeda(kDolar, QStringLiteral("100"));
    ASSERT_TRUE(gravarMoedaProduto(produto, dolar, 1));
    MoedaProduto euro = moeda(kEuro, QStringLiteral("90"));
    ASSERT_TRUE(gravarMoedaProduto(produto, euro, 1));
    const comum::Resultado recusa = excluirMoedaProduto(produto, dolar.id, 1);
    EXPECT_EQ(recusa.mensagem, QStringLiteral("Esta moeda é a padrão, defina outra antes de excluí-la."));
    EXPECT_EQ(recusa.caixa, comum::Caixa::Erro);
    ASSERT_TRUE(excluirMoedaProduto(produto, euro.id, 1));
    ASSERT_TRUE(excluirMoedaProduto(produto, dolar.id, 1));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoMoeda"), 0);
}

TEST_F(Moedas, GradeComAUltimaCotacaoEChecagens)
{
    MoedaProduto dolar = moeda(kDolar, QStringLiteral("10"));
    ASSERT_TRUE(gravarMoedaProduto(produto, dolar, 1));
    MoedaProduto iene = moeda(kIene, QStringLiteral("1000"));
    ASSERT_TRUE(gravarMoedaProduto(produto, iene, 1));
    for (const auto& g : listarMoedasProduto(produto)) {
        if (g.id == dolar.id) {
            EXPECT_EQ(g.dataCotacao, QDate(2024, 3, 14));
            EXPECT_DOUBLE_EQ(g.valorEmReais(), 50.5);
        } else {
            EXPECT_EQ(g.cotacao, 0); // no quotation
            EXPECT_EQ(g.valorEmReais(), 0);
        }
    }
    const Checagem repetida = verificarDuplicidadeMoeda(produto, moeda(kDolar, QStringLiteral("5")));
    ASSERT_TRUE(repetida.has_value());
    EXPECT_EQ(repetida->rotulo, QStringLiteral("lblMoeda"));
    EXPECT_FALSE(verificarDuplicidadeMoeda(produto, *lerMoedaProduto(dolar.id)).has_value());
    EXPECT_EQ(consistirMoedaProduto(moeda(kDolar, QString()))->mensagem, QStringLiteral("O campo \"Qtde de Moedas\" precisa ser informado."));
    MoedaProduto sem;
    sem.quantidade = QStringLiteral("1");
    EXPECT_EQ(consistirMoedaProduto(sem)->mensagem, QStringLiteral("O campo \"Valor Unitário em \" precisa ser escolhido na lista."));
}

} // namespace
