// The daily processing over a table of open titles of which one in ten falls overdue,
// beside the same updates as plain SQL through the raw SQLite API on the same file: the
// overdue marking and the processing date, in one transaction. Two sizes, 100,000 and
// 1,000,000 titles: the time per title must stay flat as the table grows.
#include "bench/comum/base_modelo.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/sqlite_texto.h"
#include "platform/ui/teste/roteiro.h"
#include "receivables/processamento_diario.h"
#include "schema/fixture/basedados_teste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>

namespace {

// Times the application's daily processing against hand-written SQL doing the same updates. For
// each size, medir builds a fresh database, fills it and registers two benchmarks that work on one
// file through separate connections, goConexao and gBruto. Before each timed pass restaurar undoes
// the previous one with the clock paused, so each iteration has the same titles to mark. Coletor
// keeps the times by benchmark name, and main rebuilds those names to look them up for the
// summary. The sizes run one after the other because the connections and the benchmark registry
// are global.
constexpr int kTamanhos[] = {100000, 1000000};
constexpr int kCadaAtrasado = 10; // one title in ten is due before the working date
// The SQL repeats this date as text: '2015-03-10' in processarBruto and the day before in
// restaurar. The months in povoar are also chosen around it, so moving it means changing all of
// them together.
const QDate kTrabalho(2015, 3, 10);

sqlite3* gBruto = nullptr;

void executar(sqlite3* db, const char* sql)
{
    char* erro = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &erro) != SQLITE_OK) {
        // The message is allocated by SQLite, so it is copied into the string before being freed;
        // erro may be null, hence the fallback text.
        const std::string texto = erro ? erro : "erro";
        sqlite3_free(erro);
        throw std::runtime_error(texto);
    }
}

int contar(sqlite3* db, const char* sql)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    sqlite3_step(s);
    const int n = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    return n;
}

// Open receivables and payables spread over the year, those of every tenth row due in
// February (overdue on 10/03), the others from the working date on.
void povoar(sqlite3* db, int titulos)
{
    executar(db, "BEGIN");
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO Lancamento (LancamentoID, SensoLancamentoID, SituacaoID, PessoaID, PlanoContaID, "
                       "TipoLancamentoID, Descricao, DataEmissao, DataVencimento, ValorOriginal, ValorOriginalSaldo, "
                       "UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, 5, 7, 1, 1, 'Duplicata', '2015-01-02', ?, "
                       "100, 100, 7, 1)",
                       -1, &s, nullptr);
    char data[16];
    for (int i = 1; i <= titulos; ++i) {
        // Title 10 falls due on 2015-02-11 and title 1 on 2015-04-11. Multiples of ten never reach
        // the second branch, so its months run from 4 to 12 and its days from 10 to 27; February
        // days stay within 1 to 28, so each date exists.
        if (i % kCadaAtrasado == 0)
            std::snprintf(data, sizeof data, "2015-02-%02d", 1 + i % 28);
        else
            std::snprintf(data, sizeof data, "2015-%02d-%02d", 3 + i % 10, 10 + i % 18);
        sqlite3_bind_int(s, 1, i);
        sqlite3_bind_int(s, 2, 1 + i % 2);
        // SQLITE_TRANSIENT makes SQLite take its own copy, since data is overwritten on the next
        // pass.
        sqlite3_bind_text(s, 3, data, -1, SQLITE_TRANSIENT);
        if (sqlite3_step(s) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    executar(db, "COMMIT");
}

// Puts the titles and the processing date back as they were before a run.
void restaurar()
{
    // povoar inserts its titles with situation 5, so among them a 3 can only be the mark left by a
    // run.
    executar(gBruto, "UPDATE Lancamento SET SituacaoID = 5 WHERE SituacaoID = 3");
    executar(gBruto, "UPDATE Configuracao SET DataProcessamento = '2015-03-09', FlagProcessando = 1");
}

void processarBruto()
{
    executar(gBruto, "BEGIN IMMEDIATE");
    // ISO dates compare as text in calendar order, and the strict comparison leaves a title due on
    // the working date itself open.
    executar(gBruto, "UPDATE Lancamento SET SituacaoID = 3 WHERE UnidadeOperacionalID = 7 AND SituacaoID = 5 "
                     "AND DataVencimento < '2015-03-10'");
    executar(gBruto, "UPDATE Configuracao SET DataProcessamento = '2015-03-10'");
    executar(gBruto, "COMMIT");
    // Runs after the COMMIT, so it is a second transaction whose cost is part of the timed pass.
    executar(gBruto, "UPDATE Configuracao SET FlagProcessando = 0");
}

class Coletor : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // Aggregate rows are skipped so that they cannot overwrite a measured time. The adjusted
        // time comes in the benchmark's own unit, which is milliseconds because both registrations
        // ask for it.
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) tempos[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> tempos; // milliseconds
};

bool medir(int titulos, Coletor& coletor)
{
    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("Telvarin.MDB"));
    gBruto = bruto::abrirCopiaDoModelo(arquivo);
    povoar(gBruto, titulos);

    db::ParametrosConexao p;
    p.tipoAcesso = gsTipoAcesso;
    p.arquivo = arquivo;
    goConexao = db::Conexao::abrir(p);

    const std::string sufixo = "/titulos:" + std::to_string(titulos);
    bool conferem = true;
    const int esperados = titulos / kCadaAtrasado;
    benchmark::RegisterBenchmark(("BM_ProcessamentoDiario" + sufixo).c_str(), [&](benchmark::State& state) {
        for (auto _ : state) {
            state.PauseTiming();
            restaurar();
            state.ResumeTiming();
            if (contas::gfProcessarDiario() != contas::ResultadoProcessamento::Processado) state.SkipWithError("falhou");
        }
        // The last iteration is not restored, so its marks are still there to count: 10,000 for
        // 100,000 titles.
        conferem = conferem && contar(gBruto, "SELECT COUNT(*) FROM Lancamento WHERE SituacaoID = 3") == esperados;
    })->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    benchmark::RegisterBenchmark(("BM_SqlDireto" + sufixo).c_str(), [&](benchmark::State& state) {
        for (auto _ : state) {
            state.PauseTiming();
            restaurar();
            state.ResumeTiming();
            processarBruto();
        }
        conferem = conferem && contar(gBruto, "SELECT COUNT(*) FROM Lancamento WHERE SituacaoID = 3") == esperados;
    })->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    // The lambdas hold references to locals of medir, so they must run before it returns and be
    // cleared before the next size registers its own.
    benchmark::RunSpecifiedBenchmarks(&coletor);
    benchmark::ClearRegisteredBenchmarks();

    goConexao->fechar();
    goConexao.reset();
    sqlite3_close(gBruto);
    gBruto = nullptr;
    return conferem;
}

} // namespace

int main(int argc, char** argv)
{
    ui::teste::garantirAplicacao();
    ui::DialogosRoteiro roteiro; // no prompt is expected; one would throw
    ui::definirDialogos(&roteiro);
    gsTipoAcesso = QStringLiteral("ACCESS");
    gdtDataTrabalho = kTrabalho;
    glUsuarioID = 2;
    benchmark::Initialize(&argc, argv);

    Coletor coletor;
    bool conferem = true;
    try {
        // medir stands on the left of && so that the second size still runs after a mismatch in
        // the first.
        for (const int n : kTamanhos) conferem = medir(n, coletor) && conferem;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }

    std::printf("\n== resumo (um título em %d vence antes da data de trabalho)\n", kCadaAtrasado);
    std::map<int, double> porTitulo;
    for (const int n : kTamanhos) {
        const std::string sufixo = "/titulos:" + std::to_string(n);
        const double proc = coletor.tempos["BM_ProcessamentoDiario" + sufixo];
        const double bruto = coletor.tempos["BM_SqlDireto" + sufixo];
        // Milliseconds to microseconds per title: 250 ms over 100,000 titles gives 2.5.
        porTitulo[n] = proc * 1000.0 / n;
        std::printf("títulos %7d (%6d atrasam): processamento %8.1f ms, SQL direto %8.1f ms, razão %.2f, %.3f us/título\n",
                    n, n / kCadaAtrasado, proc, bruto, bruto > 0 ? proc / bruto : 0.0, porTitulo[n]);
    }
    const double crescimento = porTitulo[kTamanhos[0]] > 0 ? porTitulo[kTamanhos[1]] / porTitulo[kTamanhos[0]] : 0;
    std::printf("tabela dez vezes maior: o tempo por título fica %.2fx (%s)\n", crescimento,
                crescimento <= 1.5 ? "plano" : "CRESCE com a tabela");
    if (!conferem) std::printf("ATENÇÃO: os atrasados marcados não conferem\n");
    // The pointer is cleared before roteiro, a local of main, is destroyed.
    ui::definirDialogos(nullptr);
    return 0;
}
