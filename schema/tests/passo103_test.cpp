// The step of the lookup indexes: each index once, on the columns the lookups search by, and a
// second run (an upgrade resumed) changes nothing.
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/ui/dialogos_roteiro.h"
#include "schema/fixture/consulta_teste.h"
#include "schema/fixture/esquema_teste.h"
#include "schema/passos.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int kVersaoPasso103 = 103;

class VersaoIndicesConsulta : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta_.isValid());
        ASSERT_TRUE(schema::teste::abrirCopiaDoModelo(kVersaoPasso103 - 1, pasta_.path()));
    }
    void TearDown() override { gfRestaurarGlobais(); }
    void passo()
    {
        ui::DialogosRoteiro seam([](const QString&) {});
        ui::SeamInstalado instalado(seam);
        schema::ContextoPasso contexto(*goConexao, gsTipoAcesso);
        schema::passoVersao(kVersaoPasso103)(contexto);
    }

    QTemporaryDir pasta_;
};

TEST_F(VersaoIndicesConsulta, CadaIndiceUmaVezNasColunasDaBusca)
{
    const struct {
        const char* indice;
        const char* tabela;
        const char* colunas;
    } casos[] = {
        {"IX_NotaFiscal_TransacaoID", "NotaFiscal", "TransacaoID"},
        {"IX_TransacaoProduto_ProdutoID_TransacaoID", "TransacaoProduto", "ProdutoID, TransacaoID"},
        {"IX_ProducaoProduto_ProdutoID_ProducaoID", "ProducaoProduto", "ProdutoID, ProducaoID"},
        {"IX_ProducaoProdutoProduzido_ProdutoID_ProducaoID", "ProducaoProdutoProduzido", "ProdutoID, ProducaoID"},
        {"IX_Transacao_TipoTransacaoID_Data", "Transacao", "TipoTransacaoID, Data"},
        {"IX_Lancamento_SituacaoID_DataVencimento", "Lancamento", "SituacaoID, DataVencimento"},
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
