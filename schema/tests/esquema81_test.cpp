// The database that the creation path builds, compared with the whole expected schema at
// version 81: every table and column, its type, key and NOT NULL, the foreign keys and the
// indexes of the stock balance.
// The database tests need the schema test helpers of the fixture.
#if __has_include("schema/fixture/esquema_teste.h")
#include "platform/db/conexao.h"
#include "schema/tests/esquema81.h"
#include "schema/fixture/esquema_teste.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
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

// A value of the column's kind, for the columns an insert must fill.
QVariant valorDoTipo(const EsquemaSqlite::Coluna& c)
{
    if (c.afinidade == QLatin1Char('T')) return QStringLiteral("X");
    if (c.afinidade == QLatin1Char('R')) return 0.0;
    return 900001;
}

class Esquema81Teste : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const QString modelo = schema::teste::modeloNaVersao(81);
        esquema_ = new EsquemaSqlite(modelo);
        // A copy to write on: rows that a rule refuses are tried there and rolled back.
        pasta_ = new QTemporaryDir;
        const QString copia = QDir(pasta_->path()).filePath(QStringLiteral("Telvarin.MDB"));
        QFile::copy(modelo, copia);
        db::ParametrosConexao p;
        p.tipoAcesso = QStringLiteral("ACCESS");
        p.arquivo = copia;
        conexao_ = db::Conexao::abrir(p).release();
    }
    static void TearDownTestSuite()
    {
        delete conexao_;
        delete esquema_;
        delete pasta_;
    }

    // The engine may keep a NOT NULL rule outside the column's declaration (a rule added to
    // a table that held rows), where the catalogue cannot show it: an insert of Null into
    // the column, every key and other required column filled, must then be refused for
    // that column.
    static bool recusaNulo(const schema::TabelaEsperada& t, const QString& coluna)
    {
        const QString tabela = QString::fromLatin1(t.nome);
        QStringList nomes;
        QVariantList valores;
        for (const EsquemaSqlite::Coluna& c : esquema_->colunas(tabela)) {
            bool exigida = c.chave || c.naoNulo;
            for (const schema::ColunaEsperada& e : t.colunas)
                exigida = exigida || (e.naoNulo && c.nome.compare(QLatin1String(e.nome), Qt::CaseInsensitive) == 0);
            const bool alvo = c.nome.compare(coluna, Qt::CaseInsensitive) == 0;
            if (!alvo && !exigida) continue;
            nomes << c.nome;
            valores << (alvo ? QVariant() : valorDoTipo(c));
        }
        QStringList marcas;
        for (int i = 0; i < nomes.size(); ++i) marcas << QStringLiteral("?");
        db::EscopoTransacao transacao(*conexao_);
        try {
            conexao_->executar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(tabela, nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                               valores);
        } catch (const db::ErroBD& e) {
            return e.tipo() == db::TipoErro::Integridade
                   && e.descricao().contains(tabela + QLatin1Char('.') + coluna, Qt::CaseInsensitive);
        }
        return false;
    }

    static EsquemaSqlite* esquema_;
    static QTemporaryDir* pasta_;
    static db::Conexao* conexao_;
};
EsquemaSqlite* Esquema81Teste::esquema_ = nullptr;
QTemporaryDir* Esquema81Teste::pasta_ = nullptr;
db::Conexao* Esquema81Teste::conexao_ = nullptr;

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
                faltas << QStringLiteral("%1.%2: tipo %3 em vez de %4").arg(tabela, nome, real->tipoDeclarado, QString::fromLatin1(c.tipo));
            if (c.chave != real->chave)
                faltas << QStringLiteral("%1.%2: %3 da chave").arg(tabela, nome, c.chave ? "fora" : "parte");
            if (c.naoNulo && !real->naoNulo && !recusaNulo(t, real->nome))
                faltas << QStringLiteral("%1.%2: aceita Null").arg(tabela, nome);
        }
    }
    EXPECT_TRUE(faltas.isEmpty()) << faltas.size() << " diferenças:\n"
                                  << faltas.join(QLatin1Char('\n')).toStdString();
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

TEST_F(Esquema81Teste, IndicesDoSaldoDeEstoque)
{
    QStringList faltas;
    for (const schema::IndiceEsperado& i : schema::indicesEsperados81()) {
        const QString nome = QString::fromLatin1(i.nome);
        QString real;
        for (const QString& n : esquema_->indices(QString::fromLatin1(i.tabela)))
            if (n.compare(nome, Qt::CaseInsensitive) == 0) real = n;
        if (real.isEmpty()) {
            faltas << QStringLiteral("%1 ausente em %2").arg(nome, QLatin1String(i.tabela));
            continue;
        }
        const QStringList esperadas = QString::fromLatin1(i.colunas).split(QLatin1Char(','));
        if (esquema_->colunasIndice(real).join(QLatin1Char(',')).compare(esperadas.join(QLatin1Char(',')), Qt::CaseInsensitive) != 0)
            faltas << QStringLiteral("%1: colunas %2").arg(nome, esquema_->colunasIndice(real).join(QLatin1Char(',')));
    }
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
}

// The tables a screen fills per workstation are keyed by the workstation and the row number.
TEST_F(Esquema81Teste, TabelasDeTrabalhoComChaveDaEstacao)
{
    for (const char* t : {"RelatorioExtrato", "RelatorioFinanceiro", "RelatorioRPS", "RelatorioMovimento",
                          "RelatorioPlanoConta", "RelatorioCobranca", "RelatorioOPS", "EtiquetaMalaPadrao",
                          "LivroRegProducao_Produto", "RelatorioComposicao"}) {
        const auto hd = esquema_->coluna(QString::fromLatin1(t), QStringLiteral("NumeroHD"));
        ASSERT_TRUE(hd.has_value()) << t;
        EXPECT_TRUE(hd->chave) << t;
    }
}

} // namespace

#endif
