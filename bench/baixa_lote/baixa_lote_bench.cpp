// Batch settlement of 10,000 ticked receivables (of 20 clients, one in three overdue) into
// one cash box, beside the same writes as plain SQL through the raw SQLite API on the same
// file: per title the settlement row, the title's status and open balance and the audit
// row, each key the highest + 1, in one transaction. The target is a ratio of 2 at most.
// "--indice" runs it again with an index on LancamentoBaixas (LancamentoID), which the
// schema as it ships lacks: it shows what the settlement rows' checks would gain.
#include "bench/comum/base_modelo.h"
#include "bench/comum/medianas.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/sqlite_texto.h"
#include "platform/ui/teste/roteiro.h"
#include "receivables/baixa_lote.h"
#include "schema/fixture/basedados_teste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Times the program's batch settlement against hand-written SQL that makes the same writes in one
// temporary database. The raw SQLite handle seeds the open titles, then the program's own
// connection opens on the same file and lists them once into a global that both sides settle.
// Before each timed pass the titles are reopened through the raw handle, and after it the settled
// rows are counted. Seeding has to come before the listing, and both connections are closed before
// the temporary folder is removed.
constexpr int kTitulos = 10000;
constexpr int kClientes = 20;
const QDate kTrabalho(2015, 3, 10);
const QString kTela = QStringLiteral("Contas a Receber - Baixas em Lote");

// Opened and closed by main. Seeding, restoring, counting and the raw side all go through this
// handle, while the program's side uses goConexao.
sqlite3* gBruto = nullptr;
// Filled once while the titles are open and not read again between passes. Its balances stay right
// because restaurar puts the same ones back.
QList<contas::LinhaTitulo> gMarcados;

void executar(sqlite3* db, const std::string& sql)
{
    char* erro = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &erro) != SQLITE_OK) {
        // SQLite allocated the message, so it is copied before sqlite3_free releases it. The
        // failing SQL is appended, and main prints the whole text and returns 1.
        const std::string texto = erro ? erro : "erro";
        sqlite3_free(erro);
        throw std::runtime_error(texto + ": " + sql);
    }
}

// Meant for queries of a single number such as COUNT(*): only the first column of the first row is
// read.
int contar(sqlite3* db, const char* sql)
{
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    sqlite3_step(s);
    const int n = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    return n;
}

void povoar(sqlite3* db)
{
    // One transaction covers the 10,020 inserts, which would otherwise each commit on their own.
    executar(db, "BEGIN");
    // The keys run from 1001 to 1020, the same range that 1001 + i % kClientes gives the titles
    // below. The two expressions must change together, or titles would point at people who were
    // not inserted.
    for (int c = 1; c <= kClientes; ++c)
        executar(db, "INSERT INTO Pessoa (PessoaID, Nome, TipoPessoaID, UnidadeOperacionalID) VALUES ("
                         + std::to_string(1000 + c) + ", 'Cliente de São Paulo " + std::to_string(c) + "', 2, 7)");
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO Lancamento (LancamentoID, SensoLancamentoID, SituacaoID, PessoaID, PlanoContaID, "
                       "TipoLancamentoID, NumeroDocumento, Descricao, DataEmissao, DataVencimento, ValorOriginal, "
                       "ValorOriginalSaldo, UnidadeOperacionalID, CentroCustoID) VALUES (?, 1, ?, ?, 1, 1, ?, "
                       "'Duplicata', '2015-01-02', ?, ?, ?, 7, 1)",
                       -1, &s, nullptr);
    char data[16];
    for (int i = 1; i <= kTitulos; ++i) {
        const bool atrasado = i % 3 == 0;
        // Overdue titles fall between 1 and 28 February and the others between 10 and 29 March:
        // title 3 is due on 2015-02-04 and title 4 on 2015-03-14. No due date lies between the two
        // ranges, which lets restaurar recover the status from the date alone.
        std::snprintf(data, sizeof data, atrasado ? "2015-02-%02d" : "2015-03-%02d",
                      atrasado ? 1 + i % 28 : 10 + i % 20);
        const std::string numero = "DUP-" + std::to_string(i);
        sqlite3_bind_int(s, 1, i);
        sqlite3_bind_int(s, 2, atrasado ? 3 : 5);
        sqlite3_bind_int(s, 3, 1001 + i % kClientes);
        // SQLITE_TRANSIENT makes SQLite take its own copy, needed because numero dies with each
        // turn of the loop and data is overwritten on the next.
        sqlite3_bind_text(s, 4, numero.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 5, data, -1, SQLITE_TRANSIENT);
        // Values go from 100 (title 97) to 196 (title 96), and the open balance starts equal to
        // the value.
        sqlite3_bind_double(s, 6, 100 + i % 97);
        sqlite3_bind_double(s, 7, 100 + i % 97);
        if (sqlite3_step(s) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    executar(db, "COMMIT");
}

// The titles open again, outside the timing.
void restaurar()
{
    executar(gBruto, "BEGIN");
    executar(gBruto, "DELETE FROM LancamentoBaixas");
    executar(gBruto, "DELETE FROM LogSistema");
    // Rebuilds what povoar wrote. Dates are ISO text, so they compare in calendar order, and a
    // title due on 2015-03-10 itself gets 5, not 3. Without this step the next pass would find the
    // titles at status 6 and baixarBruto would throw on the first one.
    executar(gBruto, "UPDATE Lancamento SET SituacaoID = CASE WHEN DataVencimento < '2015-03-10' THEN 3 ELSE 5 END, "
                     "ValorOriginalSaldo = ValorOriginal");
    executar(gBruto, "COMMIT");
}

// The same rows as plain statements, prepared once; like the path, each title's state is read
// again inside the transaction before it is settled.
void baixarBruto()
{
    // IMMEDIATE takes the write lock at once, so no other connection can write between the reading
    // of a title's state and its update.
    executar(gBruto, "BEGIN IMMEDIATE");
    sqlite3_stmt *chaveBaixa = nullptr, *chaveLog = nullptr, *baixa = nullptr, *titulo = nullptr, *log = nullptr,
                 *estado = nullptr;
    sqlite3_prepare_v2(gBruto, "SELECT SituacaoID, ValorOriginalSaldo FROM Lancamento WHERE LancamentoID = ?", -1,
                       &estado, nullptr);
    // On an empty table MAX gives NULL, which sqlite3_column_int64 reads as 0, so the first key of
    // each pass is 1.
    sqlite3_prepare_v2(gBruto, "SELECT MAX(LancamentoBaixasID) FROM LancamentoBaixas", -1, &chaveBaixa, nullptr);
    sqlite3_prepare_v2(gBruto, "SELECT MAX(LogSistemaId) FROM LogSistema", -1, &chaveLog, nullptr);
    sqlite3_prepare_v2(
        gBruto,
        "INSERT INTO LancamentoBaixas (LancamentoBaixasID, LancamentoID, ContaCaixaID, TipoLancamentoID, "
        "NumeroDocumentoBaixa, Descricao, ValorOriginalBaixa, ValorTotalBaixa, DataBaixa, "
        "DataBaixaSistema, UsuarioInclusao) VALUES (?, ?, 1, 1, ?, ?, ?, ?, '2015-03-08', "
        "'2015-03-10', 2)",
        -1, &baixa, nullptr);
    sqlite3_prepare_v2(gBruto, "UPDATE Lancamento SET SituacaoID = 6, ValorOriginalSaldo = 0 WHERE LancamentoID = ?",
                       -1, &titulo, nullptr);
    sqlite3_prepare_v2(gBruto,
                       "INSERT INTO LogSistema (LogSistemaId, SistemaId, DataInclusao, DataLancamento, TelaSistema, "
                       "AcaoUsuario, UsuarioInclusao, IdLancamento, ValorLancamento, Observacao) VALUES (?, 3, "
                       "'2015-03-10', '2015-03-08', 'Contas a Receber - Baixas em Lote', 'INCLUIR', 2, ?, ?, ?)",
                       -1, &log, nullptr);
    auto passo = [](sqlite3_stmt* s) {
        if (sqlite3_step(s) != SQLITE_DONE && sqlite3_errcode(gBruto) != SQLITE_ROW)
            throw std::runtime_error(sqlite3_errmsg(gBruto));
        sqlite3_reset(s);
    };
    for (const contas::LinhaTitulo& t : gMarcados) {
        sqlite3_bind_int64(estado, 1, t.lancamentoId);
        // A title that no longer exists and one already at status 6 both stop the run.
        if (sqlite3_step(estado) != SQLITE_ROW || sqlite3_column_int(estado, 0) == 6)
            throw std::runtime_error("título já baixado");
        sqlite3_reset(estado);
        sqlite3_step(chaveBaixa);
        const long kb = long(sqlite3_column_int64(chaveBaixa, 0)) + 1;
        // The key query has to be reset to run afresh for the next title. Stepping it again
        // without that would only report that its single row is finished, not the key just
        // inserted.
        sqlite3_reset(chaveBaixa);
        const std::string numero = t.numeroDocumento.toStdString();
        const std::string historico =
            ("Recebimento Docto. n. " + t.numeroDocumento + " - " + t.nomeParte).toStdString();
        sqlite3_bind_int64(baixa, 1, kb);
        sqlite3_bind_int64(baixa, 2, t.lancamentoId);
        sqlite3_bind_text(baixa, 3, numero.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(baixa, 4, historico.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(baixa, 5, t.saldoProprio);
        // The open balance goes in both as the original amount and as the total, so the raw side
        // settles every title in full with nothing added.
        sqlite3_bind_double(baixa, 6, t.saldoProprio);
        passo(baixa);
        sqlite3_bind_int64(titulo, 1, t.lancamentoId);
        passo(titulo);
        sqlite3_step(chaveLog);
        const long kl = long(sqlite3_column_int64(chaveLog, 0)) + 1;
        sqlite3_reset(chaveLog);
        // The case change goes through QString because it knows accented letters: "São" becomes
        // "SÃO", which a byte by byte conversion of UTF-8 would not manage.
        const std::string obs = QString::fromStdString(historico).toUpper().toStdString();
        sqlite3_bind_int64(log, 1, kl);
        sqlite3_bind_int64(log, 2, t.lancamentoId);
        sqlite3_bind_double(log, 3, t.saldoProprio);
        sqlite3_bind_text(log, 4, obs.c_str(), -1, SQLITE_TRANSIENT);
        passo(log);
    }
    for (sqlite3_stmt* s : {chaveBaixa, chaveLog, baixa, titulo, log, estado}) sqlite3_finalize(s);
    executar(gBruto, "COMMIT");
}

} // namespace

int main(int argc, char** argv)
{
    ui::teste::garantirAplicacao();
    ui::DialogosRoteiro roteiro; // no prompt is expected; one would throw
    // The pointer refers to a local of main, so it is set back to null before main returns
    // normally.
    ui::definirDialogos(&roteiro);
    gsTipoAcesso = QStringLiteral("ACCESS");
    gdtDataTrabalho = kTrabalho;
    glUsuarioID = 2;
    glSistemaID = 3;
    benchmark::Initialize(&argc, argv);

    bench::Medianas medianas;
    bool conferem = true;
    try {
        QTemporaryDir pasta;
        const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("Telvarin.MDB"));
        gBruto = bruto::abrirCopiaDoModelo(arquivo);
        povoar(gBruto);
        // Initialize has already taken its own flags out of argv, so "--indice" only has to be the
        // last of the arguments that remain.
        if (argc > 1 && std::string(argv[argc - 1]) == "--indice")
            executar(gBruto, "CREATE INDEX IX_Bench_BaixasLancamento ON LancamentoBaixas (LancamentoID)");
        // Runs after the seeding and the optional index, so the planner's statistics describe the
        // tables as they will be measured.
        executar(gBruto, "ANALYZE");
        // Foreign keys checked on both sides while timed, as the program's connection does.
        executar(gBruto, "PRAGMA foreign_keys = ON");
        db::ParametrosConexao p;
        p.tipoAcesso = gsTipoAcesso;
        p.arquivo = arquivo;
        goConexao = db::Conexao::abrir(p);
        gMarcados = contas::listarTitulosLote(contas::kReceber, {contas::kPrevisto, contas::kAtrasado}, {}, {}, 0);
        // Both sides settle this list and both checks expect kTitulos settled rows, so a shorter
        // list would make the times and the counts meaningless.
        if (gMarcados.size() != kTitulos) throw std::runtime_error("a lista não trouxe todos os títulos");

        benchmark::RegisterBenchmark("BM_BaixaEmLote",
                                     [&](benchmark::State& state) {
                                         for (auto _ : state) {
                                             // Reopening the titles rewrites all 10,000 of them,
                                             // so it is kept off the clock.
                                             state.PauseTiming();
                                             restaurar();
                                             state.ResumeTiming();
                                             contas::DadosLote lote;
                                             lote.contaCaixaId = 1;
                                             lote.dataBaixa = QDate(2015, 3, 8);
                                             if (!contas::baixarEmLote(lote, gMarcados, kTela, 1).resultado.ok)
                                                 state.SkipWithError("falhou");
                                         }
                                         // Counted after the timed loop. The flag is joined with
                                         // && so that one bad repetition keeps it false whatever
                                         // the later ones give.
                                         conferem =
                                             conferem
                                             && contar(gBruto, "SELECT COUNT(*) FROM Lancamento WHERE SituacaoID = 6")
                                                    == kTitulos;
                                     })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(5);
        benchmark::RegisterBenchmark("BM_SqlDireto",
                                     [&](benchmark::State& state) {
                                         for (auto _ : state) {
                                             state.PauseTiming();
                                             restaurar();
                                             state.ResumeTiming();
                                             baixarBruto();
                                         }
                                         // The audit table is emptied before each pass, so exactly
                                         // one row per title must be there afterwards.
                                         conferem =
                                             conferem && contar(gBruto, "SELECT COUNT(*) FROM LogSistema") == kTitulos
                                             && contar(gBruto, "SELECT COUNT(*) FROM Lancamento WHERE SituacaoID = 6")
                                                    == kTitulos;
                                     })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(5);
        // Must run inside this block: the registered lambdas hold references to main's locals, and
        // they use the connections closed just below.
        benchmark::RunSpecifiedBenchmarks(&medianas);
        // Both handles let go of the file before pasta leaves scope and deletes the folder.
        goConexao->fechar();
        goConexao.reset();
        sqlite3_close(gBruto);
        gBruto = nullptr;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("\n== resumo (%d títulos de %d clientes, um em três atrasado)\n", kTitulos, kClientes);
    medianas.imprimirRazao("baixa em lote", "BM_BaixaEmLote", "BM_SqlDireto", 2.0);
    if (!conferem) std::printf("ATENÇÃO: os títulos baixados não conferem\n");
    ui::definirDialogos(nullptr);
    return 0;
}
