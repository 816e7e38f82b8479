// Statement throughput of the desktop engine beside the raw SQLite API on the same
// file and table shape: 100,000 inserts written with the dialect's literals, and the
// highest-key query on a table of 1,000,000 rows.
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

constexpr int kLinhas = 100000;
constexpr int kLinhasGrande = 1000000;

struct Ambiente {
    QTemporaryDir pasta;
    std::unique_ptr<db::Conexao> conexao;
    sqlite3* bruta = nullptr;
    QStringList comandos; // the statements as the literal builders write them

    Ambiente()
    {
        db::ParametrosConexao p;
        p.tipoAcesso = QStringLiteral("ACCESS");
        p.arquivo = pasta.filePath(QStringLiteral("Telvarin.MDB"));
        p.criarSeAusente = true;
        conexao = db::Conexao::abrir(p);
        for (const char* tabela : {"Lancamento", "LancamentoBruto"})
            conexao->executar(QStringLiteral("CREATE TABLE %1 (%1ID LONG CONSTRAINT %1ID PRIMARY KEY, Descricao TEXT(150), "
                                             "DataVencimento DATE, ValorOriginal DOUBLE, PessoaID LONG, Baixado YESNO)")
                                  .arg(QLatin1String(tabela)));
        conexao->executar(QStringLiteral("CREATE TABLE Grande (GrandeID LONG CONSTRAINT GrandeID PRIMARY KEY, Valor DOUBLE)"));
        sqlite3_open_v2(p.arquivo.toUtf8().constData(), &bruta, SQLITE_OPEN_READWRITE, nullptr);
        db::sqlite::registrarFuncoesTexto(bruta);
        sqlite3_busy_timeout(bruta, 30000);

        const QDate base(2015, 1, 1);
        comandos.reserve(kLinhas);
        for (int i = 1; i <= kLinhas; ++i)
            comandos << QStringLiteral("INSERT INTO Lancamento (LancamentoID, Descricao, DataVencimento, ValorOriginal, "
                                       "PessoaID, Baixado) VALUES (%1, 'Título %1', #%2#, %3, %4, %5)")
                            .arg(i)
                            .arg(base.addDays(i % 3650).toString(QStringLiteral("MM/dd/yyyy")))
                            .arg(QString::number(i * 1.25, 'f', 2))
                            .arg(i % 97)
                            .arg(i % 2);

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
    static Ambiente a;
    return a;
}

double menorCamada = std::numeric_limits<double>::max();
double menorBruta = std::numeric_limits<double>::max();
double menorChaveCamada = std::numeric_limits<double>::max();
double menorChaveBruta = std::numeric_limits<double>::max();

double segundosDesde(std::chrono::steady_clock::time_point inicio)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

void BM_InsercaoConexao(benchmark::State& state)
{
    Ambiente& a = ambiente();
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        a.conexao->iniciarTransacao();
        for (const QString& sql : std::as_const(a.comandos)) a.conexao->executar(sql);
        a.conexao->confirmar();
        const double s = segundosDesde(inicio);
        state.SetIterationTime(s);
        menorCamada = std::min(menorCamada, s);
        state.PauseTiming();
        a.conexao->executar(QStringLiteral("DELETE FROM Lancamento"));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLinhas);
}

void BM_InsercaoSqliteBruto(benchmark::State& state)
{
    Ambiente& a = ambiente();
    const QDate base(2015, 1, 1);
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        sqlite3_exec(a.bruta, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(a.bruta,
                           "INSERT INTO LancamentoBruto (LancamentoBrutoID, Descricao, DataVencimento, ValorOriginal, "
                           "PessoaID, Baixado) VALUES (?, ?, ?, ?, ?, ?)",
                           -1, &st, nullptr);
        for (int i = 1; i <= kLinhas; ++i) {
            const QByteArray descricao = QStringLiteral("Título %1").arg(i).toUtf8();
            const QByteArray data = base.addDays(i % 3650).toString(Qt::ISODate).toUtf8();
            sqlite3_bind_int64(st, 1, i);
            sqlite3_bind_text(st, 2, descricao.constData(), int(descricao.size()), SQLITE_STATIC);
            sqlite3_bind_text(st, 3, data.constData(), int(data.size()), SQLITE_STATIC);
            sqlite3_bind_double(st, 4, i * 1.25);
            sqlite3_bind_int64(st, 5, i % 97);
            sqlite3_bind_int64(st, 6, i % 2);
            if (sqlite3_step(st) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(a.bruta));
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(a.bruta, "COMMIT", nullptr, nullptr, nullptr);
        const double s = segundosDesde(inicio);
        state.SetIterationTime(s);
        menorBruta = std::min(menorBruta, s);
        state.PauseTiming();
        sqlite3_exec(a.bruta, "DELETE FROM LancamentoBruto", nullptr, nullptr, nullptr);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLinhas);
}

void BM_MaiorChaveConexao(benchmark::State& state)
{
    Ambiente& a = ambiente();
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        db::Recordset rs = a.conexao->consultar(QStringLiteral("SELECT MAX(GrandeID) AS UltimoID FROM Grande"), {},
                                                db::Cursor::Cliente);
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

BENCHMARK(BM_InsercaoConexao)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsercaoSqliteBruto)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaiorChaveConexao)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MaiorChaveSqliteBruto)->UseManualTime()->Unit(benchmark::kMicrosecond);

void planoDaMaiorChave()
{
    sqlite3_stmt* st = nullptr;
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
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (menorCamada < std::numeric_limits<double>::max() && menorBruta < std::numeric_limits<double>::max())
        std::printf("\n%d inserções: Conexao %.1f ms, SQLite direto %.1f ms, razão %.2f (alvo: até 1,50)\n", kLinhas,
                    menorCamada * 1e3, menorBruta * 1e3, menorCamada / menorBruta);
    if (menorChaveCamada < std::numeric_limits<double>::max() && menorChaveBruta < std::numeric_limits<double>::max())
        std::printf("Maior chave em %d linhas: Conexao %.1f us, SQLite direto %.1f us\n", kLinhasGrande,
                    menorChaveCamada * 1e6, menorChaveBruta * 1e6);
    planoDaMaiorChave();
    return 0;
}
