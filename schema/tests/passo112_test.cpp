// The work tables with a running number are keyed by the workstation and that number: on a new
// database and on one upgraded from the version before, where the step drops the rows of
// earlier runs, and a second run (an upgrade resumed) changes nothing. The employment record
// holds the salary, on a new database and on an upgraded one, whose employees keep their rows.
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

constexpr int kVersaoPasso112 = 112;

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

class BaseDoPasso112 : public ::testing::Test {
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
        schema::passoVersao(kVersaoPasso112)(contexto);
    }

    QTemporaryDir pasta_;
};

class ChaveDasTabelasNumeradas : public BaseDoPasso112 {
protected:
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
    abrir(kVersaoPasso112 - 1);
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

// The declared type of a column of PessoaFuncionario, "" when the table lacks it.
QString tipoNoFuncionario(const char* coluna)
{
    const QString sql = QStringLiteral("SELECT type FROM pragma_table_info('PessoaFuncionario') WHERE name = ?");
    return schema::teste::texto(*goConexao, sql, {QString::fromLatin1(coluna)});
}

// The employee the new database is made with.
constexpr long kFuncionarioInicial = 2;

QString salarioDoFuncionario(long id)
{
    return schema::teste::texto(*goConexao, QStringLiteral("SELECT Salario FROM PessoaFuncionario WHERE PessoaID = ?"),
                                {qlonglong(id)});
}

void gravarSalario(long id, double salario)
{
    goConexao->executar(QStringLiteral("UPDATE PessoaFuncionario SET Salario = ? WHERE PessoaID = ?"),
                        {salario, qlonglong(id)});
}

using SalarioDoFuncionario = BaseDoPasso112;

TEST_F(SalarioDoFuncionario, ColunaNaBaseNova)
{
    abrir(schema::kVersaoPrograma);
    // A number like the commission beside it.
    EXPECT_EQ(tipoNoFuncionario("Salario"), tipoNoFuncionario("PercentualComissao"));
    EXPECT_EQ(salarioDoFuncionario(kFuncionarioInicial), QString());
    gravarSalario(kFuncionarioInicial, 2345.67);
    EXPECT_EQ(salarioDoFuncionario(kFuncionarioInicial), QStringLiteral("2345.67"));
}

TEST_F(SalarioDoFuncionario, ColunaNaBaseAtualizadaComOsFuncionariosDeAntes)
{
    abrir(kVersaoPasso112 - 1);
    ASSERT_EQ(tipoNoFuncionario("Salario"), QString());
    goConexao->executar(QStringLiteral("UPDATE PessoaFuncionario SET PercentualComissao = 12.5 WHERE PessoaID = ?"),
                        {qlonglong(kFuncionarioInicial)});
    passo();
    passo();
    EXPECT_EQ(tipoNoFuncionario("Salario"), tipoNoFuncionario("PercentualComissao"));
    EXPECT_EQ(schema::teste::texto(*goConexao,
                                   QStringLiteral(
                                       "SELECT PercentualComissao FROM PessoaFuncionario WHERE PessoaID = ?"),
                                   {qlonglong(kFuncionarioInicial)}),
              QStringLiteral("12.5"));
    EXPECT_EQ(salarioDoFuncionario(kFuncionarioInicial), QString());
    gravarSalario(kFuncionarioInicial, 2345.67);
    EXPECT_EQ(salarioDoFuncionario(kFuncionarioInicial), QStringLiteral("2345.67"));
}

} // namespace
