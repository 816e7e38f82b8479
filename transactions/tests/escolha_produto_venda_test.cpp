// Item entry: what a chosen product brings, discount and unit value, the stock block and
// the parts of the line check that compute or read.
#include "transactions/cabecalho_venda.h"
#include "transactions/escolha_produto_venda.h"
#include "transactions/linha_produto_venda.h"
#include "transactions/tests/venda_teste.h"

namespace transacoes::teste {
namespace {

class EscolhaProdutoTeste : public TesteVenda {};

TEST(DescontoDaLinha, DescontoEValorUnitarioSeCorrespondem)
{
    EXPECT_DOUBLE_EQ(valorComDesconto(50, 10), 45);
    EXPECT_DOUBLE_EQ(descontoDoValor(50, 40), 20);
    EXPECT_DOUBLE_EQ(descontoDoValor(50, 60), 0); // never negative
    EXPECT_DOUBLE_EQ(descontoDoValor(0, 10), 0);
}

TEST_F(EscolhaProdutoTeste, ProdutoTrazPrecoDescontoDoClienteEstoqueENatureza)
{
    sql("UPDATE PessoaCliente SET DescontoPadrao = 10 WHERE PessoaID = ?", {qlonglong(kCliente)});
    sql("UPDATE Produto SET ValorReais = 50, CentroCustoID = 1 WHERE ProdutoID = 1");
    Venda v = venda(1);
    ASSERT_EQ(escolherProduto(v, kParafuso, OrigemProduto::Lista, {}), EscolhaProduto::Escolhida);
    const LinhaProdutoVenda& l = v.linha;
    EXPECT_EQ(l.codigo, "P1");
    EXPECT_DOUBLE_EQ(l.valorOriginal, 50);
    EXPECT_DOUBLE_EQ(l.descontoCliente, 10);
    EXPECT_DOUBLE_EQ(l.valorUnitario, 45);
    EXPECT_DOUBLE_EQ(l.aliquotaIPI, 5);
    EXPECT_DOUBLE_EQ(l.aliquotaICMS, 18);
    EXPECT_EQ(l.centroCustoId, 1);
    EXPECT_EQ(l.naturezaId, v.cabecalho().naturezaId);
    EXPECT_EQ(l.naturezaTexto, "5102 - Venda de mercadoria");

    // Entries take no client discount.
    Venda e = venda(5);
    ASSERT_EQ(escolherProduto(e, kParafuso, OrigemProduto::Lista, {}), EscolhaProduto::Escolhida);
    EXPECT_DOUBLE_EQ(e.linha.descontoCliente, 0);
    EXPECT_DOUBLE_EQ(e.linha.valorUnitario, 0);
}

// An exit to another state takes the interstate rate towards it; one inside the unit's
// state and an entry take the state's own.
TEST_F(EscolhaProdutoTeste, SaidaInterestadualTomaAAliquotaInterestadual)
{
    sql("UPDATE Estado SET PercentualICMS = 7 WHERE EstadoID = ?", {qlonglong(kGO)});
    struct Caso {
        int tipo;
        long estado;
        double aliquota;
    } casos[] = {{1, kSP, 18}, {1, kMG, 12}, {1, kGO, 7}, {5, kGO, 18}};
    for (const Caso& c : casos) {
        Venda v = venda(c.tipo);
        v.cabecalho().endereco.estadoId = c.estado;
        ASSERT_EQ(escolherProduto(v, kParafuso, OrigemProduto::Lista, {}), EscolhaProduto::Escolhida);
        EXPECT_DOUBLE_EQ(v.linha.aliquotaICMS, c.aliquota) << c.tipo << " " << c.estado;
    }
}

TEST_F(EscolhaProdutoTeste, BloqueioDeEstoqueComparaONumero)
{
    sql("UPDATE Configuracao SET BloqueioVendaNegativa = 1");
    Venda anterior = venda(1);
    ASSERT_TRUE(msInserir(anterior).ok);
    linha(anterior, kParafuso, 2); // two sold with none in stock
    ASSERT_TRUE(msInserirProduto(anterior).ok);
    Venda outra = venda(1);
    struct Caso {
        double estoque;
        long senso;
        bool bloqueado;
    };
    const Caso casos[] = {{-2, kSaida, true}, {-0.01, kSaida, true}, {0, kSaida, false}, {-2, kEntrada, false}};
    for (const Caso& c : casos) {
        Venda v = venda(c.senso == kSaida ? 1 : 5);
        v.linha.produtoId = kParafuso;
        v.linha.estoque = c.estoque;
        EXPECT_EQ(estoqueBloqueado(v), c.bloqueado) << c.estoque << " " << c.senso;
    }
    // The product chosen in an exit reads its stock from the one stock routine.
    EXPECT_EQ(escolherProduto(outra, kParafuso, OrigemProduto::Lista, {}), EscolhaProduto::SemEstoque);
    EXPECT_DOUBLE_EQ(outra.linha.estoque, -2);
}

TEST_F(EscolhaProdutoTeste, GradeAbandonadaEComplemento)
{
    sql("INSERT INTO ProdutoGrade (ProdutoGradeID, ProdutoID, Descricao, UnidadeOperacionalID) VALUES (5, 1, 'Inox', "
        "7)");
    sql("UPDATE Produto SET DescricaoComplementar = 1 WHERE ProdutoID = 1");
    Venda v = venda(1);
    PerguntasVenda p;
    QString pedida;
    p.escolherGrade = [](long, const QString&, long, double&) { return 0L; };
    p.descricaoComplementar = [&](const QString& rotulo) {
        pedida = rotulo;
        return QStringLiteral("Rosca fina");
    };
    EXPECT_EQ(escolherProduto(v, kParafuso, OrigemProduto::Lista, p), EscolhaProduto::GradeAbandonada);

    p.escolherGrade = [](long, const QString& descricao, long, double& preco) {
        EXPECT_EQ(descricao, "PARAFUSO SEXTAVADO");
        preco = 12.5;
        return 5L;
    };
    v.linha = {};
    ASSERT_EQ(escolherProduto(v, kParafuso, OrigemProduto::Lista, p), EscolhaProduto::Escolhida);
    EXPECT_EQ(v.linha.gradeId, 5);
    EXPECT_EQ(v.linha.gradeDescricao, "INOX");
    EXPECT_DOUBLE_EQ(v.linha.valorUnitario, 12.5);
    EXPECT_EQ(v.linha.descricaoComplementar, "Rosca fina");
    EXPECT_EQ(pedida, "[ P1 ]Parafuso sextavado");
}

TEST_F(EscolhaProdutoTeste, CfopConfereComOEstadoDaPessoa)
{
    struct Caso {
        const char* natureza;
        long estado;
        const char* uf;
        bool confere;
    };
    const Caso casos[] = {{"5102 - Venda", kSP, "SP", true},       {"5102 - Venda", kMG, "MG", false},
                          {"6108 - Venda", kMG, "MG", true},       {"6108 - Venda", kSP, "SP", false},
                          {"7101 - Exportação", kMG, "MG", false}, {"7101 - Exportação", 28, "EX", true},
                          {"3101 - Importação", 28, "ex", true},   {"9999 - Outra", kMG, "MG", true}};
    for (const Caso& c : casos) {
        Venda v = venda(1);
        v.linha.naturezaTexto = QString::fromUtf8(c.natureza);
        v.cabecalho().endereco.estadoId = c.estado;
        v.cabecalho().endereco.uf = QString::fromLatin1(c.uf);
        EXPECT_EQ(cfopConfereComUF(v), c.confere) << c.natureza << " " << c.uf;
    }
}

TEST_F(EscolhaProdutoTeste, BasesCalculadasPreenchemSoOsValoresVazios)
{
    Venda v = venda(1);
    ASSERT_TRUE(msInserir(v).ok);
    ASSERT_EQ(escolherProduto(v, kParafuso, OrigemProduto::Lista, {}), EscolhaProduto::Escolhida);
    v.linha.quantidade = 2; // 20,00
    v.linha.valorIPI = 3.0; // typed by the user
    ASSERT_TRUE(completarImpostosLinha(v, {}));
    EXPECT_DOUBLE_EQ(*v.linha.valorIPI, 3.0);
    EXPECT_DOUBLE_EQ(*v.linha.valorICMS, 3.6);
    EXPECT_DOUBLE_EQ(v.linha.baseICMS, 20);
    EXPECT_DOUBLE_EQ(v.linha.baseIPI, 20);

    // Typed bases always give the values again, also on an exit switched to them.
    v.linha.basesDigitadas = true;
    v.linha.baseICMS = 10;
    v.linha.baseIPI = 8;
    ASSERT_TRUE(completarImpostosLinha(v, {}));
    EXPECT_DOUBLE_EQ(*v.linha.valorICMS, 1.8);
    EXPECT_DOUBLE_EQ(*v.linha.valorIPI, 0.4);
}

TEST_F(EscolhaProdutoTeste, SerieDeSaidaPedeOSeletor)
{
    sql("INSERT INTO ProdutoSerie (ProdutoSerieID, ProdutoID, NumeroSerie, UnidadeOperacionalID) VALUES (1, 1, 1001, "
        "7)");
    Venda v = venda(1);
    ASSERT_EQ(escolherProduto(v, kParafuso, OrigemProduto::Lista, {}), EscolhaProduto::Escolhida);
    v.linha.quantidade = 1;
    PerguntasVenda p;
    p.escolherSeries = [](const QString& produto, long, long quantidade,
                          long pessoa) -> std::optional<SeriesEscolhidas> {
        EXPECT_EQ(produto, "P1 - Parafuso sextavado");
        EXPECT_EQ(quantidade, 1);
        EXPECT_EQ(pessoa, kCliente);
        return std::nullopt;
    };
    EXPECT_FALSE(completarImpostosLinha(v, p)); // left without a choice: silently refused
    p.escolherSeries = [](const QString&, long, long, long) -> std::optional<SeriesEscolhidas> {
        return SeriesEscolhidas{QStringLiteral("1"), QStringLiteral("1001")};
    };
    ASSERT_TRUE(completarImpostosLinha(v, p));
    EXPECT_EQ(v.linha.seriesIds, "1");
    EXPECT_EQ(v.linha.seriesNumeros, "1001");
}

TEST_F(EscolhaProdutoTeste, LimiteDeItensDuplicidadeESituacaoPadrao)
{
    sql("INSERT INTO ModeloNotaUnidadeOperacional (ModeloNotaUnidadeOperacionalID, UnidadeOperacionalID, TipoNotaID, "
        "ModeloNFID, NumeroMaximoItens) VALUES (1, 7, 1, 55, 1)");
    Venda v = venda(1);
    ASSERT_TRUE(msInserir(v).ok);
    linha(v, kParafuso, 1);
    ASSERT_TRUE(msInserirProduto(v).ok);
    long maximo = 0;
    v.linha.transacaoProdutoId = 0;
    EXPECT_TRUE(limiteItensAtingido(v, maximo));
    EXPECT_EQ(maximo, 1);
    EXPECT_TRUE(produtoDuplicado(v));
    v.linha.transacaoProdutoId = numero("SELECT TransacaoProdutoID FROM TransacaoProduto");
    EXPECT_FALSE(limiteItensAtingido(v, maximo)); // an edit is not limited
    EXPECT_FALSE(produtoDuplicado(v));            // nor the line itself a duplicate

    sql("UPDATE Produto SET SituacaoTributaria = Null WHERE ProdutoID = 2");
    v.linha.produtoId = kPorca;
    roteiro().esperarMensagemContendo("Situação tributário (ICMS) do item não esta cadastrada.");
    definirTributacaoLinha(v);
    EXPECT_EQ(v.linha.situacaoICMS, "000");
}

} // namespace
} // namespace transacoes::teste
