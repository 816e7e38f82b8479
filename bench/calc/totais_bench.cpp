// Totals and installments of a 990-line document, beside the same sums and writes done as
// plain SQL through the raw SQLite API on the same file.
#include "calc/parcelas.h"
#include "calc/totais.h"
#include "calc/tests/base_teste.h"
#include "common/globais.h"
#include "platform/db/erro.h"
#include "platform/ui/dialogos_roteiro.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// Times the recalculation of one document's totals and installments by the program's routines,
// then the same kind of sums and writes as prepared SQL. A single sale with its product and
// service lines is seeded through the program's connection, and every iteration of both sides
// works on that sale again. The raw side opens a second connection to the same file. A console
// reporter remembers the time of each benchmark and prints their ratio after the table, so the
// names it looks up must match the registered ones.
constexpr int kLinhasProduto = 990;
constexpr int kLinhasServico = 10;
// Set by main before the database is created. The raw benchmark opens the same path, so both sides
// work on the same rows.
QString gArquivo;

void prepararBanco(const QString& arquivo)
{
    // The connection goes into the global that the program's routines use, so it has to be there
    // before either benchmark runs.
    goConexao = calc::teste::abrirBancoTeste(arquivo);
    calc::teste::criarTabelas(*goConexao);
    auto& c = *goConexao;
    c.executar(QStringLiteral("INSERT INTO Configuracao (ClienteID, AliquotaICMSProduto, OptanteSimplesFederal, "
                              "EstadoID, AliquotaFrete) VALUES (7, 0, 3, 1, 12)"));
    c.executar(QStringLiteral("INSERT INTO Pessoa VALUES (10, 'Cliente')"));
    c.executar(QStringLiteral("INSERT INTO Natureza (NaturezaID, Codigo, Descricao, SensoID, PlanoContaID) "
                              "VALUES (1, '5102', 'Venda', 2, 44)"));
    c.executar(QStringLiteral("INSERT INTO CondicaoPagamento VALUES (2, '30/60/90', 3, 30, 30, 0, 0)"));
    c.executar(QStringLiteral("INSERT INTO Transacao (TransacaoID, NaturezaID, PessoaID, Data, CondicaoPagamentoID, "
                              "TipoLancamentoID, SensoID, UnidadeOperacionalID) VALUES (1, 1, 10, '2024-01-10', 2, 3, 2, 7)"));
    // Groups the thousand line inserts into one commit.
    c.iniciarTransacao();
    for (int i = 1; i <= kLinhasProduto; ++i) {
        const double unitario = 1.0 + i % 97, quantidade = 1 + i % 7, total = unitario * quantidade;
        c.executar(QStringLiteral("INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, "
                                  "ValorUnitario, ValorItemOriginal, Quantidade, ValorTotal, ValorIPI, ValorICMS, "
                                  "ValorBaseCalculoICMS, ValorImpostos, ValorFrete, ValorDesconto, PISBase, PISValor) "
                                  "VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {i, i, unitario, unitario, quantidade, total, total * 0.1, total * 0.18, total, total * 0.3, 0.5,
                    0.1, total, total * 0.0165});
    }
    // Ten services of 100 add 1,000 to the document.
    for (int i = 1; i <= kLinhasServico; ++i)
        c.executar(QStringLiteral("INSERT INTO TransacaoServico (TransacaoServicoID, TransacaoID, ValorTotal, "
                                  "ValorISSPagar, ValorIRRF, ValorINSS, ValorImpostos) VALUES (?, 1, 100, 5, 1.5, 11, 15)"),
                   {i});
    c.confirmar();
}

// As every save of the transaction form runs them: in the save's database transaction, the
// product lines summed once for both totals.
void BM_TotaisEParcelas(benchmark::State& state)
{
    for (auto _ : state) {
        goConexao->iniciarTransacao();
        // Handed to both product-based updates below, which spares a second pass over the 990
        // lines. It is valid only while the lines stay unchanged, as they do inside this
        // transaction.
        const SomasProdutos somas = gfSomarProdutos(QStringLiteral("Transacao"), 1);
        gfAtualizarTotaisProdutos(QStringLiteral("Transacao"), 1, 1, nullptr, &somas);
        gfAtualizarTotaisServicos(QStringLiteral("Transacao"), 1, 1);
        TotalDocumento t;
        // Fills t, whose total the installments are then made from, so this call has to come
        // before gfGerarParcelasTransacao.
        gfAtualizarTotalTransacao(QStringLiteral("Transacao"), 1, 1, &t, &somas);
        gfGerarParcelasTransacao(3, QDate(2024, 1, 10), 1, t.total, 2, 1, true, true);
        goConexao->confirmar();
        benchmark::DoNotOptimize(t.total);
    }
}

// The lower bound: the same sums, header updates and installment rows as prepared statements.
void BM_SomaSQLBruta(benchmark::State& state)
{
    sqlite3* bd = nullptr;
    sqlite3_open_v2(gArquivo.toUtf8().constData(), &bd, SQLITE_OPEN_READWRITE, nullptr);
    // The program's connection is still open on the file, so a lock met here is waited for, up to
    // 30 seconds, instead of failing at once.
    sqlite3_busy_timeout(bd, 30000);
    auto preparar = [bd](const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(bd, sql, -1, &s, nullptr) != SQLITE_OK) std::fprintf(stderr, "%s\n", sqlite3_errmsg(bd));
        return s;
    };
    sqlite3_stmt* produtos = preparar(
        "SELECT SUM(ValorUnitario * Quantidade), SUM(ValorTotal), SUM(ValorIPI), SUM(ValorICMS), SUM(ValorImpostos), "
        "SUM(ValorBaseCalculoICMS), SUM(ValorBaseCalculoICMSSubst), SUM(ValorICMSSubst), SUM(ValorICMSZFM), "
        "SUM(ValorICMSDes), SUM(ValorFrete), SUM(ValorSeguro), SUM(ValorDesconto), SUM(ValorOutrasDespesas), "
        "SUM(vFCPUFDest), SUM(vICMSUFDest), SUM(vICMSUFRemet), SUM(PISBase), SUM(PISValor), SUM(COFINSBase), "
        "SUM(COFINSValor), SUM(SimplesNacionalBase), SUM(SimplesNacionalValor) FROM TransacaoProduto WHERE TransacaoID = 1");
    sqlite3_stmt* servicos = preparar(
        "SELECT SUM(ValorTotal), SUM(ValorISSRetido), SUM(ValorISSPagar), SUM(ValorPIS), SUM(ValorIRRF), "
        "SUM(ValorINSS), SUM(ValorImpostos) FROM TransacaoServico WHERE TransacaoID = 1");
    sqlite3_stmt* cabecalho = preparar("UPDATE Transacao SET ValorTotalProdutos = ?, ValorTotalServicos = ?, "
                                       "ValorTotalTransacao = ? WHERE TransacaoID = 1");
    sqlite3_stmt* apagar = preparar("DELETE FROM Lancamento WHERE TransacaoID = 1");
    sqlite3_stmt* inserir = preparar("INSERT INTO Lancamento (LancamentoID, UnidadeOperacionalID, TransacaoID, "
                                     "NumeroParcela, ValorOriginal) VALUES ((SELECT COALESCE(MAX(LancamentoID), 0) + 1 "
                                     "FROM Lancamento), 7, 1, ?, ?)");
    for (auto _ : state) {
        double somaProdutos = 0, somaServicos = 0;
        sqlite3_step(produtos);
        // Reads all 23 sums, as a caller needing them would, but multiplies each by zero so that
        // they add nothing. Only column 1, the sum of ValorTotal, counts in the next line. A sum
        // over nothing but NULLs reads as 0.
        for (int i = 0; i < 23; ++i) somaProdutos += sqlite3_column_double(produtos, i) * 0;
        somaProdutos += sqlite3_column_double(produtos, 1);
        sqlite3_reset(produtos);
        sqlite3_step(servicos);
        somaServicos = sqlite3_column_double(servicos, 0);
        sqlite3_reset(servicos);
        // The reads are done by now. The header updates, the delete and the inserts share one
        // commit.
        sqlite3_exec(bd, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int vez = 0; vez < 3; ++vez) { // the three header updates
            sqlite3_bind_double(cabecalho, 1, somaProdutos);
            sqlite3_bind_double(cabecalho, 2, somaServicos);
            sqlite3_bind_double(cabecalho, 3, somaProdutos + somaServicos);
            sqlite3_step(cabecalho);
            sqlite3_reset(cabecalho);
        }
        // Removes the installments of the previous iteration. Without it the table would grow by
        // three rows each time and later iterations would measure a different job.
        sqlite3_step(apagar);
        sqlite3_reset(apagar);
        for (int n = 1; n <= 3; ++n) {
            sqlite3_bind_int(inserir, 1, n);
            // A plain third with no rounding: a total of 1,200 gives three rows of 400. COALESCE
            // in the insert makes the first key 1 when the table is empty.
            sqlite3_bind_double(inserir, 2, (somaProdutos + somaServicos) / 3);
            sqlite3_step(inserir);
            sqlite3_reset(inserir);
        }
        sqlite3_exec(bd, "COMMIT", nullptr, nullptr, nullptr);
        // Keeps the compiler from dropping sums that nothing else in the program reads.
        benchmark::DoNotOptimize(somaProdutos);
    }
    // Statements go first because sqlite3_close refuses to close a connection that still has any.
    for (sqlite3_stmt* s : {produtos, servicos, cabecalho, apagar, inserir}) sqlite3_finalize(s);
    sqlite3_close(bd);
}

// No fixed iteration count here: the library picks one for each side. Setting one would also add a
// suffix to the reported name and break the lookup in RelatorioComRazao.
BENCHMARK(BM_TotaisEParcelas)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SomaSQLBruta)->Unit(benchmark::kMicrosecond);

// Prints the ratio of the routine to its lower bound after the usual table.
class RelatorioComRazao : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // Aggregates such as the mean or median are passed over. If repetitions are asked for on
        // the command line, each overwrites the one before and the last remains.
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) {
                tempos_[r.benchmark_name()] = r.GetAdjustedRealTime();
                cpu_[r.benchmark_name()] = r.GetAdjustedCPUTime();
            }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // Looking up a benchmark that was filtered out inserts a zero, so the test on bruto below
        // also prevents a division by zero. Both times are per iteration and in the same unit,
        // which leaves the ratio without one.
        const double rotina = tempos_["BM_TotaisEParcelas"], bruto = tempos_["BM_SomaSQLBruta"];
        const double rotinaCpu = cpu_["BM_TotaisEParcelas"], brutoCpu = cpu_["BM_SomaSQLBruta"];
        if (bruto > 0)
            std::printf("totais e parcelas / SQL bruto: %.2f (processador %.2f)\n", rotina / bruto, brutoCpu > 0 ? rotinaCpu / brutoCpu : 0.0);
    }

private:
    std::map<std::string, double> tempos_, cpu_; // wall clock and processor
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir pasta;
    gArquivo = pasta.filePath(QStringLiteral("Telvarin.MDB"));
    // No prompt is expected: one would mean the measured path failed.
    ui::DialogosRoteiro silencioso([](const QString& motivo) {
        std::fprintf(stderr, "aviso inesperado: %s\n", qPrintable(motivo));
        std::abort();
    });
    ui::definirDialogos(&silencioso);
    gsUsuario = QStringLiteral("bench");
    gdPercentualICMS = -1;
    prepararBanco(gArquivo);

    benchmark::Initialize(&argc, argv);
    RelatorioComRazao relatorio;
    benchmark::RunSpecifiedBenchmarks(&relatorio);
    benchmark::Shutdown();
    // silencioso is a local of main, so the global pointer to it is cleared before it goes out of
    // scope.
    ui::definirDialogos(nullptr);
    // The connection is a global and would outlive main. It is let go here, while the temporary
    // folder and the application object still exist.
    goConexao.reset();
    return 0;
}
