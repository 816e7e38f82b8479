// The work tables with a running number are keyed by the workstation and that number: on a new
// database and on one upgraded from the version before, where the step drops the rows of
// earlier runs, and a second run (an upgrade resumed) changes nothing.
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

constexpr int kVersaoPasso116 = 116;

const char* const kTabelasNumeradas[] = {"RelatorioAlocacao",         "RelatorioTransacao",
                                         "RelatorioTransacaoServico", "RelatorioGeralPedido",
                                         "RelatorioClienteSintetico", "RelatorioClienteAnalitico"};

// The key's columns in key order, "" for a table without one.
QString chave(const QString& tabela)
{
    const QString sql = QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk");
    db::Recordset rs = goConexao->consultar(sql, {tabela});
    QStringList colunas;
    for (; !rs.eof(); rs.moveNext()) colunas << rs.campo(0).toString();
    return colunas.join(QStringLiteral(", "));
}

void linha(const QString& tabela, const QVariant& estacao, const QVariant& numero)
{
    goConexao->executar(QStringLiteral("INSERT INTO %1 (NumeroHD, %1ID) VALUES (?, ?)").arg(tabela), {estacao, numero});
}

long linhas(const QString& tabela)
{
    return schema::teste::numero(*goConexao, QStringLiteral("SELECT COUNT(*) FROM ") + tabela);
}

class ChaveDasTabelasNumeradas : public ::testing::Test {
protected:
    void TearDown() override { gfRestaurarGlobais(); }
    void abrir(int versao)
    {
        ASSERT_TRUE(pasta_.isValid());
        ASSERT_TRUE(schema::teste::abrirCopiaDoModelo(versao, pasta_.path()));
    }
    static void passo()
    {
        ui::DialogosRoteiro seam([](const QString& texto) { ADD_FAILURE() << texto.toStdString(); });
        ui::SeamInstalado instalado(seam);
        schema::ContextoPasso contexto(*goConexao, gsTipoAcesso);
        schema::passoVersao(kVersaoPasso116)(contexto);
    }
    // Each workstation numbers from 1; one workstation cannot write a number twice.
    static void numeracaoPorEstacao(const QString& tabela)
    {
        linha(tabela, QStringLiteral("HD-A"), 1);
        linha(tabela, QStringLiteral("HD-B"), 1);
        EXPECT_THROW(linha(tabela, QStringLiteral("HD-A"), 1), db::ErroBD) << tabela.toStdString();
        EXPECT_THROW(linha(tabela, QVariant(), 2), db::ErroBD) << tabela.toStdString();
        EXPECT_THROW(linha(tabela, QStringLiteral("HD-A"), QVariant()), db::ErroBD) << tabela.toStdString();
        EXPECT_EQ(linhas(tabela), 2) << tabela.toStdString();
    }

    QTemporaryDir pasta_;
};

TEST_F(ChaveDasTabelasNumeradas, NaBaseNova)
{
    abrir(schema::kVersaoPrograma);
    for (const char* t : kTabelasNumeradas) {
        const QString tabela = QString::fromLatin1(t);
        EXPECT_EQ(chave(tabela), QStringLiteral("NumeroHD, %1ID").arg(tabela));
        numeracaoPorEstacao(tabela);
    }
}

TEST_F(ChaveDasTabelasNumeradas, NaBaseAtualizadaSemAsLinhasAntigas)
{
    abrir(kVersaoPasso116 - 1);
    for (const char* t : kTabelasNumeradas) {
        const QString tabela = QString::fromLatin1(t);
        EXPECT_EQ(chave(tabela), QString());
        // Rows of earlier runs, one from before the running number, one twice.
        linha(tabela, QStringLiteral("HD-A"), 1);
        linha(tabela, QStringLiteral("HD-A"), 1);
        linha(tabela, QStringLiteral("HD-A"), QVariant());
    }
    passo();
    passo();
    for (const char* t : kTabelasNumeradas) {
        const QString tabela = QString::fromLatin1(t);
        EXPECT_EQ(chave(tabela), QStringLiteral("NumeroHD, %1ID").arg(tabela));
        EXPECT_EQ(linhas(tabela), 0) << t;
        numeracaoPorEstacao(tabela);
    }
}

} // namespace
