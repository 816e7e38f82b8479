// Posting a 990-line requisition to the stock (the previous posting deleted, one adjustment per
// line, in one database transaction) beside the same writes as plain SQL through the raw SQLite
// API on the same file: the lines read, the posting deleted and 990 inserts with prepared
// statements, between BEGIN IMMEDIATE and COMMIT. Each run replaces the posting of the run before.
#include "bench/comum/base_modelo.h"
#include "calc/estoque.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/sqlite_texto.h"
#include "platform/ui/teste/roteiro.h"
#include "schema/fixture/basedados_teste.h"
#include "stock/requisicoes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The benchmark names in main spell out 990, both where they are registered and where the times
// are looked up.
constexpr int kLinhas = 990;
// The SQL in povoarRequisicoes and main writes these two ids as literal 1 and 2, so they have to
// change together.
constexpr long kRequisicao = 1;        // posted by the core
constexpr long kRequisicaoBruta = 2;   // the same lines, posted by hand
// lancarBruto increments before binding, so the keys run from 10000001 to 10000990.
constexpr long kChaveBruta = 10000000; // the hand-made posting's keys, far from the core's

// Opened and closed by main. It is a second connection to the file the core reaches through
// goConexao, and the helpers below all work on it.
sqlite3* gBruto = nullptr;

void executarBruto(const char* sql)
{
    char* erro = nullptr;
    if (sqlite3_exec(gBruto, sql, nullptr, nullptr, &erro) != SQLITE_OK) {
        // The message is copied before sqlite3_free releases it; the exception ends in main's
        // catch, which prints it and returns 1.
        const std::string texto = erro ? erro : "erro";
        sqlite3_free(erro);
        throw std::runtime_error(texto);
    }
}

// The caller owns the returned statement and has to finalize it.
sqlite3_stmt* prepararBruto(const char* sql)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(gBruto, sql, -1, &s, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(gBruto));
    return s;
}

// For statements run for their effect: one step, then a reset so that the next bind and step can
// follow. Bindings survive the reset, so values that stay the same need not be bound again.
void passoBruto(sqlite3_stmt* s)
{
    const int r = sqlite3_step(s);
    if (r != SQLITE_DONE && r != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(gBruto));
    sqlite3_reset(s);
}

// 990 products and two requisitions of the same 990 lines, dated in an open month.
void povoarRequisicoes()
{
    executarBruto("BEGIN");
    executarBruto("INSERT INTO Pessoa (PessoaID, Nome, UnidadeOperacionalID) VALUES (200, 'João da Conceição', 7)");
    executarBruto("INSERT INTO PessoaFuncionario (PessoaID, UnidadeOperacionalID, CentroCustoID) VALUES (200, 7, 1)");
    executarBruto(
        "INSERT INTO Requisicao (RequisicaoID, UnidadeOperacionalID, CentroCustoID, DataEvento, FuncionarioID, "
        "Observacao) VALUES (1, 7, 1, '2024-06-10', 200, '.'), (2, 7, 1, '2024-06-10', 200, '.')");
    sqlite3_stmt* p = prepararBruto("INSERT INTO Produto (ProdutoID, Codigo, Descricao, UnidadeOperacionalID, "
                                    "CentroCustoID, ControlarEstoque) VALUES (?, ?, ?, 7, 1, 1)");
    sqlite3_stmt* i = prepararBruto("INSERT INTO RequisicaoItens (RequisicaoItensID, RequisicaoID, ProdutoID, "
                                    "Quantidade) VALUES (?, ?, ?, ?)");
    for (int n = 1; n <= kLinhas; ++n) {
        const std::string codigo = "P" + std::to_string(n);
        const std::string descricao = "Parafuso " + std::to_string(n);
        sqlite3_bind_int(p, 1, n);
        sqlite3_bind_text(p, 2, codigo.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(p, 3, descricao.c_str(), -1, SQLITE_TRANSIENT);
        passoBruto(p);
        for (const long requisicao : {kRequisicao, kRequisicaoBruta}) {
            // Gives each requisition its own key range, 100001 to 100990 and 200001 to 200990; the
            // ranges stay apart while there are fewer than 100000 lines.
            sqlite3_bind_int(i, 1, int(requisicao * 100000 + n));
            sqlite3_bind_int(i, 2, int(requisicao));
            sqlite3_bind_int(i, 3, n);
            // Quantities cycle from 1 to 7. Product 5, the one main checks at the end, gets 1 + 5
            // = 6 in both requisitions.
            sqlite3_bind_double(i, 4, 1 + n % 7);
            passoBruto(i);
        }
    }
    sqlite3_finalize(p);
    sqlite3_finalize(i);
    executarBruto("COMMIT");
}

// The same writes by hand: lines read, posting deleted, one insert per line.
void lancarBruto(sqlite3_stmt* itens, sqlite3_stmt* apagar, sqlite3_stmt* inserir)
{
    // IMMEDIATE takes the write lock at once, so waiting for the other connection happens here and
    // not halfway through the work.
    executarBruto("BEGIN IMMEDIATE");
    // Has to precede the inserts: each run reuses the same keys, and rows left from the run before
    // would collide with them. The first run deletes nothing.
    passoBruto(apagar);
    struct Linha {
        int produto;
        double quantidade;
    };
    std::vector<Linha> linhas;
    while (sqlite3_step(itens) == SQLITE_ROW)
        linhas.push_back({sqlite3_column_int(itens, 0), sqlite3_column_double(itens, 1)});
    // The query is reset once its rows are in memory, so no read is still open when the
    // transaction commits.
    sqlite3_reset(itens);
    long chave = kChaveBruta;
    for (const Linha& l : linhas) {
        sqlite3_bind_int64(inserir, 1, ++chave);
        sqlite3_bind_int(inserir, 2, l.produto);
        // A requisition takes goods out, so the sign is turned: product 5's quantity of 6 is
        // posted as -6.
        sqlite3_bind_double(inserir, 3, -l.quantidade);
        passoBruto(inserir);
    }
    executarBruto("COMMIT");
}

// Keeps each benchmark's times by name while still printing the usual console table, so that main
// can work out the ratio after the runs.
class ColetorRequisicao : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) {
                // The adjusted time comes in the benchmark's own unit, which is milliseconds
                // because both are registered with kMillisecond.
                tempos[r.benchmark_name()] = r.GetAdjustedCPUTime();
                parede[r.benchmark_name()] = r.GetAdjustedRealTime();
            }
        ConsoleReporter::ReportRuns(runs);
    }
    // Judged on processor time: the wall time is mostly the disk's sync of each commit.
    std::map<std::string, double> tempos; // processor, milliseconds
    std::map<std::string, double> parede; // wall clock
};

} // namespace

int main(int argc, char** argv)
{
    ui::teste::garantirAplicacao();
    ui::DialogosRoteiro roteiro; // no prompt is expected; one would throw
    ui::definirDialogos(&roteiro);
    gsTipoAcesso = QStringLiteral("ACCESS");
    // User and working date are the same values that the hand-made insert writes as literals, 2
    // and 2024-06-10, the latter also being the requisitions' date.
    glUsuarioID = 2;
    gdtDataTrabalho = QDate(2024, 6, 10);
    benchmark::Initialize(&argc, argv);

    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("Telvarin.MDB"));
    ColetorRequisicao coletor;
    double saldo = 0, saldoBruto = 0;
    try {
        gBruto = bruto::abrirCopiaDoModelo(arquivo);
        // Two connections share the file, so a lock held by the other is waited for up to five
        // seconds before SQLite reports busy.
        sqlite3_busy_timeout(gBruto, 5000);
        // The data is committed before the core's connection opens.
        povoarRequisicoes();
        sqlite3_stmt* itens = prepararBruto("SELECT ProdutoID, Quantidade FROM RequisicaoItens WHERE RequisicaoID = 2 "
                                            "ORDER BY RequisicaoItensID");
        sqlite3_stmt* apagar = prepararBruto("DELETE FROM AcertoEstoque WHERE RequisicaoID = 2");
        sqlite3_stmt* inserir = prepararBruto(
            "INSERT INTO AcertoEstoque (AcertoEstoqueID, UnidadeOperacionalID, CentroCustoID, MotivoAcertoID, "
            "ProdutoID, Quantidade, DataAcerto, UsuarioAcerto, RequisicaoID) VALUES (?, 7, 1, -1, ?, ?, "
            "'2024-06-10', 2, 2)");

        db::ParametrosConexao p;
        p.tipoAcesso = gsTipoAcesso;
        p.arquivo = arquivo;
        goConexao = db::Conexao::abrir(p);
        // The lambdas capture local variables by reference, which holds because the benchmarks run
        // inside this same block.
        benchmark::RegisterBenchmark("BM_LancarRequisicao/linhas:990", [&](benchmark::State& state) {
            for (auto _ : state)
                if (!estoque::lancarRequisicao(kRequisicao, 1, 1).ok) state.SkipWithError("o lançamento falhou");
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_LancamentoBrutoSQLite/linhas:990", [&](benchmark::State& state) {
            for (auto _ : state) lancarBruto(itens, apagar, inserir);
        })->Unit(benchmark::kMillisecond);
        benchmark::RunSpecifiedBenchmarks(&coletor);
        // The last posting of each side is still in the table, since each run removes only what
        // the run before it left.
        saldo = gfCalcularEstoqueAtual(5);
        // SUM over no rows gives NULL, which reads as 0. With the rows above it gives -6, so a
        // balance of -12 would leave -6 for the core.
        sqlite3_stmt* conferir = prepararBruto("SELECT SUM(Quantidade) FROM AcertoEstoque WHERE ProdutoID = 5 AND "
                                               "RequisicaoID = 2");
        if (sqlite3_step(conferir) == SQLITE_ROW) saldoBruto = sqlite3_column_double(conferir, 0);
        // The balance counts both postings; the core's is what the hand-made one leaves.
        saldo -= saldoBruto;
        // Statements are finalized before the close further down, because sqlite3_close refuses a
        // connection that still has some.
        for (sqlite3_stmt* s : {itens, apagar, inserir, conferir}) sqlite3_finalize(s);
        goConexao->fechar();
        goConexao.reset();
        sqlite3_close(gBruto);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    // Indexing a map with an absent name yields 0, as happens when a filter skips a benchmark; the
    // names must match the registered ones exactly.
    const double nucleo = coletor.tempos["BM_LancarRequisicao/linhas:990"];
    const double bruto = coletor.tempos["BM_LancamentoBrutoSQLite/linhas:990"];
    // Without a time for the hand-made side the ratio is set to 0, which avoids a division by
    // zero.
    const double razao = bruto > 0 ? nucleo / bruto : 0;
    std::printf("\n== lançamento de %d linhas: núcleo %.1f ms, SQL direto %.1f ms, razão de processador %.2f (%s)\n",
                kLinhas, nucleo, bruto, razao, razao <= 2.0 ? "dentro de 2x" : "ACIMA de 2x");
    std::printf("tempo de relógio (disco incluído): núcleo %.2f, SQL direto %.2f\n",
                coletor.parede["BM_LancarRequisicao/linhas:990"],
                coletor.parede["BM_LancamentoBrutoSQLite/linhas:990"]);
    std::printf("lançamento do produto 5: núcleo %.2f, SQL direto %.2f\n", saldo, saldoBruto);
    // The script object is a local of main, so the global pointer to it is cleared before it goes
    // away.
    ui::definirDialogos(nullptr);
    return 0;
}
