// Every statement the suite's test programs ran reaches the rows of a working table through an
// index: each program records what it ran (platform/casos/comandos_gravados.h) and this one,
// run after them all, reads SQLite's plan of each on a new database at the program's version,
// without statistics as in the field (nothing runs ANALYZE). A statement that reads a whole
// working table costs the whole history on a firm's database however few rows it returns, and
// once per row when a report or a run sends it for each of its rows.
#include "common/versao.h"
#include "platform/casos/comandos_gravados.h"
#include "schema/fixture/esquema_teste.h"
#include "schema/fixture/plano_teste.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Titles, settlements, transactions and their lines, invoices, stock adjustments, drafts.
const QStringList kTabelasDeTrabalho{"Lancamento",
                                     "LancamentoBaixas",
                                     "Transacao",
                                     "TransacaoProduto",
                                     "TransacaoServico",
                                     "NotaFiscal",
                                     "AcertoEstoque",
                                     "PreviaTransacao",
                                     "PreviaTransacaoProduto",
                                     "PreviaTransacaoServico",
                                     "PreviaTransacaoParcela"};

// Statements reviewed that read a whole working table by design, each by a part of its text.
struct Excecao {
    const char* trecho;
    const char* motivo;
};
const Excecao kExcecoes[] = {
    {"\x01", "nenhuma"},
};

bool excecao(const QString& sql)
{
    for (const Excecao& e : kExcecoes)
        if (sql.contains(QString::fromUtf8(e.trecho), Qt::CaseInsensitive)) return true;
    return false;
}

// A statement sent once per row carries the row's values as bound parameters in its condition;
// one without (a count, a whole-table read a run does once) costs the history once, not per row.
bool porLinha(const QString& sql)
{
    const QString inicio = sql.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
    bool verbo = false;
    for (const char* v : {"SELECT", "WITH", "UPDATE", "DELETE", "INSERT", "REPLACE"})
        verbo = verbo || inicio == QLatin1String(v);
    static const QRegularExpression condicao(QStringLiteral("\\b(WHERE|ON)\\b.*\\?"),
                                             QRegularExpression::CaseInsensitiveOption
                                                 | QRegularExpression::DotMatchesEverythingOption);
    return verbo && condicao.match(sql).hasMatch();
}

TEST(PlanosDaSuite, NenhumaLeituraCompletaDeTabelaDeTrabalho)
{
    const char* pasta = std::getenv(casos::kVariavelComandosGravados);
    if (!pasta || !*pasta) GTEST_SKIP() << "sem a pasta dos comandos gravados (rode pelo ctest)";
    const std::vector<std::string> gravados = casos::lerComandosGravados(pasta);
    if (gravados.empty()) GTEST_SKIP() << "nenhum programa de teste gravou comandos em " << pasta;

    schema::teste::LeitorDePlanos leitor(schema::teste::modeloNaVersao(kVersaoProgramaBD));
    QStringList achados;
    int julgados = 0;
    for (const std::string& g : gravados) {
        const QString sql = QString::fromStdString(g);
        if (!porLinha(sql)) continue;
        const QStringList plano = leitor.plano(sql);
        // Tables a test made for itself, temporary tables, another database's file.
        if (plano.value(0).startsWith(QLatin1String("ERRO"))) continue;
        ++julgados;
        QStringList passos = schema::teste::passosDeLeituraCompleta(sql, plano, kTabelasDeTrabalho);
        if (!passos.isEmpty() && !excecao(sql))
            achados << passos.join(QStringLiteral("; ")) + QStringLiteral("  <-  ") + sql.simplified();
    }
    EXPECT_GT(julgados, 0);
    achados.sort();
    EXPECT_TRUE(achados.isEmpty()) << achados.size() << " comandos leem uma tabela de trabalho inteira:\n"
                                   << achados.join(QLatin1Char('\n')).toStdString();
}

} // namespace
