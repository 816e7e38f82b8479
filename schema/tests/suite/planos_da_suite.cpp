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

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <cstdio>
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
    // The titles' and settlements' listings with no period and no other filter: the user cleared
    // the month they open on and asked for the whole history, once.
    {"l.SensoLancamentoID = ? ORDER BY", "a listagem que o usuário alargou a toda a história"},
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

// The statements found before the check stood, to be indexed or reviewed one by one: a whole
// read of one of them does not fail, a new one does. Rewritten from the findings of a whole
// ctest run with TELVARIN_PLANOS_ATUALIZAR=1.
QStringList pendentes()
{
    QFile f(QStringLiteral(TV_PLANOS_PENDENTES));
    QStringList l;
    if (f.open(QIODevice::ReadOnly | QIODevice::Text))
        for (const QString& linha : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
            if (!linha.isEmpty() && !linha.startsWith(QLatin1Char('#'))) l << linha;
    return l;
}

void atualizarPendentes(const QStringList& comandos)
{
    QFile f(QStringLiteral(TV_PLANOS_PENDENTES));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate));
    f.write("# Statements of the suite that read a whole working table (tv_planos_da_suite), one a line:\n"
            "# to be indexed or reviewed. Rewritten after a whole ctest run with TELVARIN_PLANOS_ATUALIZAR=1.\n");
    for (const QString& c : comandos) f.write(c.toUtf8() + '\n');
}

TEST(PlanosDaSuite, NenhumaLeituraCompletaDeTabelaDeTrabalho)
{
    const char* pasta = std::getenv(casos::kVariavelComandosGravados);
    if (!pasta || !*pasta) GTEST_SKIP() << "sem a pasta dos comandos gravados (rode pelo ctest)";
    const std::vector<std::string> gravados = casos::lerComandosGravados(pasta);
    if (gravados.empty()) GTEST_SKIP() << "nenhum programa de teste gravou comandos em " << pasta;

    schema::teste::LeitorDePlanos leitor(schema::teste::modeloNaVersao(kVersaoProgramaBD));
    const QStringList jaConhecidos = pendentes();
    QStringList achados, comandosAchados;
    int julgados = 0, conhecidos = 0;
    for (const std::string& g : gravados) {
        const QString sql = QString::fromStdString(g);
        if (!porLinha(sql)) continue;
        const QStringList plano = leitor.plano(sql);
        // Tables a test made for itself, temporary tables, another database's file.
        if (plano.value(0).startsWith(QLatin1String("ERRO"))) continue;
        ++julgados;
        const QStringList passos = schema::teste::passosDeLeituraCompleta(sql, plano, kTabelasDeTrabalho);
        if (passos.isEmpty() || excecao(sql)) continue;
        const QString texto = sql.simplified();
        comandosAchados << texto;
        if (jaConhecidos.contains(texto)) {
            ++conhecidos;
            continue;
        }
        achados << passos.join(QStringLiteral("; ")) + QStringLiteral("  <-  ") + texto;
    }
    EXPECT_GT(julgados, 0);
    if (qEnvironmentVariableIntValue("TELVARIN_PLANOS_ATUALIZAR") == 1) {
        comandosAchados.sort();
        atualizarPendentes(comandosAchados);
        return;
    }
    std::printf("%d comandos julgados; %d ainda leem uma tabela de trabalho inteira (planos_pendentes.txt)\n", julgados,
                conhecidos);
    achados.sort();
    EXPECT_TRUE(achados.isEmpty()) << achados.size() << " comandos novos leem uma tabela de trabalho inteira:\n"
                                   << achados.join(QLatin1Char('\n')).toStdString();
}

} // namespace
