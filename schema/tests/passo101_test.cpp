// Version 101: the month closing gets its screen row once, and the administrators' group the
// use of the closing and of its reversal (screen 43), once, with the right to write.
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/ui/dialogos_roteiro.h"
#include "schema/fixture/consulta_teste.h"
#include "schema/fixture/esquema_teste.h"
#include "schema/passos.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int kVersaoPasso101 = 101;

class Versao101Teste : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta_.isValid());
        ASSERT_TRUE(schema::teste::abrirCopiaDoModelo(kVersaoPasso101 - 1, pasta_.path()));
    }
    void TearDown() override { gfRestaurarGlobais(); }
    long numero(const QString& s) { return schema::teste::numero(*goConexao, s); }
    void passo()
    {
        ui::DialogosRoteiro seam([](const QString&) {});
        ui::SeamInstalado instalado(seam);
        schema::ContextoPasso contexto(*goConexao, gsTipoAcesso);
        schema::passoVersao(kVersaoPasso101)(contexto);
    }

    QTemporaryDir pasta_;
};

TEST_F(Versao101Teste, FechamentoGanhaTelaEOsAdministradoresAsDuasUmaVez)
{
    const long antes = numero("SELECT MAX(TelaID) FROM Tela");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Tela WHERE NomeForm = 'frmFecLt'"), 0);
    passo();
    passo();
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Tela WHERE NomeForm = 'frmFecLt'"), 1);
    EXPECT_EQ(numero("SELECT TelaID FROM Tela WHERE NomeForm = 'frmFecLt'"), antes + 1);
    EXPECT_EQ(schema::teste::texto(*goConexao, "SELECT Descricao FROM Tela WHERE NomeForm = 'frmFecLt'"),
              QStringLiteral("Fechamento do Mês - Saldos"));
    for (const char* tela : {"frmFecLt", "frmRFech"})
        EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Tela_GrupoUsuario g INNER JOIN Tela t ON t.TelaID = "
                                        "g.TelaID WHERE t.NomeForm = '%1' AND g.GrupoUsuarioID = 1 AND "
                                        "g.GravacaoExclusao = 1")
                             .arg(QLatin1String(tela))),
                  1)
            << tela;
    EXPECT_EQ(numero("SELECT TelaID FROM Tela WHERE NomeForm = 'frmRFech'"), 43);
}

} // namespace
