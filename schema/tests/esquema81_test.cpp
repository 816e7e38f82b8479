// The database that the creation path builds, compared with the whole expected schema at
// version 81: every table and column, its type, key and NOT NULL, and the foreign keys.
// The database tests need the schema test helpers of the fixture.
#if __has_include("schema/fixture/esquema_teste.h")
#include "schema/esquema81.h"
#include "schema/fixture/esquema_teste.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using schema::teste::EsquemaSqlite;

// The SQLite affinity that holds a desktop type.
QChar afinidade(const QString& tipo)
{
    if (tipo == QLatin1String("LONG") || tipo == QLatin1String("YESNO") || tipo == QLatin1String("SMALLINT"))
        return QLatin1Char('I');
    if (tipo == QLatin1String("DOUBLE")) return QLatin1Char('R');
    if (tipo.isEmpty()) return QChar();
    return QLatin1Char('T'); // TEXT, MEMO, DATE, TIME
}

class Esquema81Teste : public ::testing::Test {
protected:
    static void SetUpTestSuite() { esquema_ = new EsquemaSqlite(schema::teste::modeloNaVersao(81)); }
    static void TearDownTestSuite() { delete esquema_; }
    static EsquemaSqlite* esquema_;
};
EsquemaSqlite* Esquema81Teste::esquema_ = nullptr;

// Every gap is listed at once, so one run shows them all.
TEST_F(Esquema81Teste, TabelasEColunas)
{
    QStringList faltas;
    for (const schema::TabelaEsperada& t : schema::esquema81()) {
        const QString tabela = QString::fromLatin1(t.nome);
        if (!esquema_->temTabela(tabela)) {
            faltas << QStringLiteral("tabela %1 ausente").arg(tabela);
            continue;
        }
        for (const schema::ColunaEsperada& c : t.colunas) {
            const QString nome = QString::fromLatin1(c.nome);
            const auto real = esquema_->coluna(tabela, nome);
            if (!real) {
                faltas << QStringLiteral("%1.%2 ausente").arg(tabela, nome);
                continue;
            }
            const QChar esperada = afinidade(QString::fromLatin1(c.tipo));
            if (!esperada.isNull() && real->afinidade != esperada)
                faltas << QStringLiteral("%1.%2: tipo %3 em vez de %4").arg(tabela, nome, real->tipoDeclarado,
                                                                          QString::fromLatin1(c.tipo));
            if (c.chave != real->chave)
                faltas << QStringLiteral("%1.%2: %3 da chave").arg(tabela, nome, c.chave ? "fora" : "parte");
            if (c.naoNulo && !real->naoNulo) faltas << QStringLiteral("%1.%2: aceita Null").arg(tabela, nome);
        }
    }
    EXPECT_TRUE(faltas.isEmpty()) << faltas.size() << " diferenças:\n" << faltas.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Esquema81Teste, ChavesEstrangeiras)
{
    QStringList faltas;
    for (const schema::ChaveEstrangeiraEsperada& f : schema::chavesEstrangeiras81()) {
        bool achou = false;
        for (const auto& real : esquema_->chavesEstrangeiras(QString::fromLatin1(f.tabela)))
            achou = achou
                || (real.coluna.compare(QLatin1String(f.coluna), Qt::CaseInsensitive) == 0
                    && real.tabelaReferida.compare(QLatin1String(f.tabelaReferida), Qt::CaseInsensitive) == 0);
        if (!achou)
            faltas << QStringLiteral("%1: %2.%3 -> %4").arg(f.nome, f.tabela, f.coluna, f.tabelaReferida);
    }
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
}

// The tables a screen fills per workstation are keyed by the workstation and the row number.
TEST_F(Esquema81Teste, TabelasDeTrabalhoComChaveDaEstacao)
{
    for (const char* t : {"RelatorioExtrato", "RelatorioFinanceiro", "RelatorioRPS", "RelatorioMovimento",
                          "RelatorioPlanoConta", "RelatorioCobranca", "RelatorioOPS", "EtiquetaMalaPadrao",
                          "LivroRegProducao_Produto"}) {
        const auto hd = esquema_->coluna(QString::fromLatin1(t), QStringLiteral("NumeroHD"));
        ASSERT_TRUE(hd.has_value()) << t;
        EXPECT_TRUE(hd->chave) << t;
    }
}

} // namespace

#endif
