// Version 102: the decimals of unit values, never set by an earlier step, get the five that
// sales write; a database whose user chose them keeps its own.
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/ui/dialogos_roteiro.h"
#include "schema/fixture/consulta_teste.h"
#include "schema/fixture/esquema_teste.h"
#include "schema/passos.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int kVersaoPasso102 = 102;

class Versao102Teste : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(pasta_.isValid()); }
    void TearDown() override { gfRestaurarGlobais(); }
    QString casas()
    {
        return schema::teste::texto(*goConexao, "SELECT QuantidadeCasasValorUnitario FROM Configuracao");
    }
    void passo()
    {
        ui::DialogosRoteiro seam([](const QString&) {});
        ui::SeamInstalado instalado(seam);
        schema::ContextoPasso contexto(*goConexao, gsTipoAcesso);
        schema::passoVersao(kVersaoPasso102)(contexto);
    }

    QTemporaryDir pasta_;
};

TEST_F(Versao102Teste, CasasDoValorUnitarioPreenchidasSoQuandoVazias)
{
    ASSERT_TRUE(schema::teste::abrirCopiaDoModelo(kVersaoPasso102 - 1, pasta_.path()));
    EXPECT_EQ(casas(), QString()); // as every earlier version left it
    passo();
    EXPECT_EQ(casas(), QStringLiteral("5"));
    goConexao->executar(QStringLiteral("UPDATE Configuracao SET QuantidadeCasasValorUnitario = 3"));
    passo();
    EXPECT_EQ(casas(), QStringLiteral("3"));
}

TEST_F(Versao102Teste, BaseNovaJaTrazAsCasas)
{
    ASSERT_TRUE(schema::teste::abrirCopiaDoModelo(schema::kVersaoPrograma, pasta_.path()));
    EXPECT_EQ(casas(), QStringLiteral("5"));
    EXPECT_EQ(schema::teste::texto(*goConexao, "SELECT QuantidadeCasasProdutos FROM Configuracao"),
              QStringLiteral("3"));
}

} // namespace
