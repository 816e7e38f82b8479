// Statement throughput of the desktop engine beside the raw SQLite API on the same
// file and table shape: 100,000 inserts written with the dialect's literals (the texts
// built in the timing, as the raw side formats and binds its values), and the
// highest-key query on a table of 1,000,000 rows.
#include "bench/comum/medianas.h"
#include "platform/db/conexao.h"
#include "platform/db/sqlite_texto.h"

#include <QDate>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>

namespace {

// Also the row count mesmasLinhas() expects; the title main() prints spells 100000 out by itself,
// so change the two together.
constexpr int kLinhas = 100000;
constexpr int kLinhasGrande = 1000000;

// One temporary database shared by the benchmarks and reached through two connections, the
// program's layer and a raw handle. pasta is declared first so that it is destroyed last, removing
// the folder only after the destructor has closed both.
struct Ambiente {
    QTemporaryDir pasta;
    std::unique_ptr<db::Conexao> conexao;
    sqlite3* bruta = nullptr;

    Ambiente()
    {
        db::ParametrosConexao p;
        p.tipoAcesso = QStringLiteral("ACCESS");
        p.arquivo = pasta.filePath(QStringLiteral("Telvarin.MDB"));
        p.criarSeAusente = true;
        conexao = db::Conexao::abrir(p);
        // Each %1 takes the table's name, so the keys are LancamentoID and LancamentoBrutoID while
        // the other columns match.
        for (const char* tabela : {"Lancamento", "LancamentoBruto"})
            conexao->executar(QStringLiteral("CREATE TABLE %1 (%1ID LONG CONSTRAINT %1ID PRIMARY KEY, Descricao TEXT(150), "
                                             "DataVencimento DATE, ValorOriginal DOUBLE, PessoaID LONG, Baixado YESNO)")
                                  .arg(QLatin1String(tabela)));
        conexao->executar(QStringLiteral("CREATE TABLE Grande (GrandeID LONG CONSTRAINT GrandeID PRIMARY KEY, Valor DOUBLE)"));
        // Opened without SQLITE_OPEN_CREATE, so the layer must already have created the file.
        // Functions registered on one SQLite connection are unknown to another, hence the
        // registration here; the busy timeout waits up to 30 seconds for a lock.
        sqlite3_open_v2(p.arquivo.toUtf8().constData(), &bruta, SQLITE_OPEN_READWRITE, nullptr);
        db::sqlite::registrarFuncoesTexto(bruta);
        sqlite3_busy_timeout(bruta, 30000);

        // One transaction for the million rows, as each insert would otherwise commit by itself.
        sqlite3_exec(bruta, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(bruta, "INSERT INTO Grande (GrandeID, Valor) VALUES (?, ?)", -1, &st, nullptr);
        for (int i = 1; i <= kLinhasGrande; ++i) {
            sqlite3_bind_int64(st, 1, i);
            sqlite3_bind_double(st, 2, i * 0.5);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(bruta, "COMMIT", nullptr, nullptr, nullptr);
    }
    ~Ambiente()
    {
        conexao.reset();
        sqlite3_close_v2(bruta);
    }
};

Ambiente& ambiente()
{
    // Built on the first call and kept until the program ends. The benchmarks call it ahead of
    // their loops, so filling the large table stays out of the timings.
    static Ambiente a;
    return a;
}

// Shortest time in seconds over all iterations of each side; the maximum as start value tells
// main() that a side never ran.
double menorChaveCamada = std::numeric_limits<double>::max();
double menorChaveBruta = std::numeric_limits<double>::max();

double segundosDesde(std::chrono::steady_clock::time_point inicio)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

// Both sides start from the same numbers: the key, the day, the amount.
const QDate kBase(2015, 1, 1);

// As a caller writes it with the dialect's literals: each value formatted into the text.
QString insercaoLiteral(int i)
{
    // Row 3 gives key 3, 'Título 3', #01/04/2015#, 3.75, 3 and 1. Steps of 1.25 need no more than
    // two decimals, so the text carries the same amount the raw side binds. The dates start again
    // at kBase every 3650 rows.
    return QStringLiteral("INSERT INTO Lancamento (LancamentoID, Descricao, DataVencimento, ValorOriginal, "
                          "PessoaID, Baixado) VALUES (%1, 'Título %1', #%2#, %3, %4, %5)")
        .arg(QString::number(i), kBase.addDays(i % 3650).toString(QStringLiteral("MM/dd/yyyy")),
             QString::number(i * 1.25, 'f', 2), QString::number(i % 97), QString::number(i % 2));
}

void BM_InsercaoConexao(benchmark::State& state)
{
    Ambiente& a = ambiente();
    for (auto _ : state) {
        state.PauseTiming();
        // The keys restart at 1 in each run, so the rows of the run before must go first, outside
        // the timing.
        a.conexao->executar(QStringLiteral("DELETE FROM Lancamento"));
        state.ResumeTiming();
        a.conexao->iniciarTransacao();
        for (int i = 1; i <= kLinhas; ++i) a.conexao->executar(insercaoLiteral(i));
        a.conexao->confirmar();
    }
    state.SetItemsProcessed(state.iterations() * kLinhas);
}

// Raw prepared SQLite: the statement prepared once per run, the values formatted
// where SQLite needs text (the description and the ISO date) and bound.
void BM_InsercaoSqliteBruto(benchmark::State& state)
{
    Ambiente& a = ambiente();
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3_exec(a.bruta, "DELETE FROM LancamentoBruto", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        sqlite3_exec(a.bruta, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(a.bruta,
                           "INSERT INTO LancamentoBruto (LancamentoBrutoID, Descricao, DataVencimento, ValorOriginal, "
                           "PessoaID, Baixado) VALUES (?, ?, ?, ?, ?, ?)",
                           -1, &st, nullptr);
        for (int i = 1; i <= kLinhas; ++i) {
            // SQLITE_STATIC makes SQLite keep the pointer without copying, so both arrays must
            // live until the step is done; they last to the end of this turn. Row 3 binds
            // 2015-01-04 as the date.
            const QByteArray descricao = QStringLiteral("Título %1").arg(i).toUtf8();
            const QByteArray data = kBase.addDays(i % 3650).toString(Qt::ISODate).toUtf8();
            sqlite3_bind_int64(st, 1, i);
            sqlite3_bind_text(st, 2, descricao.constData(), int(descricao.size()), SQLITE_STATIC);
            sqlite3_bind_text(st, 3, data.constData(), int(data.size()), SQLITE_STATIC);
            sqlite3_bind_double(st, 4, i * 1.25);
            sqlite3_bind_int64(st, 5, i % 97);
            sqlite3_bind_int64(st, 6, i % 2);
            // A failed insert marks the run as an error, and Medianas leaves such runs out of its
            // medians.
            if (sqlite3_step(st) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(a.bruta));
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(a.bruta, "COMMIT", nullptr, nullptr, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * kLinhas);
}

// Both tables hold the rows of their side's last run: the same rows, value for value
// and type for type.
bool mesmasLinhas()
{
    // EXCEPT works one way, listing the layer's rows that the raw table lacks; with unique keys
    // and both counts equal to kLinhas, zero such rows means the tables match. typeof() is
    // compared too because SQLite treats 1 and 1.0 as equal. The sums are only printed.
    const char* sql =
        "SELECT (SELECT COUNT(*) FROM Lancamento), (SELECT COUNT(*) FROM LancamentoBruto), "
        "(SELECT COUNT(*) FROM (SELECT LancamentoID, Descricao, DataVencimento, typeof(DataVencimento), ValorOriginal, "
        "typeof(ValorOriginal), PessoaID, Baixado FROM Lancamento EXCEPT SELECT LancamentoBrutoID, Descricao, "
        "DataVencimento, typeof(DataVencimento), ValorOriginal, typeof(ValorOriginal), PessoaID, Baixado FROM LancamentoBruto)), "
        "(SELECT SUM(ValorOriginal) FROM Lancamento), (SELECT SUM(ValorOriginal) FROM LancamentoBruto)";
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(ambiente().bruta, sql, -1, &st, nullptr);
    bool iguais = false;
    if (sqlite3_step(st) == SQLITE_ROW) {
        const qint64 camada = sqlite3_column_int64(st, 0), bruta = sqlite3_column_int64(st, 1);
        const qint64 diferentes = sqlite3_column_int64(st, 2);
        std::printf("linhas: Conexao %lld, SQLite direto %lld, diferentes %lld; soma %.2f e %.2f\n",
                    static_cast<long long>(camada), static_cast<long long>(bruta), static_cast<long long>(diferentes),
                    sqlite3_column_double(st, 3), sqlite3_column_double(st, 4));
        iguais = camada == kLinhas && bruta == kLinhas && diferentes == 0;
    }
    sqlite3_finalize(st);
    return iguais;
}

void BM_MaiorChaveConexao(benchmark::State& state)
{
    Ambiente& a = ambiente();
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        db::Recordset rs = a.conexao->consultar(QStringLiteral("SELECT MAX(GrandeID) AS UltimoID FROM Grande"), {},
                                                db::Cursor::Cliente);
        // The field is read and checked inside the time, so the layer's figure runs from the
        // query's text to the value in hand.
        if (rs.campo(QStringLiteral("UltimoID")).toLongLong() != kLinhasGrande) state.SkipWithError("maior chave errada");
        const double s = segundosDesde(inicio);
        state.SetIterationTime(s);
        menorChaveCamada = std::min(menorChaveCamada, s);
    }
}

void BM_MaiorChaveSqliteBruto(benchmark::State& state)
{
    Ambiente& a = ambiente();
    sqlite3_stmt* st = nullptr;
    // Prepared once, outside the loop, so the time covers stepping, reading the key and resetting,
    // but no parsing of the SQL.
    sqlite3_prepare_v2(a.bruta, "SELECT MAX(GrandeID) AS UltimoID FROM Grande", -1, &st, nullptr);
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        sqlite3_step(st);
        benchmark::DoNotOptimize(sqlite3_column_int64(st, 0));
        sqlite3_reset(st);
        const double s = segundosDesde(inicio);
        state.SetIterationTime(s);
        menorChaveBruta = std::min(menorChaveBruta, s);
    }
    sqlite3_finalize(st);
}

// One iteration is a whole load of 100,000 rows; with seven repetitions the median is the fourth
// of the sorted times.
BENCHMARK(BM_InsercaoConexao)->Iterations(1)->Repetitions(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsercaoSqliteBruto)->Iterations(1)->Repetitions(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaiorChaveConexao)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MaiorChaveSqliteBruto)->UseManualTime()->Unit(benchmark::kMicrosecond);

void planoDaMaiorChave()
{
    sqlite3_stmt* st = nullptr;
    // EXPLAIN QUERY PLAN describes the access without running the query; column 3 holds the text
    // that tells a search from a scan.
    sqlite3_prepare_v2(ambiente().bruta, "EXPLAIN QUERY PLAN SELECT MAX(GrandeID) FROM Grande", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        std::printf("Plano da maior chave: %s\n", reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::Medianas medianas;
    benchmark::RunSpecifiedBenchmarks(&medianas);
    benchmark::Shutdown();
    std::printf("\n");
    // Medianas files its times under the function's name, so these strings must match the
    // benchmarks exactly: after a rename repeticoes() returns 0 and the block is skipped, as when
    // a filter leaves one side out. 300 ms against 200 ms gives 1.50, which still meets the
    // target.
    if (medianas.repeticoes("BM_InsercaoConexao") && medianas.repeticoes("BM_InsercaoSqliteBruto")) {
        medianas.imprimirRazao("100000 inserções com literais, Conexao / SQLite preparado", "BM_InsercaoConexao",
                               "BM_InsercaoSqliteBruto", 1.5);
        if (!mesmasLinhas()) std::printf("ATENÇÃO: as duas tabelas não têm as mesmas linhas\n");
    }
    if (menorChaveCamada < std::numeric_limits<double>::max() && menorChaveBruta < std::numeric_limits<double>::max())
        std::printf("Maior chave em %d linhas: Conexao %.1f us, SQLite direto %.1f us\n", kLinhasGrande,
                    menorChaveCamada * 1e6, menorChaveBruta * 1e6);
    // Calls ambiente(), so the database is built here if a filter left out every benchmark.
    planoDaMaiorChave();
    return 0;
}
