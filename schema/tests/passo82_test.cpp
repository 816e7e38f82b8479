// Version 82: serial numbers unique per product and unit. Equal serials stored before the
// index are named to the user and left as they are.
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/ui/dialogos_roteiro.h"
#include "schema/fixture/consulta_teste.h"
#include "schema/fixture/esquema_teste.h"
#include "schema/criacao.h"
#include "schema/passos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kContagemIndice = QStringLiteral(
    "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = "
    "'IX_ProdutoSerie_ProdutoID_UnidadeOperacionalID_NumeroSerie'");

class Versao82Teste : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta_.isValid());
        ASSERT_TRUE(schema::teste::abrirCopiaDoModelo(81, pasta_.path()));
    }
    void TearDown() override { gfRestaurarGlobais(); }
    void sql(const QString& s) { goConexao->executar(s); }
    long numero(const QString& s) { return schema::teste::numero(*goConexao, s); }
    // What the step tells, and no box while it runs.
    QStringList passo(ui::DialogosRoteiro& seam)
    {
        ui::SeamInstalado instalado(seam);
        schema::ContextoPasso contexto(*goConexao, gsTipoAcesso);
        schema::passoVersao(82)(contexto);
        EXPECT_TRUE(seam.avisos().isEmpty());
        return contexto.avisos();
    }

    QTemporaryDir pasta_;
};

TEST_F(Versao82Teste, IndiceUnicoDasSeries)
{
    // Equal numbers in two units and of two products are other serials.
    sql("INSERT INTO ProdutoSerie (ProdutoSerieID, ProdutoID, NumeroSerie, UnidadeOperacionalID) VALUES "
        "(1, 1, 10, 7), (2, 1, 10, 8), (3, 2, 10, 7), (4, 1, Null, 7), (5, 1, Null, 7)");
    ui::DialogosRoteiro seam([](const QString&) {});
    EXPECT_TRUE(passo(seam).isEmpty());
    EXPECT_EQ(numero(kContagemIndice), 1);
    EXPECT_THROW(sql("INSERT INTO ProdutoSerie (ProdutoSerieID, ProdutoID, NumeroSerie, UnidadeOperacionalID) VALUES "
                     "(6, 1, 10, 7)"),
                 db::ErroBD);
    // Run again, the step finds its index and says nothing.
    EXPECT_TRUE(passo(seam).isEmpty());
}

TEST_F(Versao82Teste, SeriesRepetidasFicamEOUsuarioSabeQuais)
{
    sql("INSERT INTO ProdutoSerie (ProdutoSerieID, ProdutoID, NumeroSerie, UnidadeOperacionalID) VALUES "
        "(1, 1, 10, 7), (2, 1, 10, 7), (3, 1, 11, 7)");
    ui::DialogosRoteiro seam([](const QString&) {});
    const QStringList avisos = passo(seam);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("produto 1, unidade 7, série 10"))) << avisos[0].toStdString();
    EXPECT_FALSE(avisos[0].contains(QStringLiteral("série 11")));
    EXPECT_EQ(numero(kContagemIndice), 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM ProdutoSerie"), 3);
}

// The runner hands the notice on once the step and its version are committed.
TEST_F(Versao82Teste, OAvisoSaiDepoisDaConfirmacao)
{
    sql("INSERT INTO ProdutoSerie (ProdutoSerieID, ProdutoID, NumeroSerie, UnidadeOperacionalID) VALUES "
        "(1, 1, 10, 7), (2, 1, 10, 7)");
    ui::DialogosRoteiro seam([](const QString&) {});
    ui::SeamInstalado instalado(seam);
    QStringList avisos;
    ASSERT_TRUE(schema::executarPasso(82, &avisos));
    EXPECT_TRUE(seam.avisos().isEmpty());
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("série 10")));
    EXPECT_FALSE(goConexao->emTransacao());
    EXPECT_EQ(numero("SELECT Versao FROM Configuracao"), 82);
}

} // namespace
