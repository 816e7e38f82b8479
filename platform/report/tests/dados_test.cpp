#include "apoio.h"
#include "banco_memoria.h"
#include "platform/report/dados.h"
#include "platform/report/erro.h"
#include "platform/report/relatorio.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

class DadosTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { teste::garantirAplicacao(); }
    void SetUp() override
    {
        banco.executar(QStringLiteral("CREATE TABLE RelatorioPlanoConta (RelatorioPlanoContaID INTEGER PRIMARY KEY, "
                                      "NomeGrupo TEXT, NomeSubGrupo TEXT, NomePlano TEXT, NumeroHD TEXT)"));
        const struct {
            int id;
            const char* grupo;
            const char* hd;
        } linhas[] = {
            {3, "3 - Despesas", "HD-A"},
            {1, "1 - Receitas", "HD-A"},
            {2, "9 - Outra estação", "HD-B"},
            {7, "2 - D'Ávila", "HD-A"},
        };
        for (const auto& l : linhas)
            banco.executar(QStringLiteral("INSERT INTO RelatorioPlanoConta (RelatorioPlanoContaID, NomeGrupo, NumeroHD) "
                                          "VALUES (?, ?, ?)"),
                           {l.id, QString::fromUtf8(l.grupo), QString::fromLatin1(l.hd)});
    }
    teste::BancoMemoria banco;
};

TEST_F(DadosTest, LinhasDaEstacaoNaOrdemDaChaveComParametro)
{
    const Dados d = Dados::daTabelaTrabalho(banco, QStringLiteral("RelatorioPlanoConta"), QStringLiteral("HD-A"),
                                            {QStringLiteral("RelatorioPlanoContaID")});
    EXPECT_EQ(banco.ultimosParametros, QVariantList({QStringLiteral("HD-A")}));
    EXPECT_FALSE(banco.ultimoSql.contains(QLatin1String("HD-A")));
    ASSERT_EQ(d.quantidadeLinhas(), 3);
    EXPECT_EQ(d.valor(0, QStringLiteral("nomegrupo")).toString(), QStringLiteral("1 - Receitas"));
    EXPECT_EQ(d.valor(1, QStringLiteral("NomeGrupo")).toString(), QStringLiteral("3 - Despesas"));
    EXPECT_EQ(d.valor(2, QStringLiteral("NomeGrupo")).toString(), QStringLiteral("2 - D'Ávila"));
    EXPECT_TRUE(d.valor(0, QStringLiteral("NomePlano")).isNull());
    EXPECT_THROW(d.valor(0, QStringLiteral("Inexistente")), ErroRelatorio);

    // A report lays out from the rows after the cursor is gone.
    Relatorio r;
    r.detalhe().altura = 250;
    r.detalhe().campo(QStringLiteral("txtGrupo"), {0, 0, 5000, 250}, QStringLiteral("NomeGrupo"));
    EXPECT_EQ(r.gerar(d).textos(), QStringList({QStringLiteral("1 - Receitas"), QStringLiteral("3 - Despesas"),
                                                QStringLiteral("2 - D'Ávila")}));
}

TEST_F(DadosTest, NomesQueNaoSaoIdentificadoresSaoRecusados)
{
    const QString ruins[] = {QStringLiteral("RelatorioPlanoConta; DROP TABLE x"), QStringLiteral("a b"),
                             QStringLiteral(""), QStringLiteral("1tabela")};
    for (const QString& nome : ruins) {
        EXPECT_THROW(Dados::daTabelaTrabalho(banco, nome, QStringLiteral("HD-A"), {}), ErroRelatorio) << nome.toStdString();
        EXPECT_THROW(Dados::daTabelaTrabalho(banco, QStringLiteral("RelatorioPlanoConta"), QStringLiteral("HD-A"), {nome}),
                     ErroRelatorio)
            << nome.toStdString();
    }
}

TEST_F(DadosTest, RecordsetELinhasEmMemoria)
{
    db::Recordset rs = banco.consultar(QStringLiteral("SELECT NomeGrupo, NumeroHD FROM RelatorioPlanoConta "
                                                      "ORDER BY RelatorioPlanoContaID DESC"));
    const Dados d = Dados::doRecordset(rs);
    EXPECT_TRUE(rs.eof()); // closed
    EXPECT_EQ(d.colunas(), QStringList({QStringLiteral("NomeGrupo"), QStringLiteral("NumeroHD")}));
    EXPECT_EQ(d.quantidadeLinhas(), 4);
    EXPECT_EQ(d.valor(0, 1).toString(), QStringLiteral("HD-A"));

    Dados m({QStringLiteral("A"), QStringLiteral("B")});
    m.acrescentar({1, QStringLiteral("x")});
    EXPECT_THROW(m.acrescentar({1}), ErroRelatorio);
    EXPECT_EQ(m.quantidadeLinhas(), 1);
    EXPECT_TRUE(m.valor(5, 0).isNull());
}

} // namespace
