// The step of the month closing's indexes: each index once, on the columns the closing searches
// by, and a second run (an upgrade resumed) changes nothing.
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/ui/dialogos_roteiro.h"
#include "schema/fixture/consulta_teste.h"
#include "schema/fixture/esquema_teste.h"
#include "schema/passos.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int kVersaoDoPasso107 = 107;

class VersaoIndicesFechamento : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta_.isValid());
        ASSERT_TRUE(schema::teste::abrirCopiaDoModelo(kVersaoDoPasso107 - 1, pasta_.path()));
    }
    void TearDown() override { gfRestaurarGlobais(); }
    void passo()
    {
        ui::DialogosRoteiro seam([](const QString&) {});
        ui::SeamInstalado instalado(seam);
        schema::ContextoPasso contexto(*goConexao, gsTipoAcesso);
        schema::passoVersao(kVersaoDoPasso107)(contexto);
    }

    QTemporaryDir pasta_;
};

TEST_F(VersaoIndicesFechamento, CadaIndiceUmaVezNasColunasDaBusca)
{
    const struct {
        const char* indice;
        const char* tabela;
        const char* colunas;
    } casos[] = {
        {"IX_LancamentoBaixas_DataBaixa", "LancamentoBaixas", "DataBaixa"},
        {"IX_Lancamento_PlanoContaID_DataBaixa", "Lancamento", "PlanoContaID, DataBaixa"},
        {"IX_SaldoPlanoConta_PlanoContaID_MesFechamento", "SaldoPlanoConta", "PlanoContaID, MesFechamento"},
        {"IX_SaldoContaCaixa_ContaCaixaID_MesFechamento", "SaldoContaCaixa", "ContaCaixaID, MesFechamento"},
        {"IX_SaldoContaMovimento_ContaMovimentoID_MesFechamento", "SaldoContaMovimento",
         "ContaMovimentoID, MesFechamento"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(schema::teste::numero(*goConexao, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = "
                                                                   "'index' AND name = '%1'")
                                                        .arg(QLatin1String(c.indice))),
                  0)
            << c.indice;
    passo();
    passo();
    for (const auto& c : casos) {
        // The engine writes the index with quoted names and the order of each column.
        QString sql =
            schema::teste::texto(*goConexao,
                                 QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = '%1'")
                                     .arg(QLatin1String(c.indice)));
        sql.remove(QLatin1Char('"')).remove(QStringLiteral(" ASC"));
        EXPECT_TRUE(sql.endsWith(QStringLiteral("ON %1 (%2)").arg(QLatin1String(c.tabela), QLatin1String(c.colunas))))
            << sql.toStdString();
    }
}

} // namespace
