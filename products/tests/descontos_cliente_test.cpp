// Client discounts per product: the three tables, one row per client and product.
#include "products/tests/apoio_teste.h"

#include "products/desconto_cliente.h"
#include "schema/fixture/exemplos_teste.h"

using namespace produtos;
using namespace produtos::teste;

namespace {

constexpr long kClienteGoiania = 100;
constexpr long kClienteRecife = 101;

class DescontosCliente : public TesteProdutos {
protected:
    void SetUp() override
    {
        TesteProdutos::SetUp();
        for (long id : {kClienteGoiania, kClienteRecife}) {
            schema::teste::inserirPessoa(conexao(), {.id = id,
                                                     .nome = QStringLiteral("Distribuidora Goiânia"),
                                                     .situacao = 1,
                                                     .cliente = true});
        }
        trena = criarProduto(QStringLiteral("Trena 5 m"), QStringLiteral("T-05"));
        nivel = criarProduto(QStringLiteral("Nível de bolha"), QStringLiteral("N-01"));
        esquadro = criarProduto(QStringLiteral("Esquadro"), QStringLiteral("E-01"));
    }
    DescontoCliente desconto(long produto, const char* percentual, long id = 0)
    {
        DescontoCliente d;
        d.id = id;
        d.produtoID = produto;
        d.percentual = QString::fromLatin1(percentual);
        return d;
    }
    long trena = 0, nivel = 0, esquadro = 0;
};

TEST_F(DescontosCliente, SoAsTresTabelasSaoAceitasComSuasChavesETitulos)
{
    const struct {
        const char* nome;
        const char* chave;
        const char* titulo;
    } casos[] = {
        {"DescontoClienteProduto", "DescontoClienteProdutoID", "Descontos por Produto"},
        {"descontoclienteprodutobaseicms", "DesconClienteProdutoBaseICMSID",
         "Descontos na Base do ICMS por Produto"},
        {"DescontoClienteProdutoBaseIPI", "DescontClienteProdutoBaseIPIID",
         "Descontos na Base do IPI por Produto"},
    };
    for (const auto& c : casos) {
        const auto t = tabelaDesconto(QString::fromLatin1(c.nome));
        ASSERT_TRUE(t) << c.nome;
        EXPECT_EQ(t->chave, QString::fromLatin1(c.chave));
        EXPECT_EQ(t->titulo, QString::fromLatin1(c.titulo));
        DescontoCliente d = desconto(trena, "3,5");
        ASSERT_TRUE(gravarDescontoCliente(*t, kClienteGoiania, d, 1));
        EXPECT_EQ(valor(QStringLiteral("SELECT PercentualDesconto FROM %1 WHERE %2 = ?").arg(t->tabela, t->chave),
                        {qlonglong(d.id)}),
                  3.5);
    }
    for (const char* nome : {"Produto", "DescontoClienteProduto; DROP TABLE Produto", "Pessoa", ""})
        EXPECT_FALSE(tabelaDesconto(QString::fromLatin1(nome))) << nome;
}

TEST_F(DescontosCliente, SegundoDescontoDoMesmoProdutoEhRecusadoMasOProprioPodeMudar)
{
    const TabelaDesconto t = *tabelaDesconto(kTabelaDescontoPreco);
    DescontoCliente d = desconto(trena, "10");
    EXPECT_FALSE(consistirDescontoCliente(t, kClienteGoiania, d));
    ASSERT_TRUE(gravarDescontoCliente(t, kClienteGoiania, d, 1));
    const Checagem repetido = consistirDescontoCliente(t, kClienteGoiania, desconto(trena, "5"));
    ASSERT_TRUE(repetido);
    EXPECT_EQ(repetido->mensagem, kRegistroExistente);
    EXPECT_FALSE(consistirDescontoCliente(t, kClienteRecife, desconto(trena, "5")));

    DescontoCliente editado = desconto(trena, "7,255", d.id);
    EXPECT_FALSE(consistirDescontoCliente(t, kClienteGoiania, editado));
    ASSERT_TRUE(gravarDescontoCliente(t, kClienteGoiania, editado, 1));
    const QList<LinhaDesconto> linhas = listarDescontosCliente(t, kClienteGoiania);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].percentual, 7.26);
    EXPECT_EQ(linhas[0].codigo, QStringLiteral("T-05"));

    ASSERT_TRUE(excluirDescontoCliente(t, d.id, 1));
    EXPECT_TRUE(listarDescontosCliente(t, kClienteGoiania).isEmpty());

    EXPECT_EQ(consistirDescontoCliente(t, kClienteGoiania, desconto(0, "5"))->campo,
              QStringLiteral("cmbProduto"));
    EXPECT_EQ(consistirDescontoCliente(t, kClienteGoiania, desconto(nivel, "x"))->campo,
              QStringLiteral("txtDesconto"));
}

TEST_F(DescontosCliente, LoteInsereOsQueNaoTemEListaOsQueJaTem)
{
    const TabelaDesconto t = *tabelaDesconto(kTabelaDescontoPreco);
    DescontoCliente d = desconto(nivel, "2");
    ASSERT_TRUE(gravarDescontoCliente(t, kClienteGoiania, d, 1));
    const ResultadoDescontoLote r =
        gravarDescontosLote(kClienteGoiania, {trena, nivel, esquadro}, QStringLiteral("4"), 1);
    EXPECT_EQ(r.inseridos, 2);
    EXPECT_EQ(r.jaPossuem, QList<long>{nivel});
    EXPECT_EQ(valor("SELECT PercentualDesconto FROM DescontoClienteProduto WHERE ProdutoID = ?",
                    {qlonglong(nivel)}),
              2.0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM DescontoClienteProduto WHERE ClienteID = ?",
                     {qlonglong(kClienteGoiania)}),
              3);
    EXPECT_EQ(mensagemDescontoExistente(12), QStringLiteral("Produto  12 já possui desconto lançado."));
}

} // namespace
