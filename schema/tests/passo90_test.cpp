// Version 90: the loan contracts window gets its screen row, found by its form's name, once; the
// titles get the link to the unified trade bill that replaced them.
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/ui/dialogos_roteiro.h"
#include "schema/fixture/consulta_teste.h"
#include "schema/fixture/esquema_teste.h"
#include "schema/passos.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Versao90Teste : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta_.isValid());
        ASSERT_TRUE(schema::teste::abrirCopiaDoModelo(89, pasta_.path()));
    }
    void TearDown() override { gfRestaurarGlobais(); }
    long numero(const QString& s) { return schema::teste::numero(*goConexao, s); }
    QString texto(const QString& s) { return schema::teste::texto(*goConexao, s); }
    void passo()
    {
        ui::DialogosRoteiro seam([](const QString&) {});
        ui::SeamInstalado instalado(seam);
        schema::ContextoPasso contexto(*goConexao, gsTipoAcesso);
        schema::passoVersao(90)(contexto);
    }

    QTemporaryDir pasta_;
};

TEST_F(Versao90Teste, TelaDosEmprestimosUmaVez)
{
    const long antes = numero("SELECT MAX(TelaID) FROM Tela");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Tela WHERE NomeForm = 'frmEmprestimo'"), 0);
    passo();
    passo();
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Tela WHERE NomeForm = 'frmEmprestimo'"), 1);
    EXPECT_EQ(numero("SELECT TelaID FROM Tela WHERE NomeForm = 'frmEmprestimo'"), antes + 1);
    EXPECT_EQ(texto("SELECT Descricao FROM Tela WHERE NomeForm = 'frmEmprestimo'"),
              QStringLiteral("Financeiro --> Capital de Giro / Emprestimos"));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Lancamento WHERE DuplicataUnificadaID IS NULL"),
              numero("SELECT COUNT(*) FROM Lancamento"));
    // The cheque list keeps its own row.
    EXPECT_EQ(texto("SELECT NomeForm FROM Tela WHERE TelaID = 121"), QStringLiteral("frmPCheque"));
}

} // namespace
