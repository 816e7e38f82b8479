// Version 84: the production book and the monthly ICMS assessment have screen rows, once.
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "schema/fixture/consulta_teste.h"
#include "schema/fixture/esquema_teste.h"
#include "schema/passos.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Applies step 84 twice to a copy of the version-83 model and counts the Tela rows 200 and 201 by
// id and form name together, so a missing row or one under another id gives 0 and fails.
TEST(Versao84, TelasDoLivroDeProducaoEDaApuracaoDeICMS)
{
    // Declared first and so destroyed last, after contexto and after the globals are restored
    // below.
    QTemporaryDir pasta;
    ASSERT_TRUE(schema::teste::abrirCopiaDoModelo(83, pasta.path()));
    schema::ContextoPasso contexto(*goConexao, gsTipoAcesso);
    schema::passoVersao(84)(contexto);
    schema::passoVersao(84)(contexto); // a second run adds nothing
    EXPECT_EQ(schema::teste::numero(*goConexao, QStringLiteral("SELECT COUNT(*) FROM Tela WHERE TelaID = 200 AND "
                                                               "NomeForm = 'frmRegistroProducao'")),
              1);
    EXPECT_EQ(schema::teste::numero(*goConexao,
                                    QStringLiteral(
                                        "SELECT COUNT(*) FROM Tela WHERE TelaID = 201 AND NomeForm = 'frmApICMS'")),
              1);
    gfRestaurarGlobais();
}

} // namespace
