// The closed-month rule and the row writers' guard on a real SQLite file: which dates a closing
// closes, the refusal a writer leaves to the frame of its save, and the log line when the guard
// runs with no write transaction open.
#include "common/globais.h"
#include "common/gravacao.h"
#include "common/mes_fechado.h"
#include "platform/db/conexao.h"
#include "platform/ui/diario_programa.h"
#include "schema/fixture/consulta_teste.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

constexpr long kUnidade = 7;

class MesFechadoRegra : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta_.isValid());
        gfRestaurarGlobais();
        db::ParametrosConexao p;
        p.tipoAcesso = QStringLiteral("ACCESS");
        p.arquivo = pasta_.filePath(QStringLiteral("Telvarin.MDB"));
        p.criarSeAusente = true;
        goConexao = db::Conexao::abrir(p);
        goConexao->executar(QStringLiteral("CREATE TABLE ConfiguracaoUnidadeOperacional (UnidadeOperacionalID LONG "
                                           "PRIMARY KEY, UltimoMesFechado DATE)"));
        goConexao->executar(QStringLiteral("CREATE TABLE Cidade (CidadeID LONG PRIMARY KEY, Nome TEXT(50))"));
    }
    void TearDown() override { gfRestaurarGlobais(); }

    static void fechado(const QVariant& mes)
    {
        goConexao->executar(QStringLiteral("DELETE FROM ConfiguracaoUnidadeOperacional"));
        goConexao->executar(QStringLiteral("INSERT INTO ConfiguracaoUnidadeOperacional (UnidadeOperacionalID, "
                                           "UltimoMesFechado) VALUES (?, ?)"),
                            {qlonglong(kUnidade), mes});
    }
    // A row writer as the int-answering ones are: the guard, then the statement.
    static int gravarCidade(const QDate& data)
    {
        if (!comum::exigirMesAberto(data, QStringLiteral("txtData"), kUnidade)) return 100;
        goConexao->executar(QStringLiteral("INSERT INTO Cidade (CidadeID, Nome) VALUES (1, 'Goiânia')"));
        return 0;
    }
    static long cidades() { return schema::teste::numero(*goConexao, QStringLiteral("SELECT COUNT(*) FROM Cidade")); }
    static qsizetype invariantes()
    {
        qsizetype n = 0;
        for (const QString& l : ui::linhasDoDiario())
            if (l.contains(QStringLiteral("Invariante violada"))) ++n;
        return n;
    }

    QTemporaryDir pasta_;
};

TEST_F(MesFechadoRegra, OFechamentoFechaSeuMesEOsAnteriores)
{
    const struct {
        const char* nome;
        QVariant fechamento;
        QDate data;
        bool fechada;
    } casos[] = {
        {"último dia do mês fechado", QDate(2024, 3, 1), QDate(2024, 3, 31), true},
        {"primeiro dia do mês seguinte", QDate(2024, 3, 1), QDate(2024, 4, 1), false},
        {"mês anterior", QDate(2024, 3, 1), QDate(2023, 12, 20), true},
        {"fechamento gravado no meio do mês", QDate(2024, 3, 15), QDate(2024, 3, 2), true},
        {"fechamento vazio", QVariant(), QDate(2024, 3, 2), false},
        {"data inválida", QDate(2024, 3, 1), QDate(), false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        fechado(c.fechamento);
        EXPECT_EQ(comum::dataEmMesFechado(c.data, kUnidade), c.fechada);
    }
    goConexao->executar(QStringLiteral("DELETE FROM ConfiguracaoUnidadeOperacional"));
    EXPECT_FALSE(comum::dataEmMesFechado(QDate(1990, 1, 1), kUnidade)); // a unit with no row
}

TEST_F(MesFechadoRegra, AGravacaoRespondeARecusaDoEscritorNomeandoOMes)
{
    fechado(QDate(2024, 3, 1));
    const comum::Resultado r =
        comum::gravarEmTransacao([] { return comum::resultadoSql(gravarCidade(QDate(2024, 3, 15))); });
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("O mês de Março de 2024 está fechado: nada datado nele pode ser gravado, "
                                         "alterado ou excluído."));
    EXPECT_EQ(r.caixa, comum::Caixa::Erro);
    EXPECT_EQ(r.campo, QStringLiteral("txtData"));
    EXPECT_EQ(cidades(), 0);

    // A save that says why it failed keeps its own words.
    const comum::Resultado propria = comum::gravarEmTransacao([] {
        (void)gravarCidade(QDate(2024, 3, 15));
        return comum::Resultado::falha(QStringLiteral("Cidade de São Paulo já cadastrada."));
    });
    EXPECT_EQ(propria.mensagem, QStringLiteral("Cidade de São Paulo já cadastrada."));

    // The next save knows nothing of the refusal before it.
    EXPECT_TRUE(comum::gravarEmTransacao([] { return comum::resultadoSql(gravarCidade(QDate(2024, 4, 1))); }));
    EXPECT_EQ(cidades(), 1);
    EXPECT_FALSE(comum::gravarEmTransacao([] {
                     return comum::Resultado::falha(comum::kErroGravacao);
                 }).mensagem.contains(QStringLiteral("fechado")));
}

TEST_F(MesFechadoRegra, GuardaForaDeUmaTransacaoDeGravacaoFicaNoDiarioEContinua)
{
    fechado(QDate(2024, 3, 1));
    const qsizetype antes = invariantes();
    EXPECT_TRUE(comum::gravarEmTransacao([] { return comum::resultadoSql(gravarCidade(QDate(2024, 4, 2))); }));
    EXPECT_EQ(invariantes(), antes);

    // Outside any transaction the rule still answers, and the log says where it was asked.
    goConexao->executar(QStringLiteral("DELETE FROM Cidade"));
    EXPECT_EQ(gravarCidade(QDate(2024, 4, 2)), 0);
    EXPECT_EQ(gravarCidade(QDate(2024, 3, 2)), 100);
    EXPECT_EQ(invariantes(), antes + 2);
    EXPECT_EQ(cidades(), 1);
}

} // namespace
