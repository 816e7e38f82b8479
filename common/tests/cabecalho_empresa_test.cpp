// The company header of the reports: the phone line takes the city's area code once.
#include "common/cabecalho_empresa.h"
#include "schema/fixture/basedados_teste.h"
#include "schema/fixture/consulta_teste.h"

#include <gtest/gtest.h>

namespace {

class CabecalhoDaEmpresa : public schema::teste::TesteComBaseDados {
protected:
    void SetUp() override
    {
        TesteComBaseDados::SetUp();
        const long sp = schema::teste::numero(conexao(), QStringLiteral("SELECT EstadoID FROM Estado WHERE UF = 'SP'"));
        conexao().executar(QStringLiteral("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, PrefixoDDD, "
                                          "UnidadeOperacionalID) VALUES (910, 'São Paulo', ?, '11', 7)"),
                           {qlonglong(sp)});
        conexao().executar(QStringLiteral("INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) "
                                          "VALUES (910, 'Sé', 910, 7)"));
        conexao().executar(QStringLiteral(
            "INSERT INTO PessoaEndereco (UnidadeOperacionalID, PessoaEnderecoID, PessoaID, TipoEnderecoID, "
            "Logradouro, Numero, Cep, BairroID) VALUES (7, 910, 7, 2, 'Praça da Sé', '100', '01001000', 910)"));
    }
};

} // namespace

TEST_F(CabecalhoDaEmpresa, TelefoneComODddDaCidadeUmaVezSo)
{
    const struct {
        const char *guardado, *impresso;
    } casos[] = {{"3105-1234", "Fones: (11) 3105-1234"},
                 {"98765-4321", "Fones: (11) 98765-4321"},
                 {"(11) 3105-1234", "Fones: (11) 3105-1234"},
                 {"11 98765-4321", "Fones: 11 98765-4321"},
                 {" 3105-1234 ", "Fones: (11) 3105-1234"}};
    for (const auto& c : casos) {
        conexao().executar(QStringLiteral("UPDATE PessoaEndereco SET Telefone1 = ? WHERE PessoaEnderecoID = 910"),
                           {QString::fromUtf8(c.guardado)});
        EXPECT_EQ(comum::lerCabecalhoEmpresa(7).fones, QString::fromUtf8(c.impresso)) << c.guardado;
    }
}
