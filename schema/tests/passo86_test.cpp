// Version 86: the counter sale's payment discount column and its configuration screen row, once.
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "schema/fixture/consulta_teste.h"
#include "schema/fixture/esquema_teste.h"
#include "schema/passos.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(Versao86, DescontoDoRecebimentoETelaDaConfiguracaoDoBalcao)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(schema::teste::abrirCopiaDoModelo(85, pasta.path()));
    schema::ContextoPasso contexto(*goConexao, gsTipoAcesso);
    schema::passoVersao(86)(contexto);
    goConexao->executar(QStringLiteral("UPDATE Transacao SET ValorDescontoRecebimento = 10"));
    EXPECT_EQ(schema::teste::numero(*goConexao, QStringLiteral("SELECT COUNT(*) FROM Tela WHERE TelaID = 205 AND "
                                                               "NomeForm = 'frmVendaConfig'")),
              1);
    // The production registers of version 85 took the numbers after the highest.
    EXPECT_EQ(schema::teste::numero(*goConexao, QStringLiteral("SELECT COUNT(*) FROM Tela WHERE NomeForm IN "
                                                               "('frmProducaoProcesso', 'frmProducaoEtapa', "
                                                               "'frmProducaoCusto') AND TelaID < 205")),
              3);
    gfRestaurarGlobais();
}

} // namespace
