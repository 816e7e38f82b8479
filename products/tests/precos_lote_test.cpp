// Batch price changes and the price update from a currency index.
#include "products/tests/apoio_teste.h"

#include "products/alteracao_lote.h"
#include "products/atualizacao_valores.h"
#include "products/filtro_lote.h"

using namespace produtos;
using namespace produtos::teste;

namespace {

class PrecosLote : public TesteProdutos {
protected:
    void SetUp() override
    {
        TesteProdutos::SetUp();
        martelo = criarProduto(QStringLiteral("Martelo de unha"), QStringLiteral("A-010"));
        alicate = criarProduto(QStringLiteral("Alicate universal"), QStringLiteral("A-020"));
        chave = criarProduto(QStringLiteral("Chave de fenda"), QStringLiteral("B-030"));
        sql("UPDATE Produto SET ValorReais = 12.35, ValorRevenda = 10.05 WHERE ProdutoID = ?",
            {qlonglong(martelo)});
        sql("UPDATE Produto SET ValorReais = 20, ValorRevenda = 18 WHERE ProdutoID = ?", {qlonglong(alicate)});
        sql("UPDATE Produto SET ValorReais = 7.5, ValorRevenda = 7 WHERE ProdutoID = ?", {qlonglong(chave)});
    }
    double precoDe(long id, const char* coluna = "ValorReais")
    {
        return valor(QStringLiteral("SELECT %1 FROM Produto WHERE ProdutoID = ?").arg(QLatin1String(coluna)),
                     {qlonglong(id)});
    }
    long martelo = 0, alicate = 0, chave = 0;
};

TEST_F(PrecosLote, FiltroPorFaixaSoComAsDuasPontasEPorMarca)
{
    FiltroLote f;
    f.referenciaInicial = QStringLiteral("A-000");
    EXPECT_EQ(listarItensLote(f).size(), 3);
    f.referenciaFinal = QStringLiteral("A-999");
    const QList<ItemLote> faixa = listarItensLote(f);
    ASSERT_EQ(faixa.size(), 2);
    EXPECT_EQ(faixa[0].codigo, QStringLiteral("A-010"));
    EXPECT_EQ(faixa[0].valor, 12.35);
    f = {};
    f.marcaID = 2;
    EXPECT_TRUE(listarItensLote(f).isEmpty());
    EXPECT_EQ(idDaChaveLote(chaveItemLote(1234567890)), 123456789);
}

TEST_F(PrecosLote, PercentualMultiplicaEArredondaValorSubstitui)
{
    const comum::Resultado r =
        processarAlteracaoPreco(false, {martelo, alicate}, {QStringLiteral("10"), QStringLiteral("0")}, 1);
    ASSERT_TRUE(r);
    // 12,35 × 1,1 = 13,585 and 10,05 × 1,1 = 11,055: half away from zero.
    EXPECT_EQ(precoDe(martelo), 13.59);
    EXPECT_EQ(precoDe(martelo, "ValorRevenda"), 11.06);
    EXPECT_EQ(precoDe(alicate), 22.0);
    EXPECT_EQ(precoDe(chave), 7.5);
    ASSERT_TRUE(processarAlteracaoPreco(false, {chave}, {QStringLiteral("0"), QStringLiteral("25,00")}, 1));
    EXPECT_EQ(precoDe(chave), 25.0);
    EXPECT_EQ(precoDe(chave, "ValorRevenda"), 25.0);
}

TEST_F(PrecosLote, ModoTabelaMudaSoAsLinhasDeProdutosDaTabela)
{
    sql("INSERT INTO GrupoTabelaPreco (GrupoTabelaPrecoID, Descricao) VALUES (5, 'Atacado')");
    sql("INSERT INTO Servico (ServicoID, Codigo, Descricao, ValorReais, UnidadeOperacionalID, CentroCustoID) "
        "VALUES (3, 'S1', 'Afiação', 40, 7, 1)");
    sql("INSERT INTO TabelaPreco (TabelaPrecoID, GrupoTabelaPrecoID, ProdutoID, ValorVenda) VALUES (1, 5, ?, 30)",
        {qlonglong(alicate)});
    sql("INSERT INTO TabelaPreco (TabelaPrecoID, GrupoTabelaPrecoID, ServicoID, ValorVenda) VALUES (2, 5, 3, "
        "40)");
    FiltroLote f;
    f.grupoTabelaPrecoID = 5;
    const QList<ItemLote> itens = listarItensLote(f);
    ASSERT_EQ(itens.size(), 1);
    EXPECT_EQ(itens[0].id, 1);
    EXPECT_EQ(itens[0].valor, 30.0);
    ASSERT_TRUE(processarAlteracaoPreco(true, {1}, {QStringLiteral("5"), QStringLiteral("0")}, 1));
    EXPECT_EQ(valor("SELECT ValorVenda FROM TabelaPreco WHERE TabelaPrecoID = 1"), 31.5);
    EXPECT_EQ(valor("SELECT ValorVenda FROM TabelaPreco WHERE TabelaPrecoID = 2"), 40.0);
    EXPECT_EQ(precoDe(alicate), 20.0);
}

TEST_F(PrecosLote, ChecagensDosIndices)
{
    const struct {
        const char* percentual;
        const char* valor;
        const char* mensagem;
    } casos[] = {
        {"", "0", "O campo \"Percentual de Alteração (%)\" precisa ser informado."},
        {"-5", "0", "O campo Percentual de Alteração (%) deve ser maior que zero."},
        {"0", "-1", "O campo Valor em Real (R$) deve ser maior que zero."},
        {"0", "0", "Deve ser digitado pelo menos um índice de alteração."},
    };
    for (const auto& c : casos) {
        const Checagem f = consistirAlteracaoPreco({QString::fromUtf8(c.percentual), QString::fromUtf8(c.valor)});
        ASSERT_TRUE(f) << c.mensagem;
        EXPECT_EQ(f->mensagem, QString::fromUtf8(c.mensagem));
    }
    EXPECT_FALSE(consistirAlteracaoPreco({QStringLiteral("10"), QStringLiteral("0,00")}));
}

// One transaction for the run: a row that fails leaves every price as it was.
TEST_F(PrecosLote, FalhaNoMeioDoLoteNaoDeixaPrecosMudados)
{
    // The second product's update fails after the first one ran.
    schema::teste::VigiaDaConexao falha;
    falha->falharQuando = [this](const QString& sql, const QVariantList& p) {
        return sql.startsWith(QLatin1String("UPDATE Produto")) && !p.isEmpty() && p.last().toLongLong() == alicate;
    };
    falha->falharSempre = true;
    falha->mensagemFalha = QStringLiteral("falha de teste");
    int feitos = 0;
    roteiro().esperarMensagemContendo(QStringLiteral("falha de teste"));
    const comum::Resultado r =
        processarAlteracaoPreco(false, {martelo, alicate, chave}, {QStringLiteral("10"), QStringLiteral("0")}, 1,
                                [&](int f, int) { feitos = f; });
    EXPECT_FALSE(r);
    EXPECT_EQ(feitos, 2);
    EXPECT_EQ(precoDe(martelo), 12.35);
    EXPECT_EQ(precoDe(alicate), 20.0);
    EXPECT_EQ(precoDe(chave), 7.5);
}

class AtualizacaoMoeda : public PrecosLote {
protected:
    void SetUp() override
    {
        PrecosLote::SetUp();
        sql("INSERT INTO Moeda (MoedaID, Descricao, Simbolo, UnidadeOperacionalID) VALUES (2, 'Euro', '€', 7)");
        // The later date wins whatever the order of entry.
        sql("INSERT INTO IndiceMonetario (IndiceMonetarioID, MoedaID, Data, ValorEmMoedaCorrente, "
            "UnidadeOperacionalID) "
            "VALUES (1, 2, '2024-05-20', 5.20, 7), (2, 2, '2024-05-02', 4.80, 7)");
        sql("INSERT INTO ProdutoMoeda (ProdutoMoedaID, ProdutoID, MoedaID, QuantidadeMoeda, Padrao, "
            "UnidadeOperacionalID) "
            "VALUES (1, ?, 2, 12.5, 1, 7), (2, ?, 2, 3, 0, 7)",
            {qlonglong(martelo), qlonglong(alicate)});
    }
};

TEST_F(AtualizacaoMoeda, UltimoIndiceVezesQuantidadeNaMoedaPadrao)
{
    int atualizados = 0;
    ASSERT_TRUE(atualizarValoresPelaMoeda(2, 1, &atualizados));
    EXPECT_EQ(atualizados, 1);
    EXPECT_EQ(precoDe(martelo), 65.0);
    EXPECT_EQ(precoDe(martelo, "ValorRevenda"), 10.05);
    EXPECT_EQ(precoDe(alicate), 20.0);
}

TEST_F(AtualizacaoMoeda, SemIndiceNadaMudaEFalhaDesfazTudo)
{
    sql("INSERT INTO ProdutoMoeda (ProdutoMoedaID, ProdutoID, MoedaID, QuantidadeMoeda, Padrao, "
        "UnidadeOperacionalID) "
        "VALUES (3, ?, 2, 2, 1, 7)",
        {qlonglong(chave)});
    falharQuando(QStringLiteral("UPDATE Produto SET ValorReais"));
    roteiro().esperarMensagemContendo(QStringLiteral("falha de teste"));
    EXPECT_FALSE(atualizarValoresPelaMoeda(2, 1));
    EXPECT_EQ(precoDe(martelo), 12.35);
    EXPECT_EQ(precoDe(chave), 7.5);

    falharQuando(QString());
    sql("DELETE FROM IndiceMonetario");
    EXPECT_TRUE(atualizarValoresPelaMoeda(2, 1));
    EXPECT_EQ(precoDe(martelo), 12.35);
}

} // namespace
