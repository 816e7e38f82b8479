// Batch deletion: unused products go with their own rows; used ones stay whole and are named.
#include "products/tests/apoio_teste.h"

#include "products/exclusao_lote.h"
#include "products/filtro_lote.h"
#include "schema/fixture/exemplos_teste.h"

using namespace produtos;
using namespace produtos::teste;

namespace {

class ExclusaoLote : public TesteProdutos {
protected:
    void SetUp() override
    {
        TesteProdutos::SetUp();
        livre = criarProduto(QStringLiteral("Broca de aço"), QStringLiteral("BR-01"));
        vendido = criarProduto(QStringLiteral("Broca de vídea"), QStringLiteral("BR-02"));
        tabelado = criarProduto(QStringLiteral("Broca de madeira"), QStringLiteral("BR-03"));
        componente = criarProduto(QStringLiteral("Mandril"), QStringLiteral("BR-04"));
        montado = criarProduto(QStringLiteral("Furadeira montada"), QStringLiteral("BR-05"));
        // The free product has its own satellites, which go with it.
        sql("INSERT INTO ProdutoMoeda (ProdutoMoedaID, ProdutoID, MoedaID, QuantidadeMoeda, Padrao, "
            "UnidadeOperacionalID) "
            "VALUES (1, ?, 1, 3, 1, 7)",
            {qlonglong(livre)});
        sql("INSERT INTO ProdutoFormatacaoPreco (ProdutoID, FPrecoCalculado) VALUES (?, 10)", {qlonglong(livre)});
        sql("INSERT INTO Transacao (TransacaoID, TipoTransacaoID, SensoID, SituacaoID, UnidadeOperacionalID, "
            "CentroCustoID) "
            "VALUES (1, 1, 2, 1, 7, 1)");
        sql("INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, Quantidade, "
            "UnidadeOperacionalID, "
            "CentroCustoID) VALUES (1, 1, ?, 1, 7, 1)",
            {qlonglong(vendido)});
        sql("INSERT INTO GrupoTabelaPreco (GrupoTabelaPrecoID, Descricao) VALUES (1, 'Varejo')");
        sql("INSERT INTO TabelaPreco (TabelaPrecoID, GrupoTabelaPrecoID, ProdutoID, ValorVenda) VALUES (1, 1, ?, "
            "9)",
            {qlonglong(tabelado)});
        // The assembled drill's own bill of materials names the chuck.
        sql("INSERT INTO ProdutoComposicao (ProdutoComposicaoID, ProdutoOriginalID, ProdutoCompostoID, "
            "Quantidade, "
            "UnidadeOperacionalID) VALUES (1, ?, ?, 1, 7)",
            {qlonglong(montado), qlonglong(componente)});
    }
    long existe(long id) { return numero("SELECT COUNT(*) FROM Produto WHERE ProdutoID = ?", {qlonglong(id)}); }
    long livre = 0, vendido = 0, tabelado = 0, componente = 0, montado = 0;
};

TEST_F(ExclusaoLote, RemoveOsSemUsoEMantemEListaOsUsados)
{
    const ResultadoExclusaoLote r = excluirProdutosLote({livre, vendido, tabelado, componente, montado}, 1);
    EXPECT_EQ(r.excluidos, 2);
    EXPECT_EQ(existe(livre), 0);
    EXPECT_EQ(existe(montado), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoMoeda"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoFormatacaoPreco"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoComposicao"), 0);
    QStringList mantidos;
    for (const ProdutoMantido& m : r.mantidos) mantidos << m.codigo + QLatin1Char(':') + m.motivo;
    EXPECT_EQ(mantidos,
              (QStringList{QStringLiteral("BR-02:usado em lançamentos de Venda, Compra e Outras Movimentações"),
                           QStringLiteral("BR-03:usado em Tabela de Preços de Venda"),
                           QStringLiteral("BR-04:usado em Lista Técnica de outro produto")}));
    for (long id : {vendido, tabelado, componente}) EXPECT_EQ(existe(id), 1);
    // The list built again shows the kept ones.
    FiltroLote f;
    f.referenciaInicial = QStringLiteral("BR-01");
    f.referenciaFinal = QStringLiteral("BR-99");
    EXPECT_EQ(listarItensLote(f).size(), 3);
}

// A product the database refuses stays whole: its currency prices are rolled back too.
TEST_F(ExclusaoLote, RecusaDoBancoMantemOProdutoInteiro)
{
    schema::teste::inserirPessoa(conexao(), {.id = 100, .nome = QStringLiteral("C"), .situacao = 1, .cliente = true});
    sql("INSERT INTO DescontoClienteProdutoBaseIPI (DescontClienteProdutoBaseIPIID, ClienteID, ProdutoID, "
        "PercentualDesconto) VALUES (1, 100, ?, 5)",
        {qlonglong(livre)});
    roteiro().esperarMensagemContendo(QStringLiteral("Informe o seguinte erro"));
    const ResultadoExclusaoLote r = excluirProdutosLote({livre}, 1);
    EXPECT_EQ(r.excluidos, 0);
    ASSERT_EQ(r.mantidos.size(), 1);
    EXPECT_EQ(existe(livre), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoMoeda WHERE ProdutoID = ?", {qlonglong(livre)}), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoFormatacaoPreco WHERE ProdutoID = ?", {qlonglong(livre)}), 1);
}

TEST_F(ExclusaoLote, FiltrosDeOrigemExigemTodasAsMarcas)
{
    sql("UPDATE Produto SET Importado = 1 WHERE ProdutoID = ?", {qlonglong(livre)});
    FiltroLote f;
    f.nacional = true;
    f.importado = true;
    const QList<ItemLote> ambos = listarItensLote(f);
    ASSERT_EQ(ambos.size(), 1);
    EXPECT_EQ(ambos[0].id, livre);
    f.importado = false;
    EXPECT_EQ(listarItensLote(f).size(), 5);
}

} // namespace
