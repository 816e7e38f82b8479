// The party search as the search window lists it: each party with all its roles,
// read in one statement for the whole list rather than one per party.
#include "parties/pesquisa_pessoas.h"
#include "parties/pessoa.h"

#include "common/globais.h"
#include "schema/fixture/basedados_teste.h"
#include "schema/fixture/conexao_vigiada.h"

#include <gtest/gtest.h>

namespace {

class PesquisaPessoas : public schema::teste::TesteComBaseDados {
protected:
    long gravar(const QString& nome, const QString& cpf, QList<int> classes)
    {
        pessoas::DadosPessoa d;
        d.tipoPessoa = pessoas::kPessoaFisica;
        d.nome = nome;
        d.cpfCnpj = cpf;
        d.centroCustoID = 1;
        d.classes = classes;
        EXPECT_TRUE(pessoas::gravarPessoa(d, 1, false).ok);
        return d.pessoaID;
    }
};

TEST_F(PesquisaPessoas, EveryPartyComesWithAllItsRolesFromOneMoreQuery)
{
    const long conceicao = gravar(QStringLiteral("Ana Conceição"), QStringLiteral("52998224725"), {1, 4, 6});
    const long joao = gravar(QStringLiteral("Ana São João"), QStringLiteral("11144477735"), {1, 12});
    const long goiania = gravar(QStringLiteral("Ana de Goiânia"), QStringLiteral("39053344705"), {1});
    gravar(QStringLiteral("Ana Fornecedora"), QStringLiteral("86288366757"), {4});

    pessoas::CriteriosPesquisa c;
    c.classes = {1};
    c.tipoPessoa = 1;
    c.campo = 3;
    c.palavra = QStringLiteral("Ana%");
    schema::teste::VigiaDaConexao contada;
    const QList<pessoas::PessoaEncontrada> achadas = pessoas::pesquisarPessoas(c);
    const qsizetype consultas = contada->consultas.size();
    contada.devolver();

    EXPECT_EQ(consultas, 2);
    QMap<long, QString> classes;
    for (const pessoas::PessoaEncontrada& p : achadas) classes[p.id] = p.classes;
    // Only clients are listed, each with every role it has.
    const QMap<long, QString> esperadas{
        {conceicao, QStringLiteral(" Cl, Fo, Tr")}, {joao, QStringLiteral(" Cl, Co")}, {goiania, QStringLiteral(" Cl")}};
    EXPECT_EQ(classes, esperadas);
    for (const pessoas::PessoaEncontrada& p : achadas) EXPECT_EQ(p.classes, pessoas::abreviaturasClasses(p.id)) << p.id;
}

TEST_F(PesquisaPessoas, NothingFoundNeedsNoQueryForTheRoles)
{
    pessoas::CriteriosPesquisa c;
    c.classes = {1};
    c.tipoPessoa = 1;
    c.campo = 3;
    c.palavra = QStringLiteral("Ninguém%");
    schema::teste::VigiaDaConexao contada;
    EXPECT_TRUE(pessoas::pesquisarPessoas(c).isEmpty());
    const qsizetype consultas = contada->consultas.size();
    contada.devolver();
    EXPECT_EQ(consultas, 1);
}

} // namespace
