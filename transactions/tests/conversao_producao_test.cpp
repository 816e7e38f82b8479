// A production turned into an exit of its supplier: the header and one line per material sent,
// in one database transaction, once.
#include "transactions/conversao_producao.h"
#include "transactions/tests/venda_teste.h"

namespace transacoes::teste {
namespace {

// Any id will do except 99, which the first test reads as a production that does not exist.
constexpr long kProducao = 31;

// Adds one production with two materials to the sale data of TesteVenda. Each test starts from a
// production not yet converted, since the fixture stores no transaction for it.
class ConversaoProducao : public TesteVenda {
protected:
    void SetUp() override
    {
        TesteVenda::SetUp();
        sql("INSERT INTO Producao (ProducaoID, DataProducao, FornecedorID, UnidadeOperacionalID, CentroCustoID) "
            "VALUES (?, '2024-02-20', ?, 7, 1)",
            {qlonglong(kProducao), qlonglong(kCliente)});
        // The two materials differ in both product and quantity, so lines that were swapped,
        // merged or left out would show in the joined text the first test compares.
        sql("INSERT INTO ProducaoProduto (ProducaoProdutoID, ProducaoID, ProdutoID, QuantidadeEnviada, "
            "UnidadeOperacionalID, CentroCustoID) VALUES (1, ?, ?, 10, 7, 1), (2, ?, ?, 4, 7, 1)",
            {qlonglong(kProducao), qlonglong(kParafuso), qlonglong(kProducao), qlonglong(kPorca)});
    }

    // The exit header as the form fills it once the production's supplier is chosen.
    Venda saidaDaProducao()
    {
        // EXPECT is used because an ASSERT cannot return from a function that yields a value.
        // Without a supplier the header gets party 0 instead of reading an empty optional.
        const std::optional<FornecedorProducao> f = lerFornecedorProducao(kProducao);
        EXPECT_TRUE(f);
        Venda v = venda(4, f ? f->pessoaId : 0);
        return v;
    }
};

TEST_F(ConversaoProducao, ProducaoViraUmaSaidaComOsMateriaisUmaVezSo)
{
    const std::optional<FornecedorProducao> f = lerFornecedorProducao(kProducao);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->pessoaId, kCliente);
    EXPECT_EQ(f->nome, QStringLiteral("Cliente de São Paulo"));
    EXPECT_EQ(f->cpfCnpj, QStringLiteral("11222333000181"));
    EXPECT_FALSE(lerFornecedorProducao(99));

    Venda v = saidaDaProducao();
    auto& passos = gravarPassos().passos;
    const ResultadoPacote r = converterProducao(v, kProducao, {});
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(r.linhas, 2);
    // A single COMMIT shows that the header and both lines share one database transaction; saves
    // that each committed on their own would leave more.
    EXPECT_EQ(passos.filter(QStringLiteral("COMMIT")).size(), 1);
    const long t = v.cabecalho().transacaoId;
    ASSERT_GT(t, 0);
    const QVariantList id{qlonglong(t)};
    EXPECT_EQ(numero("SELECT ProducaoID FROM Transacao WHERE TransacaoID = ?", id), kProducao);
    EXPECT_EQ(numero("SELECT PessoaID FROM Transacao WHERE TransacaoID = ?", id), kCliente);
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(ProdutoID || ':' || Quantidade, ' ') FROM (SELECT * FROM TransacaoProduto "
                    "WHERE TransacaoID = ? ORDER BY TransacaoProdutoID)",
                    id),
              "1:10.0 2:4.0");
    // The total takes in both lines: four kPorca at 4.00 make 16.00 and ten kParafuso the other
    // 100.00.
    EXPECT_DOUBLE_EQ(real("SELECT ValorTotalProdutos FROM Transacao WHERE TransacaoID = ?", id), 116);
    EXPECT_EQ(v.documento.produtos.size(), 2);
    EXPECT_EQ(transacaoDaProducao(kProducao), t);

    // Converting it again is refused and writes nothing.
    Venda outra = saidaDaProducao();
    const ResultadoPacote segunda = converterProducao(outra, kProducao, {});
    EXPECT_FALSE(segunda.ok);
    // The refusal names the transaction that already holds the production, so the text is built
    // from both ids.
    EXPECT_EQ(segunda.mensagem, textoProducaoJaConvertida(kProducao, t));
    EXPECT_EQ(outra.cabecalho().transacaoId, 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Transacao"), 1);
}

TEST_F(ConversaoProducao, FalhaNumMaterialNaoDeixaCabecalhoNemLinhas)
{
    Venda v = saidaDaProducao();
    auto& g = gravarPassos();
    // The failure is set on the line insert, which needs the header's id, so an empty Transacao
    // afterwards proves that the header was rolled back too.
    g.falharEm = QStringLiteral("INSERT INTO TransacaoProduto");
    roteiro().esperarMensagemContendo("Informe o seguinte erro para a Vantorel");
    const ResultadoPacote r = converterProducao(v, kProducao, {});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.linhas, 0);
    // The id in memory must return to 0 with the rollback, or the form would hold the number of a
    // transaction that does not exist.
    EXPECT_EQ(v.cabecalho().transacaoId, 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Transacao"), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TransacaoProduto"), 0);
}

} // namespace
} // namespace transacoes::teste
