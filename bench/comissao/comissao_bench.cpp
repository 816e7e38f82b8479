// The commission computation over a month of 100,000 product lines (10,000 sales of ten lines
// and one title each, 50 sellers) by the rate typed on the sale, beside the same work as plain
// SQL through the raw SQLite API on the same file: per sale its header read, the header, its
// title and its lines written with base, rate and commission, and its mark, in one
// transaction. The target is a ratio of 2 at most.
#include "bench/comum/base_modelo.h"
#include "bench/comum/medianas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/sqlite_texto.h"
#include "platform/ui/teste/roteiro.h"
#include "receivables/comissao_calculo.h"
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

// Times the program's commission calculation for one month against prepared SQL that follows the
// same steps. A raw SQLite handle seeds the sales, and the program's connection then opens on the
// same file. Commission columns are cleared before each timed pass. The program's benchmark stores
// the sum of its line commissions, and the raw one must arrive at exactly that sum, so it has to
// run second. Both connections are closed before the temporary folder is deleted.
constexpr int kVendas = 10000;
constexpr int kLinhasPorVenda = 10;
constexpr int kVendedores = 50;

sqlite3* gBruto = nullptr;

void executarBruto(sqlite3* db, const std::string& sql)
{
    char* erro = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &erro) != SQLITE_OK) {
        const std::string texto = erro ? erro : "erro";
        sqlite3_free(erro);
        throw std::runtime_error(texto + ": " + sql);
    }
}

// For queries of one number: gives the first column of the first row, with NULL read as 0.
double somar(sqlite3* db, const char* sql)
{
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    sqlite3_step(s);
    const double v = sqlite3_column_double(s, 0);
    sqlite3_finalize(s);
    return v;
}

sqlite3_stmt* preparar(const char* sql)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(gBruto, sql, -1, &s, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(gBruto));
    return s;
}

// Accepts a row as well as completion, so it serves both the reads and the writes. It does not
// reset the statement: the caller does, once it has taken the columns it needs.
void passo(sqlite3_stmt* s)
{
    const int r = sqlite3_step(s);
    if (r != SQLITE_DONE && r != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(gBruto));
}

void povoar()
{
    executarBruto(gBruto, "BEGIN");
    // Sellers get keys 1001 to 1050, the range that 1001 + i % kVendedores picks from below. Each
    // ends up with 200 sales.
    for (int v = 1; v <= kVendedores; ++v)
        executarBruto(gBruto, "INSERT INTO Pessoa (PessoaID, Nome, TipoPessoaID, UnidadeOperacionalID) VALUES ("
                                  + std::to_string(1000 + v) + ", 'Vendedor de Goiânia " + std::to_string(v)
                                  + "', 1, 7)");
    executarBruto(gBruto, "INSERT INTO Pessoa (PessoaID, Nome, TipoPessoaID, UnidadeOperacionalID) VALUES (900, "
                          "'Comércio São Paulo Ltda', 2, 7)");
    sqlite3_stmt* venda = preparar(
        "INSERT INTO Transacao (TransacaoID, UnidadeOperacionalID, CentroCustoID, TipoTransacaoID, SensoID, Data, "
        "PessoaID, VendedorID, ValorTotalProdutos, ValorTotalServicos, ValorTotalTransacao, ValorTotalIPI, "
        "PercentualComissaoVenda, ComissaoProcessamentoID) VALUES (?, 7, 1, 1, 2, ?, 900, ?, ?, 0, ?, ?, ?, 0)");
    sqlite3_stmt* linha = preparar("INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ValorTotal, "
                                   "ValorIPI, UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, ?, ?, 7, 1)");
    sqlite3_stmt* titulo = preparar(
        "INSERT INTO Lancamento (LancamentoID, SensoLancamentoID, SituacaoID, PessoaID, TransacaoID, DataEmissao, "
        "DataVencimento, ValorOriginal, ValorOriginalSaldo, UnidadeOperacionalID, CentroCustoID) VALUES (?, 1, 5, 900, "
        "?, ?, '2015-04-30', ?, ?, 7, 1)");
    char data[16];
    long chaveLinha = 0;
    for (int i = 1; i <= kVendas; ++i) {
        // The remainder gives days 1 to 31, so every sale falls inside the month that is
        // calculated.
        std::snprintf(data, sizeof data, "2015-03-%02d", 1 + i % 31);
        double produtos = 0;
        for (int l = 0; l < kLinhasPorVenda; ++l) {
            // Net value of the line, from 100 to 196. The ten lines of sale 1 are worth 101 to 110
            // and add up to 1055.
            const double valor = 100 + (i + l) % 97;
            produtos += valor;
            sqlite3_bind_int64(linha, 1, ++chaveLinha);
            sqlite3_bind_int64(linha, 2, i);
            // The line total includes 10% of IPI, stored apart in the next column, so that total
            // less IPI gives the net value back. The line of 101 is stored as 111.10 and 10.10.
            sqlite3_bind_double(linha, 3, valor * 1.1);
            sqlite3_bind_double(linha, 4, valor * 0.1);
            // Lines are written before the sale they belong to. This works because main turned
            // foreign keys off on this connection.
            passo(linha);
            sqlite3_reset(linha);
        }
        // Sale 1 has 1055 in products and a total of 1160.50. The IPI of the header is taken as
        // the difference, 105.50, so that the three figures agree after rounding.
        const double total = gfArredondar(produtos * 1.1, 2);
        sqlite3_bind_int64(venda, 1, i);
        sqlite3_bind_text(venda, 2, data, -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(venda, 3, 1001 + i % kVendedores);
        sqlite3_bind_double(venda, 4, produtos);
        sqlite3_bind_double(venda, 5, total);
        sqlite3_bind_double(venda, 6, total - produtos);
        // Rates go from 1 to 5 percent; sale 1 has 2.
        sqlite3_bind_double(venda, 7, 1 + i % 5);
        passo(venda);
        sqlite3_reset(venda);
        sqlite3_bind_int64(titulo, 1, i);
        sqlite3_bind_int64(titulo, 2, i);
        sqlite3_bind_text(titulo, 3, data, -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(titulo, 4, total);
        sqlite3_bind_double(titulo, 5, total);
        passo(titulo);
        sqlite3_reset(titulo);
    }
    for (sqlite3_stmt* s : {venda, linha, titulo}) sqlite3_finalize(s);
    executarBruto(gBruto, "COMMIT");
}

void limpar()
{
    executarBruto(gBruto, "BEGIN");
    // Without this the final comparison would prove little: the sum checked after the raw side
    // could be made of commissions left by the program's side.
    executarBruto(gBruto, "UPDATE Transacao SET BaseComissao = Null, AliquotaComissaoAplicada = Null, ValorComissao = "
                          "Null, ComissaoProcessada = Null");
    executarBruto(gBruto, "UPDATE Lancamento SET BaseComissao = Null, ValorComissao = Null");
    executarBruto(gBruto, "UPDATE TransacaoProduto SET BaseComissao = Null, ValorComissao = Null");
    executarBruto(gBruto, "COMMIT");
}

// The same reads and writes, prepared once.
void calcularBruto()
{
    // Takes the write lock before the first read, so the sales cannot change between being listed
    // and being written.
    executarBruto(gBruto, "BEGIN IMMEDIATE");
    // The dates are ISO text, so both ends of the month are compared correctly and included. The
    // separate IS NULL test is needed because NULL <> 13 is not true in SQL, and sales without a
    // situation would drop out.
    sqlite3_stmt* vendas = preparar(
        "SELECT t.TransacaoID FROM Transacao t WHERE t.Data >= '2015-03-01' AND t.Data <= '2015-03-31' AND "
        "t.UnidadeOperacionalID = 7 AND t.SensoID = 2 AND t.TipoTransacaoID IN (1, 2, 3) AND (t.SituacaoID IS NULL OR "
        "t.SituacaoID <> 13) ORDER BY t.TransacaoID");
    sqlite3_stmt* cabecalho = preparar("SELECT ValorTotalProdutos + ValorTotalServicos, ValorTotalTransacao, "
                                       "ValorTotalIPI, PercentualComissaoVenda FROM Transacao WHERE TransacaoID = ?");
    sqlite3_stmt* gravaCabecalho = preparar("UPDATE Transacao SET BaseComissao = ?, BaseDescontoComissao = 0, "
                                            "AliquotaComissaoAplicada = ?, ValorComissao = ? WHERE TransacaoID = ?");
    sqlite3_stmt* titulos = preparar("SELECT LancamentoID, ValorOriginal FROM Lancamento WHERE TransacaoID = ?");
    sqlite3_stmt* gravaTitulo = preparar("UPDATE Lancamento SET BaseComissao = ?, BaseDescontoComissao = 0, "
                                         "AliquotaComissaoAplicada = ?, ValorComissao = ? WHERE LancamentoID = ?");
    sqlite3_stmt* linhas =
        preparar("SELECT TransacaoProdutoID, ValorTotal - ValorIPI FROM TransacaoProduto WHERE TransacaoID = ?");
    sqlite3_stmt* gravaLinha = preparar("UPDATE TransacaoProduto SET BaseComissao = ?, AliquotaComissaoAplicada = ?, "
                                        "ValorComissao = ? WHERE TransacaoProdutoID = ?");
    sqlite3_stmt* marca = preparar("UPDATE Transacao SET ComissaoProcessada = 'A' WHERE TransacaoID = ?");
    // The keys are collected before anything is written, so that no cursor is open over Transacao
    // while its rows are updated.
    std::vector<long> ids;
    while (sqlite3_step(vendas) == SQLITE_ROW) ids.push_back(long(sqlite3_column_int64(vendas, 0)));
    for (long t : ids) {
        sqlite3_bind_int64(cabecalho, 1, t);
        passo(cabecalho);
        const double base = sqlite3_column_double(cabecalho, 0);
        const double total = sqlite3_column_double(cabecalho, 1);
        // Share of the IPI in the sale's total, in percent: for sale 1, 105.50 of 1160.50 is about
        // 9.09. A sale with total zero gets 0 instead of a division by zero.
        const double extras = total == 0 ? 0 : sqlite3_column_double(cabecalho, 2) * 100 / total;
        const double taxa = sqlite3_column_double(cabecalho, 3);
        // Comes after the four reads because a reset ends the row and its columns can no longer be
        // read.
        sqlite3_reset(cabecalho);
        // Works for the header, title and line updates alike because all three take base, rate,
        // commission and key in that order. A new update has to keep it.
        const auto gravar = [](sqlite3_stmt* s, double b, double r, long id) {
            sqlite3_bind_double(s, 1, gfArredondar(b, 2));
            sqlite3_bind_double(s, 2, gfArredondar(r, 2));
            // The commission is worked out from the unrounded base and rate and rounded only at
            // the end. The line of 101 at 2 percent gives 2.02.
            sqlite3_bind_double(s, 3, gfArredondar(b * r / 100, 2));
            sqlite3_bind_int64(s, 4, id);
            passo(s);
            sqlite3_reset(s);
        };
        gravar(gravaCabecalho, base, taxa, t);
        const auto porLinha = [&](sqlite3_stmt* leitura, sqlite3_stmt* escrita, bool titulo) {
            // Rows are read in full before the first write, so the table being updated is not
            // being scanned at the same time.
            std::vector<std::pair<long, double>> lidas;
            sqlite3_bind_int64(leitura, 1, t);
            while (sqlite3_step(leitura) == SQLITE_ROW)
                lidas.emplace_back(long(sqlite3_column_int64(leitura, 0)), sqlite3_column_double(leitura, 1));
            sqlite3_reset(leitura);
            for (const auto& [id, valor] : lidas)
                gravar(escrita, titulo ? valor * (100 - extras) / 100 : valor, taxa, id);
        };
        // A title's value still contains the IPI, so the share in extras is taken off: 1160.50
        // less 9.09 percent is 1055, the same base as the header's.
        porLinha(titulos, gravaTitulo, true);
        // The query for the lines already subtracts the IPI, so their values are used as they are.
        // For sale 1 the ten commissions add up to 21.10, the header's own commission.
        porLinha(linhas, gravaLinha, false);
        // The sale is marked after its header, titles and lines are written.
        sqlite3_bind_int64(marca, 1, t);
        passo(marca);
        sqlite3_reset(marca);
    }
    for (sqlite3_stmt* s : {vendas, cabecalho, gravaCabecalho, titulos, gravaTitulo, linhas, gravaLinha, marca})
        sqlite3_finalize(s);
    executarBruto(gBruto, "COMMIT");
}

} // namespace

int main(int argc, char** argv)
{
    ui::teste::garantirAplicacao();
    ui::DialogosRoteiro roteiro; // no prompt is expected; one would throw
    // Points at a local of main, and is set back to null before the normal return.
    ui::definirDialogos(&roteiro);
    gsTipoAcesso = QStringLiteral("ACCESS");
    gdtDataTrabalho = QDate(2015, 4, 2);
    glUsuarioID = 2;
    glSistemaID = 3;
    benchmark::Initialize(&argc, argv);

    bench::Medianas medianas;
    bool conferem = true;
    try {
        QTemporaryDir pasta;
        const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("Telvarin.MDB"));
        gBruto = bruto::abrirCopiaDoModelo(arquivo);
        executarBruto(gBruto, "PRAGMA foreign_keys = OFF"); // the lines' products are not the point
        povoar();
        executarBruto(gBruto, "UPDATE Configuracao SET OrigemPercentualComissao = 1");
        // Statistics are gathered once the tables are full, and before the program's connection
        // opens.
        executarBruto(gBruto, "ANALYZE");
        db::ParametrosConexao p;
        p.tipoAcesso = gsTipoAcesso;
        p.arquivo = arquivo;
        goConexao = db::Conexao::abrir(p);
        // Carries the result from one benchmark to the other. It lives in this block and the
        // lambdas refer to it, so the benchmarks have to be run before the block ends.
        double esperado = 0;

        benchmark::RegisterBenchmark("BM_CalculoComissao",
                                     [&](benchmark::State& state) {
                                         for (auto _ : state) {
                                             // Clearing touches every sale, title and line, so it
                                             // is left out of the time.
                                             state.PauseTiming();
                                             limpar();
                                             state.ResumeTiming();
                                             const contas::ResumoComissao r =
                                                 contas::calcularComissaoPeriodo(QDate(2015, 3, 1), QDate(2015, 3, 31));
                                             // Success alone is not enough: a pass that calculated
                                             // fewer than the 10,000 sales would look faster than
                                             // it is.
                                             if (!r.resultado.ok || r.calculadas != kVendas)
                                                 state.SkipWithError("falhou");
                                         }
                                         esperado = somar(gBruto, "SELECT SUM(ValorComissao) FROM TransacaoProduto");
                                     })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(5);
        benchmark::RegisterBenchmark("BM_SqlDireto",
                                     [&](benchmark::State& state) {
                                         for (auto _ : state) {
                                             state.PauseTiming();
                                             limpar();
                                             state.ResumeTiming();
                                             calcularBruto();
                                         }
                                         // The comparison is exact, so a difference of one cent in
                                         // one line is enough to fail it. The test for a positive
                                         // sum also fails the check when the program's benchmark
                                         // was filtered out and esperado is still 0.
                                         conferem = conferem
                                                    && somar(gBruto, "SELECT SUM(ValorComissao) FROM TransacaoProduto")
                                                           == esperado
                                                    && esperado > 0;
                                     })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(5);
        benchmark::RunSpecifiedBenchmarks(&medianas);
        // Both connections release the file before pasta removes the folder.
        goConexao->fechar();
        goConexao.reset();
        sqlite3_close(gBruto);
        gBruto = nullptr;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("\n== resumo (%d vendas de %d linhas, %d vendedores)\n", kVendas, kLinhasPorVenda, kVendedores);
    medianas.imprimirRazao("cálculo das comissões", "BM_CalculoComissao", "BM_SqlDireto", 2.0);
    // A mismatch is only announced; the exit code stays 0. Anyone reading the ratio should look
    // for this line first.
    if (!conferem) std::printf("ATENÇÃO: as comissões calculadas não conferem\n");
    ui::definirDialogos(nullptr);
    return 0;
}
