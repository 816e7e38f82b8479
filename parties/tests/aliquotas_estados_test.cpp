// The states' interstate rates follow the head office's state: filled from the
// interstate matrix when the state is first set and when it changes, and rates typed
// by hand are told apart from the ones the matrix gave.
#include "parties/aliquotas_estados.h"

#include "common/execucao.h"
#include "schema/fixture/basedados_teste.h"
#include "schema/fixture/consulta_teste.h"

#include <gtest/gtest.h>

using namespace pessoas;

namespace {

constexpr long kSaoPaulo = 1;
constexpr long kMinasGerais = 6;
constexpr long kGoias = 17;

class AliquotasEstados : public schema::teste::TesteComBaseDados {
protected:
    void SetUp() override
    {
        TesteComBaseDados::SetUp();
        executar("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, UnidadeOperacionalID) VALUES (901, 'São Paulo', 1, 7)");
        executar("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, UnidadeOperacionalID) VALUES (902, 'Goiânia', 17, 7)");
        executar("INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) VALUES (901, 'Sé', 901, 7)");
        executar("INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) VALUES (902, 'Setor Bueno', "
                 "902, 7)");
    }
    void executar(const char* sql, const QVariantList& p = {}) { conexao().executar(QString::fromUtf8(sql), p); }
    double taxa(long estado)
    {
        return schema::teste::primeiraCelula(conexao(), QStringLiteral("SELECT PercentualICMS FROM Estado WHERE EstadoID = ?"),
                                             {qlonglong(estado)})
            ->toDouble();
    }
    void enderecoDaEmpresa(long bairro)
    {
        executar("DELETE FROM PessoaEndereco WHERE PessoaID = 7");
        executar("INSERT INTO PessoaEndereco (UnidadeOperacionalID, PessoaEnderecoID, PessoaID, TipoEnderecoID, "
                 "Logradouro, Numero, BairroID) VALUES (7, 1, 7, 2, 'Rua Um', '10', ?)",
                 {qlonglong(bairro)});
    }
};

TEST_F(AliquotasEstados, SeguemOEstadoDaEmpresaESeparamAsDigitadasAMao)
{
    // A new database: no address, every rate 0, nothing typed by hand.
    EXPECT_EQ(estadoDaEmpresa(), 0);
    EXPECT_FALSE(aliquotasDigitadasAMao(0));

    enderecoDaEmpresa(901);
    ASSERT_EQ(estadoDaEmpresa(), kSaoPaulo);
    ASSERT_TRUE(preencherAliquotasInterestaduais(kSaoPaulo, 1).ok);
    struct Caso {
        long estado;
        double deSaoPaulo, deGoias;
    } casos[] = {{kSaoPaulo, 18, 12}, {kMinasGerais, 12, 12}, {kGoias, 7, 17}};
    for (const Caso& c : casos) EXPECT_EQ(taxa(c.estado), c.deSaoPaulo) << c.estado;
    EXPECT_FALSE(aliquotasDigitadasAMao(kSaoPaulo));
    EXPECT_TRUE(aliquotasDigitadasAMao(0)); // filled ones are not 0

    executar("UPDATE Estado SET PercentualICMS = 4 WHERE EstadoID = 6");
    EXPECT_TRUE(aliquotasDigitadasAMao(kSaoPaulo));

    enderecoDaEmpresa(902);
    ASSERT_EQ(estadoDaEmpresa(), kGoias);
    ASSERT_TRUE(preencherAliquotasInterestaduais(kGoias, 1).ok);
    for (const Caso& c : casos) EXPECT_EQ(taxa(c.estado), c.deGoias) << c.estado;
}

TEST_F(AliquotasEstados, SemDireitoDeGravarNadaMuda)
{
    roteiro().esperarMensagem(QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários"));
    ASSERT_FALSE(preencherAliquotasInterestaduais(kSaoPaulo, 0).ok);
    EXPECT_EQ(taxa(kMinasGerais), 0);
}

} // namespace
