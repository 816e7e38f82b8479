// Version 83: nosso números unique per portfolio. Equal numbers stored before the index
// are named to the user and left as they are.
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/ui/dialogos_roteiro.h"
#include "schema/fixture/consulta_teste.h"
#include "schema/fixture/esquema_teste.h"
#include "schema/passos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs upgrade step 83 on a copy of the version-82 model database and checks the indexes it
// creates or holds back. The fixture opens the copy, the tests query it through the global
// goConexao, and passo() runs the step with a scripted dialog seam that records its notices. Rows
// must be seeded before passo(), since the step's result depends on the numbers already stored.
// The query below reads SQLite's own catalogue and gives 1 or 0, which tells the two outcomes
// apart.
const QString kContagemIndiceNossoNumero =
    QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = "
                   "'IX_Lancamento_CarteiraCobrancaID_NossoNumero'");

class Versao83Teste : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta_.isValid());
        ASSERT_TRUE(schema::teste::abrirCopiaDoModelo(82, pasta_.path()));
    }
    // gtest calls this before pasta_ is destroyed, so the globals are restored while the folder of
    // the database still exists.
    void TearDown() override { gfRestaurarGlobais(); }
    void sql(const QString& s) { goConexao->executar(s); }
    long numero(const QString& s) { return schema::teste::numero(*goConexao, s); }
    void passo(ui::DialogosRoteiro& seam)
    {
        ui::SeamInstalado instalado(seam);
        schema::ContextoPasso contexto(*goConexao, gsTipoAcesso);
        schema::passoVersao(83)(contexto);
    }

    QTemporaryDir pasta_;
};

TEST_F(Versao83Teste, IndiceUnicoDosNossosNumeros)
{
    // Equal numbers of two portfolios, and titles without a slip, are no repetition.
    sql("INSERT INTO Lancamento (LancamentoID, UnidadeOperacionalID, CentroCustoID, CarteiraCobrancaID, NossoNumero) "
        "VALUES (1, 7, 1, 1, '00000001'), (2, 7, 1, 3, '00000001'), (3, 7, 1, Null, Null), (4, 7, 1, Null, Null)");
    ui::DialogosRoteiro seam([](const QString&) {});
    passo(seam);
    EXPECT_TRUE(seam.avisos().isEmpty());
    EXPECT_EQ(numero(kContagemIndiceNossoNumero), 1);
    // Title 3 held Null in both columns; given portfolio 1 and '00000001' it collides with title
    // 1, which shows that the index is unique and not just present.
    EXPECT_THROW(sql("UPDATE Lancamento SET CarteiraCobrancaID = 1, NossoNumero = '00000001' WHERE LancamentoID = 3"),
                 db::ErroBD);
    passo(seam);
    EXPECT_TRUE(seam.avisos().isEmpty());
}

TEST_F(Versao83Teste, NumerosRepetidosFicamEOUsuarioSabeQuais)
{
    // Titles 1 and 2 repeat '00000001' in portfolio 1, and title 3 is alone with '00000002'. The
    // notice has to name the first number only, and the count stays 0 because a unique index
    // cannot be built over the pair.
    sql("INSERT INTO Lancamento (LancamentoID, UnidadeOperacionalID, CentroCustoID, CarteiraCobrancaID, NossoNumero) "
        "VALUES (1, 7, 1, 1, '00000001'), (2, 7, 1, 1, '00000001'), (3, 7, 1, 1, '00000002')");
    ui::DialogosRoteiro seam([](const QString&) {});
    passo(seam);
    ASSERT_EQ(seam.avisos().size(), 1);
    EXPECT_TRUE(seam.avisos()[0].texto.contains(QStringLiteral("carteira 1, nosso número 00000001")))
        << seam.avisos()[0].texto.toStdString();
    EXPECT_FALSE(seam.avisos()[0].texto.contains(QStringLiteral("00000002")));
    EXPECT_EQ(numero(kContagemIndiceNossoNumero), 0);
}

TEST_F(Versao83Teste, BaixasIndexadasPorTituloEPorContaEDia)
{
    ui::DialogosRoteiro seam([](const QString&) {});
    passo(seam);
    passo(seam);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = "
                                    "'LancamentoBaixas' AND name LIKE 'IX_LancamentoBaixas_%'")),
              3);
    // Title first, then account and day: the order the settlement and balance sums filter by.
    const struct {
        const char* indice;
        const char* colunas;
    } casos[] = {
        {"IX_LancamentoBaixas_LancamentoID", "(\"LancamentoID\" ASC)"},
        {"IX_LancamentoBaixas_ContaCaixaID_DataBaixa", "(\"ContaCaixaID\" ASC, \"DataBaixa\" ASC)"},
        {"IX_LancamentoBaixas_ContaMovimentoID_DataBaixa", "(\"ContaMovimentoID\" ASC, \"DataBaixa\" ASC)"},
    };
    for (const auto& caso : casos) {
        db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"),
                                                {QLatin1String(caso.indice)});
        ASSERT_FALSE(rs.eof()) << caso.indice;
        // SQLite keeps the text of CREATE INDEX, so its ending gives the columns in their order,
        // whatever the statement starts with.
        EXPECT_TRUE(rs.campo(0).toString().endsWith(QLatin1String(caso.colunas)))
            << rs.campo(0).toString().toStdString();
    }
}

} // namespace
