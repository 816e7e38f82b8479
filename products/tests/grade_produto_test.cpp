// Grid variants of a product and what the product and service lookups list.
#include "products/tests/apoio_teste.h"

#include "common/execucao.h"
#include "products/grade_produto.h"
#include "products/pesquisas_produto.h"

using namespace produtos;
using namespace produtos::teste;

namespace {

class Variantes : public TesteProdutos {
protected:
    void SetUp() override
    {
        TesteProdutos::SetUp();
        camisa = criarProduto(QStringLiteral("Camisa Goiânia"), QStringLiteral("CA"));
        calca = criarProduto(QStringLiteral("Calça São Paulo"), QStringLiteral("CL"));
        janela.unidade = -2;
    }
    long variante(long produto, const QString& codigo, const QString& descricao, const QString& valor)
    {
        Variante v{0, codigo, descricao, valor};
        EXPECT_EQ(gravarVariante(produto, v, 1), kSqlExecutado);
        return v.id;
    }
    QStringList descricoes(const QList<LinhaVariante>& l)
    {
        QStringList d;
        for (const LinhaVariante& v : l) d << v.descricao + QLatin1Char('=') + QString::number(v.valor);
        return d;
    }
    long camisa = 0, calca = 0;
};

TEST_F(Variantes, VariantesGravadasListadasEAlteradas)
{
    const long azul = variante(camisa, QStringLiteral(" B "), QStringLiteral(" Azul marinho "), QStringLiteral("59,999"));
    variante(camisa, QStringLiteral("A"), QStringLiteral("Verde"), QStringLiteral("55"));
    variante(camisa, QStringLiteral("B"), QStringLiteral("Amarelo"), QStringLiteral("50"));
    EXPECT_EQ(numero("SELECT UnidadeOperacionalID FROM ProdutoGrade WHERE ProdutoGradeID = ?", {qlonglong(azul)}), -2);
    EXPECT_EQ(texto("SELECT Codigo FROM ProdutoGrade WHERE ProdutoGradeID = ?", {qlonglong(azul)}), QStringLiteral("B"));
    // By reference, then description; the same reference twice is accepted.
    EXPECT_EQ(descricoes(listarVariantes(camisa)), (QStringList{"Verde=55", "Amarelo=50", "Azul marinho=60"}));

    Variante v = *lerVariante(azul);
    EXPECT_EQ(v.valor, QStringLiteral("60,00"));
    v.valor = QStringLiteral("61");
    v.codigo = QStringLiteral("C");
    ASSERT_EQ(gravarVariante(camisa, v, 1), kSqlExecutado);
    EXPECT_EQ(v.id, azul);
    EXPECT_EQ(descricoes(listarVariantes(camisa)).last(), QStringLiteral("Azul marinho=61"));
    ASSERT_EQ(excluirVariante(azul, 1), kSqlExecutado);
    EXPECT_FALSE(lerVariante(azul));
}

TEST_F(Variantes, DescricaoUnicaNoProdutoEChecagens)
{
    const long verde = variante(camisa, QStringLiteral("A"), QStringLiteral("Verde"), QStringLiteral("55"));
    EXPECT_EQ(verificarDuplicidadeVariante(camisa, Variante{0, QStringLiteral("X"), QStringLiteral(" Verde "), QStringLiteral("1")})->mensagem,
              kRegistroExistente);
    EXPECT_FALSE(verificarDuplicidadeVariante(calca, Variante{0, QStringLiteral("X"), QStringLiteral("Verde"), QStringLiteral("1")}));
    EXPECT_FALSE(verificarDuplicidadeVariante(camisa, *lerVariante(verde)));

    struct Caso {
        Variante v;
        const char* campo;
    } casos[] = {
        {{0, "", "Rosa", "1"}, "txtCodigo"},
        {{0, "R", " ", "1"}, "txtDescricao"},
        {{0, "R", "Rosa", ""}, "txtValorReal"},
        {{0, "R", "Rosa", "um"}, "txtValorReal"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        const auto falha = consistirVariante(c.v);
        ASSERT_TRUE(falha);
        EXPECT_EQ(falha->campo, QLatin1String(c.campo));
    }
    EXPECT_FALSE(consistirVariante({0, "R", "Rosa", "1,5"}));
}

// A document line that names a variant keeps it.
TEST_F(Variantes, VarianteEmUsoNaoEhExcluida)
{
    const long verde = variante(camisa, QStringLiteral("A"), QStringLiteral("Verde"), QStringLiteral("55"));
    sql("INSERT INTO Transacao (TransacaoID, UnidadeOperacionalID, CentroCustoID) VALUES (1, 7, 1)");
    sql("INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, ProdutoGradeID, UnidadeOperacionalID, CentroCustoID) "
        "VALUES (1, 1, ?, ?, 7, 1)",
        {qlonglong(camisa), qlonglong(verde)});
    roteiro().esperarMensagemContendo(QStringLiteral("Informe o seguinte erro"));
    EXPECT_EQ(excluirVariante(verde, 1), kSqlErro);
    EXPECT_TRUE(lerVariante(verde));
}

TEST_F(Variantes, PesquisaPorTabelaListaSoAsVariantesDela)
{
    const long verde = variante(camisa, QStringLiteral("A"), QStringLiteral("Verde"), QStringLiteral("55"));
    const long azul = variante(camisa, QStringLiteral("B"), QStringLiteral("Azul"), QStringLiteral("50"));
    sql("INSERT INTO GrupoTabelaPreco (GrupoTabelaPrecoID, Descricao) VALUES (1, 'Atacado'), (2, 'Vazia')");
    sql("INSERT INTO TabelaPreco (TabelaPrecoID, GrupoTabelaPrecoID, ProdutoID, ProdutoGradeID, ValorVenda) VALUES "
        "(1, 1, ?, ?, 42.5), (2, 1, ?, NULL, 40)",
        {qlonglong(camisa), qlonglong(azul), qlonglong(camisa)});
    EXPECT_EQ(descricoes(listarVariantesPesquisa(camisa, 0)), (QStringList{"Verde=55", "Azul=50"}));
    const auto atacado = listarVariantesPesquisa(camisa, 1);
    EXPECT_EQ(descricoes(atacado), QStringList{"Azul=42.5"});
    EXPECT_EQ(atacado[0].id, azul);
    EXPECT_TRUE(listarVariantesPesquisa(camisa, 2).isEmpty());
    EXPECT_NE(verde, azul);
}

TEST_F(Variantes, ListasDasPesquisas)
{
    const long nacionalEImportado = criarProduto(QStringLiteral("Broca São Caetano"), QStringLiteral("BR"));
    sql("UPDATE Produto SET Nacional = 0, Importado = 1 WHERE ProdutoID = ?", {qlonglong(calca)});
    sql("UPDATE Produto SET Importado = 1, ExibirSaida = 0, CodigoBarra = NULL WHERE ProdutoID = ?", {qlonglong(nacionalEImportado)});
    auto nomes = [](const auto& l) {
        QStringList n;
        for (const auto& i : l) n << i.descricao;
        return n;
    };
    EXPECT_EQ(nomes(listarProdutosPorOrigem(true, false)), (QStringList{"Broca São Caetano", "Camisa Goiânia"}));
    EXPECT_EQ(nomes(listarProdutosPorOrigem(false, true)), (QStringList{"Broca São Caetano", "Calça São Paulo"}));
    EXPECT_EQ(nomes(listarProdutosPorOrigem(true, true)).size(), 3);
    EXPECT_TRUE(listarProdutosPorOrigem(false, false).isEmpty());
    EXPECT_EQ(nomes(listarProdutosSaida()), (QStringList{"Calça São Paulo", "Camisa Goiânia"}));

    sql("INSERT INTO Servico (ServicoID, Codigo, Descricao, ValorReais, PercentualISS, PercentualIRRF, UnidadeOperacionalID, "
        "CentroCustoID) VALUES (1, 'S1', 'Instalação', 80, 5, 1.5, 7, 1)");
    const auto servicos = listarServicosLista();
    ASSERT_EQ(servicos.size(), 1);
    EXPECT_EQ(servicos[0].iss, 5);
    EXPECT_EQ(servicos[0].irrf, 1.5);

    // The products that the broca can replace.
    sql("INSERT INTO ProdutoCompatibilidade (UnidadeOperacionalID, ProdutoCompatibilidadeID, ProdutoOriginalID, ProdutoCompativelID) "
        "VALUES (7, 1, ?, ?), (7, 2, ?, ?)",
        {qlonglong(camisa), qlonglong(nacionalEImportado), qlonglong(nacionalEImportado), qlonglong(calca)});
    const auto substituidos = listarProdutosSubstituidosPor(nacionalEImportado);
    ASSERT_EQ(substituidos.size(), 1);
    EXPECT_EQ(substituidos[0].descricao, QStringLiteral("Camisa Goiânia"));
    EXPECT_EQ(substituidos[0].codigo, QStringLiteral("CA"));
    EXPECT_EQ(substituidos[0].id, 1);
}

} // namespace
