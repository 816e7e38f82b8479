// The example rows the tests of every subsystem build on.
#include "schema/fixture/basedados_teste.h"
#include "schema/fixture/conexao_vigiada.h"
#include "schema/fixture/consulta_teste.h"
#include "schema/fixture/exemplos_teste.h"

#include "common/globais.h"
#include "platform/db/erro.h"

namespace {

using schema::teste::celula;
using schema::teste::numero;
using schema::teste::texto;

// The fixture adds nothing of its own; conexao() comes from the base class. The tests use
// different ids for their parties, products and cities, so a row of one cannot clash with a row of
// another.
class ExemplosTeste : public schema::teste::TesteComBaseDados {};

TEST_F(ExemplosTeste, CadaLinhaLevaSoAsColunasDadas)
{
    // Designated initializers must follow the order in which the struct declares its members, and
    // a member left out keeps its default.
    schema::teste::inserirPessoa(conexao(), {.id = 500,
                                             .nome = QStringLiteral("Ferragens Goiânia Ltda"),
                                             .cpfCnpj = QStringLiteral("11444777000161"),
                                             .email = QVariant()});
    EXPECT_EQ(texto(conexao(), QStringLiteral("SELECT Nome FROM Pessoa WHERE PessoaID = 500")),
              QStringLiteral("Ferragens Goiânia Ltda"));
    // Neither the type nor the unit was given in the call, so 2 and 7 have to come from a default;
    // changing that default breaks this check.
    EXPECT_EQ(numero(conexao(), QStringLiteral("SELECT TipoPessoaID FROM Pessoa WHERE PessoaID = 500")), 2);
    EXPECT_EQ(numero(conexao(), QStringLiteral("SELECT UnidadeOperacionalID FROM Pessoa WHERE PessoaID = 500")), 7);
    EXPECT_EQ(texto(conexao(), QStringLiteral("SELECT CpfCnpj FROM Pessoa WHERE PessoaID = 500")),
              QStringLiteral("11444777000161"));
    // The two Nulls arise differently: Email was passed as an explicit null QVariant, while IeRg
    // was not mentioned at all. An empty string in either column would fail, since isNull() tells
    // it from Null.
    EXPECT_TRUE(celula(conexao(), QStringLiteral("SELECT Email FROM Pessoa WHERE PessoaID = 500")).isNull());
    EXPECT_TRUE(celula(conexao(), QStringLiteral("SELECT IeRg FROM Pessoa WHERE PessoaID = 500")).isNull());

    schema::teste::inserirProduto(conexao(), {.id = 40,
                                              .descricao = QStringLiteral("Furadeira de impacto"),
                                              .codigo = QStringLiteral("F1"),
                                              .controlarEstoque = 1,
                                              .quantidadeMinima = 2.5});
    // campo() takes the position in the SELECT list, so reordering the columns means renumbering
    // the checks below. CentroCustoID was not given and must read 1, and QuantidadeMaxima, also
    // not given, must stay Null rather than become 0.
    db::Recordset p =
        conexao().consultar(QStringLiteral("SELECT Codigo, CentroCustoID, ControlarEstoque, QuantidadeMinima, "
                                           "QuantidadeMaxima FROM Produto WHERE ProdutoID = 40"));
    ASSERT_FALSE(p.eof());
    EXPECT_EQ(p.campo(0).toString(), QStringLiteral("F1"));
    EXPECT_EQ(p.campo(1).toLongLong(), 1);
    EXPECT_EQ(p.campo(2).toLongLong(), 1);
    EXPECT_DOUBLE_EQ(p.campo(3).toDouble(), 2.5);
    EXPECT_TRUE(p.campo(4).isNull());

    // The transaction names party 500, inserted at the start of this test, so keep that order.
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
    // Any exception type passes here; what is pinned is that the helper lets the failure of the
    // second insert reach the caller. The first insert stands outside the macro, so a failure
    // there fails the test.
    EXPECT_ANY_THROW(schema::teste::inserirPessoa(conexao(), {.id = 501, .nome = QStringLiteral("Outra")}));
}

// The party comes with the rows of its roles and its client row, in one call.
TEST_F(ExemplosTeste, PessoaComSuasClassesESeuCliente)
{
    schema::teste::inserirPessoa(conexao(), {.id = 502,
                                             .nome = QStringLiteral("Distribuidora Goiânia"),
                                             .codigo = QStringLiteral("C502"),
                                             .classes = {1, 4},
                                             .cliente = true});
    EXPECT_EQ(texto(conexao(), QStringLiteral("SELECT Codigo FROM Pessoa WHERE PessoaID = 502")),
              QStringLiteral("C502"));
    EXPECT_EQ(numero(conexao(), QStringLiteral("SELECT COUNT(*) FROM Pessoa_ClassePessoa WHERE PessoaID = 502 AND "
                                               "ClassePessoaID IN (1, 4)")),
              2);
    // The expected values sit in the WHERE clause, so the count is 1 only if the client row has
    // unit 7 and a discount of exactly 0; a Null discount would not match.
    EXPECT_EQ(numero(conexao(), QStringLiteral("SELECT COUNT(*) FROM PessoaCliente WHERE PessoaID = 502 AND "
                                               "UnidadeOperacionalID = 7 AND DescontoPadrao = 0")),
              1);
    // With neither classes nor cliente given, the party must get no row in either side table.
    schema::teste::inserirPessoa(conexao(), {.id = 503, .nome = QStringLiteral("Sem Papéis")});
    EXPECT_EQ(numero(conexao(), QStringLiteral("SELECT COUNT(*) FROM Pessoa_ClassePessoa WHERE PessoaID = 503")), 0);
    EXPECT_EQ(numero(conexao(), QStringLiteral("SELECT COUNT(*) FROM PessoaCliente WHERE PessoaID = 503")), 0);
}

TEST_F(ExemplosTeste, ProdutoComPrecoEImpostos)
{
    schema::teste::inserirProduto(conexao(), {.id = 41,
                                              .descricao = QStringLiteral("Parafuso sextavado"),
                                              .valor = 10.5,
                                              .aliquotaIPI = 5,
                                              .situacaoTributaria = QStringLiteral("000")});
    db::Recordset p = conexao().consultar(
        QStringLiteral("SELECT ValorReais, AliquotaIPI, SituacaoTributaria FROM Produto WHERE ProdutoID = 41"));
    ASSERT_FALSE(p.eof());
    EXPECT_DOUBLE_EQ(p.campo(0).toDouble(), 10.5);
    EXPECT_DOUBLE_EQ(p.campo(1).toDouble(), 5);
    // The comparison is on text, so the leading zeros must survive: a code stored as a number
    // would read back as "0".
    EXPECT_EQ(p.campo(2).toString(), QStringLiteral("000"));
}

// The watched connection records every step, fails the statement that matches after the ones
// it lets through, or the Nth, and gives goConexao back when it ends.
TEST_F(ExemplosTeste, ConexaoVigiadaGravaEFalhaNoComandoEscolhido)
{
    // A plain pointer kept only to compare identity; goConexao still owns the connection.
    db::Conexao* real = goConexao.get();
    const QString insercao = QStringLiteral("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, UnidadeOperacionalID) "
                                            "VALUES (?, ?, 1, 7)");
    {
        // The inner block sets the watcher's lifetime: its destructor must run before the checks
        // after the block, which expect the real connection back.
        schema::teste::VigiaDaConexao vigia;
        EXPECT_NE(goConexao.get(), real);
        vigia->falharEm = QStringLiteral("INSERT INTO Cidade");
        // One match is let through, so the insert of 900 succeeds and that of 901 throws.
        vigia->pular = 1;
        goConexao->iniciarTransacao();
        goConexao->executar(insercao, {900, QStringLiteral("São Paulo")});
        EXPECT_THROW(goConexao->executar(insercao, {901, QStringLiteral("Goiânia")}), db::ErroBD);
        goConexao->desfazer();
        // Disarmed after its failure.
        goConexao->executar(insercao, {902, QStringLiteral("Goiânia")});
        // The five steps are BEGIN, the inserts of 900 and 901, ROLLBACK and the insert of 902. A
        // refused statement still counts as a step, which puts ROLLBACK at index 3.
        EXPECT_EQ(vigia->passos.size(), 5);
        EXPECT_EQ(vigia->passos.first(), QStringLiteral("BEGIN"));
        EXPECT_EQ(vigia->passos.at(3), QStringLiteral("ROLLBACK"));
        EXPECT_EQ(vigia->executados.size(), 2); // the failed one never reached the database
        // Index 0 holds the insert of 900, which stays recorded although it was rolled back; index
        // 1 is therefore 902.
        EXPECT_EQ(vigia->executados.at(1).parametros.value(0).toInt(), 902);
        EXPECT_EQ(vigia->transacoes, 1);
        // BEGIN and ROLLBACK are left out of this summary, while the refused insert is kept, hence
        // three entries.
        EXPECT_EQ(schema::teste::verbosETabelas(vigia->passos),
                  (QStringList{"INSERT Cidade", "INSERT Cidade", "INSERT Cidade"}));

        // Counting starts from this call, not from the earlier steps: the UPDATE is the first and
        // the DELETE the second, so the DELETE fails and row 902 survives for the read below.
        vigia->falharNoEnesimo(2);
        goConexao->executar(QStringLiteral("UPDATE Cidade SET PrefixoDDD = '62' WHERE CidadeID = 902"));
        EXPECT_THROW(goConexao->executar(QStringLiteral("DELETE FROM Cidade WHERE CidadeID = 902")), db::ErroBD);
        // Queries have their own trigger, and it too fires once: the next SELECT also contains
        // "FROM Cidade" yet succeeds.
        vigia->falharNaConsulta = QStringLiteral("FROM Cidade");
        EXPECT_THROW(goConexao->consultar(QStringLiteral("SELECT Descricao FROM Cidade")), db::ErroBD);
        EXPECT_EQ(texto(*goConexao, QStringLiteral("SELECT Descricao FROM Cidade WHERE CidadeID = 902")),
                  QStringLiteral("Goiânia"));
        // Two queries were attempted, but the refused one is not recorded.
        EXPECT_EQ(vigia->consultas.size(), 1);
    }
    EXPECT_EQ(goConexao.get(), real);
    // City 900 went with the rollback and 901 never arrived. City 902 is left out of the count
    // because it was inserted after the rollback and remains.
    EXPECT_EQ(numero(conexao(), QStringLiteral("SELECT COUNT(*) FROM Cidade WHERE CidadeID IN (900, 901)")), 0);
}

} // namespace
