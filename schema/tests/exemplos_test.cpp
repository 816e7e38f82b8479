// The example rows the tests of every subsystem build on.
#include "schema/fixture/basedados_teste.h"
#include "schema/fixture/consulta_teste.h"
#include "schema/fixture/exemplos_teste.h"

namespace {

using schema::teste::celula;
using schema::teste::numero;
using schema::teste::texto;

class ExemplosTeste : public schema::teste::TesteComBaseDados {};

TEST_F(ExemplosTeste, CadaLinhaLevaSoAsColunasDadas)
{
    schema::teste::inserirPessoa(conexao(), {.id = 500,
                                             .nome = QStringLiteral("Ferragens Goiânia Ltda"),
                                             .cpfCnpj = QStringLiteral("11444777000161"),
                                             .email = QVariant()});
    EXPECT_EQ(texto(conexao(), QStringLiteral("SELECT Nome FROM Pessoa WHERE PessoaID = 500")),
              QStringLiteral("Ferragens Goiânia Ltda"));
    EXPECT_EQ(numero(conexao(), QStringLiteral("SELECT TipoPessoaID FROM Pessoa WHERE PessoaID = 500")), 2);
    EXPECT_EQ(numero(conexao(), QStringLiteral("SELECT UnidadeOperacionalID FROM Pessoa WHERE PessoaID = 500")), 7);
    EXPECT_EQ(texto(conexao(), QStringLiteral("SELECT CpfCnpj FROM Pessoa WHERE PessoaID = 500")),
              QStringLiteral("11444777000161"));
    EXPECT_TRUE(celula(conexao(), QStringLiteral("SELECT Email FROM Pessoa WHERE PessoaID = 500")).isNull());
    EXPECT_TRUE(celula(conexao(), QStringLiteral("SELECT IeRg FROM Pessoa WHERE PessoaID = 500")).isNull());

    schema::teste::inserirProduto(conexao(), {.id = 40,
                                              .descricao = QStringLiteral("Furadeira de impacto"),
                                              .codigo = QStringLiteral("F1"),
                                              .controlarEstoque = 1,
                                              .quantidadeMinima = 2.5});
    db::Recordset p =
        conexao().consultar(QStringLiteral("SELECT Codigo, CentroCustoID, ControlarEstoque, QuantidadeMinima, "
                                           "QuantidadeMaxima FROM Produto WHERE ProdutoID = 40"));
    ASSERT_FALSE(p.eof());
    EXPECT_EQ(p.campo(0).toString(), QStringLiteral("F1"));
    EXPECT_EQ(p.campo(1).toLongLong(), 1);
    EXPECT_EQ(p.campo(2).toLongLong(), 1);
    EXPECT_DOUBLE_EQ(p.campo(3).toDouble(), 2.5);
    EXPECT_TRUE(p.campo(4).isNull());

    schema::teste::inserirTransacao(
        conexao(),
        {.id = 60, .tipoTransacao = 1, .senso = 2, .data = QDate(2024, 3, 1), .pessoa = 500, .valorTotal = 1250.4});
    db::Recordset t = conexao().consultar(
        QStringLiteral("SELECT Data, PessoaID, ValorTotalTransacao, NaturezaID FROM Transacao WHERE TransacaoID = 60"));
    ASSERT_FALSE(t.eof());
    EXPECT_EQ(t.campo(0).toDate(), QDate(2024, 3, 1));
    EXPECT_EQ(t.campo(1).toLongLong(), 500);
    EXPECT_DOUBLE_EQ(t.campo(2).toDouble(), 1250.4);
    EXPECT_TRUE(t.campo(3).isNull());
}

TEST_F(ExemplosTeste, UmaChaveRepetidaFalhaComoNoBanco)
{
    schema::teste::inserirPessoa(conexao(), {.id = 501, .nome = QStringLiteral("São Paulo Tintas")});
    EXPECT_ANY_THROW(schema::teste::inserirPessoa(conexao(), {.id = 501, .nome = QStringLiteral("Outra")}));
}

} // namespace
