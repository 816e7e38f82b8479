// The composing factory of sales: what a test leaves out is made through the registers' saves,
// what it gives is used as it is, and the sale is the one the form's saves leave.
#include "transactions/fixture/venda_composta.h"
#include "transactions/tests/apoio_teste.h"

#include <algorithm>
#include <iterator>

namespace transacoes::teste {
namespace {

class VendaComposta : public TesteTransacoes {
protected:
    QString texto(const QString& consulta, const QVariantList& p = {})
    {
        return schema::teste::texto(conexao(), consulta, p);
    }
    double real(const QString& consulta, const QVariantList& p = {})
    {
        return schema::teste::celula(conexao(), consulta, p).toDouble();
    }
    long contar(const char* tabela)
    {
        return numero(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela)));
    }
};

TEST_F(VendaComposta, SemNadaDadoFazCadaParteComoOsCadastros)
{
    const auto v = comporVenda({.linhas = {{.quantidade = 3}}});
    ASSERT_GT(v.transacaoId, 0);
    const QVariantList pessoa{qlonglong(v.pessoaId)};
    // The client as its register saves it: role, commercial profile and address in São Paulo.
    EXPECT_EQ(texto("SELECT Nome FROM Pessoa WHERE PessoaID = ?", pessoa), QStringLiteral("Comércio São Paulo Ltda"));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Pessoa_ClassePessoa WHERE PessoaID = ? AND ClassePessoaID = 1", pessoa), 1);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM PessoaCliente WHERE PessoaID = ?", pessoa), 1);
    EXPECT_EQ(texto("SELECT B.Descricao || ' - ' || C.Descricao FROM (PessoaEndereco E INNER JOIN Bairro B ON "
                    "B.BairroID = E.BairroID) INNER JOIN Cidade C ON C.CidadeID = B.CidadeID WHERE E.PessoaID = ? "
                    "AND E.TipoEnderecoID = 2",
                    pessoa),
              QStringLiteral("Sé - São Paulo"));
    // The head office had no address: it got one in the same city, and the sale its state.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM PessoaEndereco WHERE PessoaID = 7 AND TipoEnderecoID = 2"), 1);
    EXPECT_EQ(contar("Cidade"), 1);
    // The product with the code its register makes from the key.
    ASSERT_EQ(v.linhas.size(), 1);
    const QVariantList produto{qlonglong(v.linhas[0].produtoId)};
    EXPECT_EQ(texto("SELECT Codigo || ' ' || Descricao FROM Produto WHERE ProdutoID = ?", produto),
              QStringLiteral("0%1 Parafuso sextavado").arg(v.linhas[0].produtoId));
    EXPECT_EQ(texto("SELECT Codigo FROM Natureza WHERE NaturezaID = ?", {qlonglong(v.naturezaId)}),
              QStringLiteral("5102"));
    EXPECT_EQ(texto("SELECT Descricao FROM CondicaoPagamento WHERE CondicaoPagamentoID = ?", {qlonglong(v.condicaoId)}),
              QStringLiteral("30/60 dias"));

    // The header names them, the line is priced from the product, the installments follow the condition.
    const QVariantList t{qlonglong(v.transacaoId)};
    EXPECT_EQ(texto("SELECT PessoaID || ' ' || NaturezaID || ' ' || CondicaoPagamentoID || ' ' || SensoID FROM "
                    "Transacao WHERE TransacaoID = ?",
                    t),
              QStringLiteral("%1 %2 %3 2").arg(v.pessoaId).arg(v.naturezaId).arg(v.condicaoId));
    EXPECT_EQ(numero("SELECT TransacaoProdutoID FROM TransacaoProduto WHERE TransacaoID = ?", t),
              v.linhas[0].transacaoProdutoId);
    EXPECT_DOUBLE_EQ(real("SELECT ValorTotalProdutos FROM Transacao WHERE TransacaoID = ?", t), 30);
    const double total = real("SELECT ValorTotalTransacao FROM Transacao WHERE TransacaoID = ?", t);
    EXPECT_GE(total, 30);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ?", t), 2);
    EXPECT_NEAR(real("SELECT SUM(ValorOriginal) FROM Lancamento WHERE TransacaoID = ?", t), total, 0.005);
}

TEST_F(VendaComposta, OQueFoiDadoNaoSeFazDeNovo)
{
    const long cliente = comporCliente(
        {.nome = QStringLiteral("Distribuidora Goiânia Ltda"),
         .cpfCnpj = QStringLiteral("11444777000161"),
         .ieRg = QStringLiteral("103350004"),
         .bairro = comporBairro(QStringLiteral("Setor Bueno"), QStringLiteral("Goiânia"), QStringLiteral("GO"))});
    const long porca =
        comporProduto({.descricao = QStringLiteral("Porca de aço"), .codigo = QStringLiteral("P2"), .valor = 4});
    const long natureza = comporNatureza(
        {.codigo = QStringLiteral("6102"), .descricao = QStringLiteral("Venda de mercadoria a outro estado")});
    const long antes[] = {contar("Pessoa"), contar("Produto"), contar("Natureza"), contar("CondicaoPagamento")};

    const auto v = comporVenda(
        {.pessoa = cliente,
         .natureza = natureza,
         .condicao = 0,
         .linhas = {{.produto = porca, .quantidade = 10, .valorUnitario = 4.5}, {.produto = porca, .quantidade = 2}}});
    ASSERT_GT(v.transacaoId, 0);
    const long depois[] = {contar("Pessoa"), contar("Produto"), contar("Natureza"), contar("CondicaoPagamento")};
    EXPECT_TRUE(std::equal(std::begin(antes), std::end(antes), std::begin(depois)));
    EXPECT_EQ(v.pessoaId, cliente);
    EXPECT_EQ(v.naturezaId, natureza);
    EXPECT_EQ(v.condicaoId, 0);
    const QVariantList t{qlonglong(v.transacaoId)};
    EXPECT_EQ(texto("SELECT GROUP_CONCAT(Quantidade || 'x' || ValorUnitario, ' ') FROM (SELECT * FROM "
                    "TransacaoProduto WHERE TransacaoID = ? ORDER BY TransacaoProdutoID)",
                    t),
              QStringLiteral("10.0x4.5 2.0x4.0"));
    // Sold from São Paulo to Goiânia, without a payment condition: no installments.
    EXPECT_EQ(texto("SELECT E.UF FROM ((Transacao T INNER JOIN Bairro B ON B.BairroID = T.BairroID) INNER JOIN "
                    "Cidade C ON C.CidadeID = B.CidadeID) INNER JOIN Estado E ON E.EstadoID = C.EstadoID WHERE "
                    "T.TransacaoID = ?",
                    t),
              QStringLiteral("GO"));
    EXPECT_TRUE(valor("SELECT CondicaoPagamentoID FROM Transacao WHERE TransacaoID = ?", t).isNull());
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID = ?", t), 0);
}

} // namespace
} // namespace transacoes::teste
