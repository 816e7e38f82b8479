// Version 87: the proposals' e-mail window gets its screen row, found by its form's name, once.
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/ui/dialogos_roteiro.h"
#include "schema/fixture/consulta_teste.h"
#include "schema/fixture/esquema_teste.h"
#include "schema/passos.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs step 87 on a copy of the version-86 model and checks the single row it adds to Tela. The
// fixture opens the copy and passo() runs the step under its own scripted dialog seam; the test
// notes the highest id and the absence of the form first, because both are lost once the step has
// run.
class Versao87Teste : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta_.isValid());
        ASSERT_TRUE(schema::teste::abrirCopiaDoModelo(86, pasta_.path()));
    }
    void TearDown() override { gfRestaurarGlobais(); }
    long numero(const QString& s) { return schema::teste::numero(*goConexao, s); }
    QString texto(const QString& s) { return schema::teste::texto(*goConexao, s); }
    void passo()
    {
        ui::DialogosRoteiro seam([](const QString&) {});
        ui::SeamInstalado instalado(seam);
        schema::ContextoPasso contexto(*goConexao, gsTipoAcesso);
        schema::passoVersao(87)(contexto);
    }

    QTemporaryDir pasta_;
};

TEST_F(Versao87Teste, TelaDoEnvioDeEmailDasPropostasUmaVez)
{
    const long antes = numero("SELECT MAX(TelaID) FROM Tela");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Tela WHERE NomeForm = 'frmEnviarEmail'"), 0);
    passo();
    passo();
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Tela WHERE NomeForm = 'frmEnviarEmail'"), 1);
    // Two runs still give antes + 1: the first takes the next id after the highest, and the second
    // adds no row for a form that already has one.
    EXPECT_EQ(numero("SELECT TelaID FROM Tela WHERE NomeForm = 'frmEnviarEmail'"), antes + 1);
    EXPECT_EQ(texto("SELECT Descricao FROM Tela WHERE NomeForm = 'frmEnviarEmail'"),
              QStringLiteral("Ferramentas --> Envio de Email das Propostas"));
    // The menu's e-mail window keeps its own row.
    EXPECT_EQ(texto("SELECT NomeForm FROM Tela WHERE TelaID = 189"), QStringLiteral("frmEBemail"));
}

} // namespace
