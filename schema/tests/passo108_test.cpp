// The step of the correction letters' sequence index: one letter per sequence of an NF-e, the
// sequence free across NF-e, a second run (an upgrade resumed) changes nothing, and a database
// already holding a repeated pair is upgraded without the index instead of stopping.
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/erro.h"
#include "platform/ui/dialogos_roteiro.h"
#include "schema/fixture/consulta_teste.h"
#include "schema/fixture/esquema_teste.h"
#include "schema/passos.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int kVersaoPasso108 = 108;

class VersaoSequenciaCCe : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta_.isValid());
        ASSERT_TRUE(schema::teste::abrirCopiaDoModelo(kVersaoPasso108 - 1, pasta_.path()));
        for (int nota : {10, 11})
            goConexao->executar(QStringLiteral("INSERT INTO NotaFiscal (NotaFiscalID, NumeroNota, "
                                               "UnidadeOperacionalID) VALUES (?, ?, 1)"),
                                {nota, QStringLiteral("%1").arg(nota + 500, 6, 10, QLatin1Char('0'))});
    }
    void TearDown() override { gfRestaurarGlobais(); }
    void passo()
    {
        ui::DialogosRoteiro seam([](const QString&) {});
        ui::SeamInstalado instalado(seam);
        schema::ContextoPasso contexto(*goConexao, gsTipoAcesso);
        schema::passoVersao(kVersaoPasso108)(contexto);
    }
    void carta(long id, long notaFiscal, int sequencia)
    {
        goConexao->executar(
            QStringLiteral("INSERT INTO NotaFiscalCCe (NotaFiscalCCeID, NotaFiscalID, Sequencia) VALUES (?, ?, ?)"),
            {qlonglong(id), qlonglong(notaFiscal), sequencia});
    }
    long indices()
    {
        return schema::teste::numero(*goConexao, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = "
                                                                "'index' AND name = "
                                                                "'IX_NotaFiscalCCe_NotaFiscalID_Sequencia'"));
    }

    QTemporaryDir pasta_;
};

TEST_F(VersaoSequenciaCCe, UmaCartaPorSequenciaDaNFe)
{
    carta(1, 10, 1);
    carta(2, 10, 2);
    passo();
    passo();
    EXPECT_EQ(indices(), 1);
    EXPECT_THROW(carta(3, 10, 2), db::ErroBD);
    carta(4, 11, 2); // another NF-e's letter 2
    EXPECT_EQ(schema::teste::numero(*goConexao, QStringLiteral("SELECT COUNT(*) FROM NotaFiscalCCe")), 3);
}

TEST_F(VersaoSequenciaCCe, SequenciaJaRepetidaFicaEOPassoTermina)
{
    carta(1, 10, 1);
    carta(2, 10, 1);
    EXPECT_NO_THROW(passo());
    EXPECT_EQ(indices(), 0);
    EXPECT_EQ(schema::teste::numero(*goConexao, QStringLiteral("SELECT COUNT(*) FROM NotaFiscalCCe")), 2);
}

} // namespace
