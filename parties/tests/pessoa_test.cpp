#include "parties/pessoa.h"
#include "parties/enderecos_pessoa.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "schema/fixture/basedados_teste.h"
#include "schema/fixture/consulta_teste.h"

#include <gtest/gtest.h>

using namespace pessoas;

namespace {

class PessoaTeste : public schema::teste::TesteComBaseDados {
protected:
    long contar(const QString& sql, const QVariantList& p = {}) { return schema::teste::numero(conexao(), sql, p); }

    DadosPessoa cliente(const QString& nome, const QString& cpf)
    {
        DadosPessoa d;
        d.tipoPessoa = kPessoaFisica;
        d.nome = nome;
        d.cpfCnpj = cpf;
        d.ieRg = QStringLiteral("123");
        d.estadoCivilID = 2;
        d.centroCustoID = 1;
        d.regimeTributario = 3;
        d.classes = {kClasseCliente};
        return d;
    }
};

TEST_F(PessoaTeste, InclusaoGravaPessoaClassesEPerfilEAlteracaoMantemOutrasClasses)
{
    DadosPessoa d = cliente(QStringLiteral("Ana Souza"), QStringLiteral("52998224725"));
    d.ccm = QStringLiteral("ignored for a natural person");
    ASSERT_TRUE(gravarPessoa(d, 1, false).ok);
    EXPECT_EQ(d.pessoaID, 12); // highest id of the template plus 1
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PessoaCliente WHERE PessoaID = 12 AND DescontoPadrao = 0"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Pessoa WHERE PessoaID = 12 AND Ccm IS NULL AND EstadoCivilID = 2 "
                     "AND AtividadeComercialID IS NULL AND SituacaoID = 1 AND UnidadeOperacionalID = 7"),
              1);

    // An employee role granted elsewhere survives the register's save.
    conexao().executar("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (12, 3)");
    d.classes = {kClasseFornecedor, kClasseContato};
    d.nome = QStringLiteral("Ana Souza Lima");
    ASSERT_TRUE(gravarPessoa(d, 1, false).ok);
    EXPECT_EQ(classesPessoa(12), (QList<int>{3, 4, 12}));

    const auto lido = lerPessoa(0, {}, QStringLiteral("52998224725"), false);
    ASSERT_TRUE(lido.has_value());
    EXPECT_EQ(lido->nome, QStringLiteral("Ana Souza Lima"));
    EXPECT_EQ(lido->classes, (QList<int>{4, 12}));
}

TEST_F(PessoaTeste, FaixaDePesquisaDeCadaModo)
{
    DadosPessoa d = cliente(QStringLiteral("Bruno"), QStringLiteral("11144477735"));
    d.codigo = QStringLiteral("C1");
    ASSERT_TRUE(gravarPessoa(d, 1, false).ok);
    EXPECT_TRUE(lerPessoa(0, QStringLiteral("C1"), {}, false).has_value());
    EXPECT_FALSE(lerPessoa(0, QStringLiteral("C1"), {}, true).has_value());
    // Final consumer, head office: never found by the register mode.
    EXPECT_FALSE(lerPessoa(-1, {}, {}, false).has_value());
    EXPECT_FALSE(lerPessoa(7, {}, {}, false).has_value());
}

// A new database's head office opens in its own data window and takes its CNPJ and
// state registration there, with nothing written by hand.
TEST_F(PessoaTeste, EmpresaDeUmaBaseNovaAbreESeGravaNoModoDaUnidade)
{
    auto empresa = lerPessoa(7, {}, {}, true);
    ASSERT_TRUE(empresa.has_value());
    EXPECT_EQ(empresa->centroCustoID, 1);
    EXPECT_EQ(empresa->classes, QList<int>{kClasseFornecedor}); // what lists it in its data window
    empresa->nome = QStringLiteral("Indústria Goiânia Ltda");
    empresa->cpfCnpj = QStringLiteral("11222333000181");
    empresa->ieRg = QStringLiteral("110042490114");
    empresa->atividadeComercialID = -1;
    empresa->regimeTributario = 3;
    ASSERT_TRUE(gravarPessoa(*empresa, 1, true).ok);
    const auto lida = lerPessoa(0, {}, QStringLiteral("11222333000181"), true);
    ASSERT_TRUE(lida.has_value());
    EXPECT_EQ(lida->pessoaID, 7);
    EXPECT_EQ(lida->ieRg, QStringLiteral("110042490114"));
}

TEST_F(PessoaTeste, NumerosECodigosZeradosPodemRepetir)
{
    DadosPessoa d = cliente(QStringLiteral("Carla"), QStringLiteral("52998224725"));
    d.codigo = QStringLiteral("10");
    ASSERT_TRUE(gravarPessoa(d, 1, false).ok);
    struct Caso {
        const char* numero;
        bool duplicado;
    } casos[] = {{"52998224725", true}, {"00000000000", false}, {"00000000000000", false}, {"", false}, {"11144477735", false}};
    for (const auto& c : casos)
        EXPECT_EQ(cpfCnpjDuplicado(QString::fromLatin1(c.numero), 0), c.duplicado) << c.numero;
    EXPECT_FALSE(cpfCnpjDuplicado(QStringLiteral("52998224725"), d.pessoaID)); // its own row
    EXPECT_TRUE(codigoDuplicado(QStringLiteral("10"), 0));
    EXPECT_FALSE(codigoDuplicado(QStringLiteral("ABC"), 0));
    EXPECT_EQ(valorNumerico(QStringLiteral("12AB")), 12.0);
    EXPECT_EQ(valorNumerico(QStringLiteral("AB12")), 0.0);
}

TEST_F(PessoaTeste, ComandoQueFalhaNoMeioNaoDeixaNada)
{
    DadosPessoa d = cliente(QStringLiteral("Davi"), QStringLiteral("52998224725"));
    d.centroCustoID = 0; // the profile's cost centre may not be Null: its insert fails
    roteiro().esperarMensagemContendo(QStringLiteral("CentroCustoID"));
    EXPECT_FALSE(gravarPessoa(d, 1, false).ok);
    EXPECT_EQ(d.pessoaID, 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Pessoa WHERE Nome = 'Davi'"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Pessoa_ClassePessoa WHERE PessoaID = 12"), 0);
}

// A party saved with its commercial address: both rows, or, when the address's
// statement fails, neither: the party's change is undone and no address id is kept.
TEST_F(PessoaTeste, PessoaEEnderecosGravadosJuntosOuNada)
{
    DadosPessoa d = cliente(QStringLiteral("Gustavo Goiânia"), QStringLiteral("52998224725"));
    ASSERT_TRUE(gravarPessoa(d, 1, false).ok);
    DadosEndereco e;
    e.tipoEnderecoID = kEnderecoComercial;
    e.logradouro = QStringLiteral("Avenida São João");
    e.numero = QStringLiteral("1500");
    e.cep = QStringLiteral("01035000");
    e.bairroID = 1;
    e.telefone1 = QStringLiteral("3222-1000");
    e.pontoDeReferencia = QStringLiteral("Praça da Sé");
    // Another workstation stored the party's commercial address meanwhile: the insert clashes.
    conexao().executar("CREATE UNIQUE INDEX UmEnderecoPorTipo ON PessoaEndereco (PessoaID, TipoEnderecoID)");
    conexao().executar("INSERT INTO PessoaEndereco (UnidadeOperacionalID, PessoaEnderecoID, PessoaID, "
                       "TipoEnderecoID, Logradouro) VALUES (7, 900, ?, 2, 'Outra')",
                       {qlonglong(d.pessoaID)});
    d.nome = QStringLiteral("Gustavo de São Paulo");
    roteiro().esperarQualquerMensagem();
    EXPECT_FALSE(gravarPessoaComEnderecos(d, {&e}, 1, false).ok);
    EXPECT_EQ(e.pessoaEnderecoID, 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Pessoa WHERE Nome = 'Gustavo Goiânia'"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PessoaEndereco"), 1);

    conexao().executar("DELETE FROM PessoaEndereco");
    ASSERT_TRUE(gravarPessoaComEnderecos(d, {&e}, 1, false).ok);
    EXPECT_EQ(e.pessoaID, d.pessoaID);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Pessoa WHERE Nome = 'Gustavo de São Paulo'"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PessoaEndereco WHERE PessoaID = ? AND TipoEnderecoID = 2 AND "
                     "Logradouro = 'Avenida São João' AND PessoaEnderecoID = ?",
                     {qlonglong(d.pessoaID), qlonglong(e.pessoaEnderecoID)}),
              1);
}

TEST_F(PessoaTeste, PermissaoRecusadaNaoGravaNada)
{
    DadosPessoa d = cliente(QStringLiteral("Eva"), QStringLiteral("52998224725"));
    roteiro().esperarMensagem(QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários"));
    EXPECT_FALSE(gravarPessoa(d, 0, false).ok);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Pessoa WHERE Nome = 'Eva'"), 0);
}

TEST_F(PessoaTeste, ExclusaoRemoveAsLinhasDoCadastroEERecusadaParaPessoaEmUso)
{
    DadosPessoa d = cliente(QStringLiteral("Fabio"), QStringLiteral("52998224725"));
    ASSERT_TRUE(gravarPessoa(d, 1, false).ok);
    conexao().executar("INSERT INTO Local (LocalID, PessoaID, Descricao) VALUES (1, ?, 'Obra')",
                       {qlonglong(d.pessoaID)});
    roteiro().esperarQualquerMensagem();
    EXPECT_FALSE(excluirPessoa(d.pessoaID, 1).ok);
    EXPECT_EQ(classesPessoa(d.pessoaID), (QList<int>{1})); // rolled back whole
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PessoaCliente WHERE PessoaID = ?", {qlonglong(d.pessoaID)}), 1);

    conexao().executar("DELETE FROM Local");
    EXPECT_TRUE(excluirPessoa(d.pessoaID, 1).ok);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Pessoa WHERE PessoaID = ?", {qlonglong(d.pessoaID)}), 0);
}

TEST_F(PessoaTeste, UnidadesRecebemChavesNegativasECopiamAConfiguracaoDaMatriz)
{
    const long linhasMatriz = contar("SELECT COUNT(*) FROM CoordenadaNota WHERE UnidadeOperacionalID = 7");
    for (long esperado : {-2L, -3L}) {
        DadosPessoa d = cliente(QStringLiteral("Filial"), {});
        d.tipoPessoa = kPessoaJuridica;
        d.atividadeComercialID = -1;
        ASSERT_TRUE(gravarPessoa(d, 1, true).ok);
        EXPECT_EQ(d.pessoaID, esperado);
        EXPECT_EQ(contar("SELECT COUNT(*) FROM ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = ?",
                         {qlonglong(esperado)}),
                  1);
        EXPECT_EQ(contar("SELECT COUNT(*) FROM CoordenadaNota WHERE UnidadeOperacionalID = ?", {qlonglong(esperado)}),
                  linhasMatriz);
    }
    EXPECT_TRUE(lerPessoa(-2, {}, {}, true).has_value());
    EXPECT_FALSE(lerPessoa(-2, {}, {}, false).has_value());
    EXPECT_TRUE(excluirPessoa(-3, 1).ok);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = -3"), 0);
}

// The delete itself judges whether the unit owns rows, whoever calls it and whenever the
// screen last asked.
TEST_F(PessoaTeste, UnidadeComLinhasRecusadaPelaPropriaExclusao)
{
    DadosPessoa d = cliente(QStringLiteral("Filial Goiânia"), {});
    d.tipoPessoa = kPessoaJuridica;
    d.atividadeComercialID = -1;
    ASSERT_TRUE(gravarPessoa(d, 1, true).ok);
    conexao().executar("INSERT INTO Transacao (TransacaoID, UnidadeOperacionalID, CentroCustoID, PessoaID, Data, "
                       "TipoTransacaoID, SensoID) VALUES (900, ?, 1, -1, '2024-03-01', 1, 2)",
                       {qlonglong(d.pessoaID)});
    const comum::Resultado r = excluirPessoa(d.pessoaID, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("Esta exclusão não pode ser efetuada, pois existem registros relacionados a "
                                         "esta Unidade Operacional."));
    EXPECT_EQ(r.caixa, comum::Caixa::Informacao);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM Pessoa WHERE PessoaID = ?", {qlonglong(d.pessoaID)}), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = ?",
                     {qlonglong(d.pessoaID)}),
              1);
    EXPECT_EQ(classesPessoa(d.pessoaID), (QList<int>{1}));
}

} // namespace
