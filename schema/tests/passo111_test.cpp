// The generated mark of a sale under a hand-typed number: an upgraded database gets the column,
// its rows read as not generated, and a second run (an upgrade resumed) changes nothing.
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/ui/dialogos_roteiro.h"
#include "schema/fixture/consulta_teste.h"
#include "schema/fixture/esquema_teste.h"
#include "schema/fixture/exemplos_teste.h"
#include "schema/passos.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int kVersaoDoPasso111 = 111;

TEST(MarcaDaNotaManual, ColunaNaTransacaoSemMarcarNada)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    ASSERT_TRUE(schema::teste::abrirCopiaDoModelo(kVersaoDoPasso111 - 1, pasta.path()));
    schema::teste::inserirTransacao(*goConexao, {.id = 1, .unidade = 7});
    goConexao->executar(
        QStringLiteral("UPDATE Transacao SET NotaFiscalManual = 1, NumeroNotaManual = '000777' WHERE TransacaoID = 1"));
    {
        ui::DialogosRoteiro seam([](const QString& texto) { ADD_FAILURE() << texto.toStdString(); });
        ui::SeamInstalado instalado(seam);
        schema::ContextoPasso contexto(*goConexao, gsTipoAcesso);
        schema::passoVersao(kVersaoDoPasso111)(contexto);
        schema::passoVersao(kVersaoDoPasso111)(contexto);
    }
    EXPECT_EQ(schema::teste::numero(*goConexao, QStringLiteral("SELECT COUNT(*) FROM Transacao WHERE "
                                                               "COALESCE(NFEGerado, 0) = 0")),
              1);
    goConexao->executar(QStringLiteral("UPDATE Transacao SET NFEGerado = 1 WHERE TransacaoID = 1"));
    EXPECT_EQ(schema::teste::numero(*goConexao, QStringLiteral("SELECT COUNT(*) FROM Transacao WHERE NFEGerado = 1")),
              1);
    gfRestaurarGlobais();
}

} // namespace
