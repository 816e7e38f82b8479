// The inventory at average cost of every product (the last entry up to a date and the plain
// averages of the entries of a quarter, with its work rows written, read and removed in one
// transaction) beside plain SQL through the raw SQLite API on the same file computing the same
// figures and writing the same rows.
//
// By default 1,000 products and 100,000 movement lines, which runs in seconds; --completo takes
// 10,000 products and 1,000,000 lines (--produtos=N and --movimentos=N set other sizes).
#include "bench/comum/sqlite_bruto.h"
#include "common/globais.h"
#include "platform/db/sqlite_texto.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teste/janela_principal.h"
#include "platform/ui/teste/roteiro.h"
#include "reports/inventario_custo_medio.h"
#include "schema/fixture/basedados_teste.h"

#include <QDate>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Times the program's own inventory against hand-written SQL on one test database and prints how
// far apart they are. The sizes come from the command line, povoarCusto fills the tables through
// gCustoBruto, and the two registered benchmarks then run in turn over the same quarter. Each
// leaves its last result in a variable of main, while ColetorCusto keeps the times by benchmark
// name. The closing lines print the time ratio and both sides' row counts and totals, so a fast
// but different answer shows up.
constexpr const char* kHDCusto = "HD-BENCH-CUSTO";
// The number of transactions is the line count divided by this, rounded down: 105 lines asked for
// give 10 transactions and 100 lines.
constexpr int kLinhasPorTransacao = 10;

// A second connection to the test database's file. main opens it before povoarCusto and closes it
// after the benchmarks, so nothing here may run outside that span.
sqlite3* gCustoBruto = nullptr;

// Half away from zero on the 15-digit decimal form, as the program rounds (1,005 gives 1,01).
double centavosCusto(double v)
{
    char texto[40];
    // 1.005 * 100 is 100.49999999999999 in binary, which std::round alone would take down to 100.
    // Fifteen digits print it as 100.5, which rounds to 101 and gives 1.01.
    std::snprintf(texto, sizeof texto, "%.15g", v * 100);
    return std::round(std::atof(texto)) / 100;
}

// Products in two sub-groups; transactions of ten lines over 2024, half entries (purchases),
// half sales, one in ten of another unit.
void povoarCusto(int produtos, int movimentos)
{
    // One transaction around the whole load, because SQLite would otherwise commit to disk after
    // each insert.
    bruto::executar(gCustoBruto, "BEGIN");
    bruto::executar(
        gCustoBruto,
        "INSERT INTO GrupoProduto (GrupoProdutoID, Descricao, UnidadeOperacionalID) VALUES (900, 'Geral', 7)");
    // custoMedioBruto joins each product to its sub-group and unit of measure with inner joins, so
    // without these rows and the unit below no product would be listed.
    bruto::executar(gCustoBruto,
                    "INSERT INTO SubGrupoProduto (SubGrupoProdutoID, GrupoProdutoID, Descricao, UnidadeOperacionalID) "
                    "VALUES (901, 900, 'Ferragens São Paulo', 7), (902, 900, 'Tintas Goiânia', 7)");
    bruto::executar(gCustoBruto,
                    "INSERT INTO UnidadeMedida (UnidadeMedidaID, Descricao, Simbologia, UnidadeOperacionalID) VALUES "
                    "(901, 'Peça', 'PÇ', 7)");
    bruto::executar(gCustoBruto,
                    "INSERT INTO Pessoa (PessoaID, Nome, TipoPessoaID, UnidadeOperacionalID) VALUES "
                    "(90001, 'Distribuidora Goiânia Ltda', 2, 7), (90002, 'Comércio São Paulo Ltda', 2, 7)");
    sqlite3_stmt* produto = bruto::preparar(
        gCustoBruto,
        "INSERT INTO Produto (ProdutoID, Codigo, Descricao, SubGrupoProdutoID, UnidadeMedidaID, ControlarEstoque, "
        "ValorReais, UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, ?, ?, 901, 1, 10, 7, 1)");
    for (int i = 1; i <= produtos; ++i) {
        const std::string codigo = "B-" + std::to_string(100000 + i);
        sqlite3_bind_int(produto, 1, 100000 + i);
        sqlite3_bind_text(produto, 2, codigo.c_str(), -1, SQLITE_TRANSIENT);
        // The multiplier scatters the descriptions so that their order differs from the ID order
        // and the sort by description has work to do. With 1000 products, product 1 gets number
        // 919 and product 2 gets 838.
        sqlite3_bind_text(produto, 3, ("Produto Goiânia " + std::to_string(i * 7919 % produtos)).c_str(), -1,
                          SQLITE_TRANSIENT);
        sqlite3_bind_int(produto, 4, i % 2 ? 901 : 902);
        bruto::passo(gCustoBruto, produto);
    }
    sqlite3_stmt* transacao = bruto::preparar(
        gCustoBruto,
        "INSERT INTO Transacao (TransacaoID, Data, SensoID, TipoTransacaoID, PessoaID, UnidadeOperacionalID, "
        "CentroCustoID, SituacaoID) VALUES (?, ?, ?, ?, ?, ?, 1, 1)");
    sqlite3_stmt* linha = bruto::preparar(
        gCustoBruto,
        "INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, Quantidade, ValorUnitario, "
        "UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, ?, ?, ?, ?, 1)");
    const int transacoes = movimentos / kLinhasPorTransacao;
    int linhas = 0;
    for (int t = 1; t <= transacoes; ++t) {
        const bool entrada = t % 2 == 1;
        // Multiples of ten are even, so the transactions of unit 808 are all sales.
        const int unidade = t % 10 == 0 ? 808 : 7;
        // Spreads the transactions evenly over the 366 days of 2024, in ID order. Of 10,000,
        // number 5000 falls 183 days after 1 January, on 2 July. The last one would give day 366,
        // and the final remainder brings it back to 1 January instead of leaving the year.
        const std::string data =
            QDate(2024, 1, 1).addDays(t * 366LL / transacoes % 366).toString(Qt::ISODate).toStdString();
        sqlite3_bind_int(transacao, 1, 900000 + t);
        sqlite3_bind_text(transacao, 2, data.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(transacao, 3, entrada ? 1 : 2);
        sqlite3_bind_int(transacao, 4, entrada ? 5 : 1);
        sqlite3_bind_int(transacao, 5, entrada ? 90001 : 90002);
        sqlite3_bind_int(transacao, 6, unidade);
        bruto::passo(gCustoBruto, transacao);
        for (int k = 0; k < kLinhasPorTransacao; ++k) {
            ++linhas;
            sqlite3_bind_int(linha, 1, linhas);
            sqlite3_bind_int(linha, 2, 900000 + t);
            // The remainder keeps the ID between 100001 and 100000 + produtos, the range inserted
            // above. With 1000 products, the first two lines of transaction 1 go to 100032 and
            // 100009.
            sqlite3_bind_int(linha, 3, 100001 + (t * 31 + k * 977) % produtos);
            sqlite3_bind_double(linha, 4, 1 + (linhas * 13) % 40);
            sqlite3_bind_double(linha, 5, centavosCusto(2 + (linhas * 37 % 9000) / 100.0));
            sqlite3_bind_int(linha, 6, unidade);
            bruto::passo(gCustoBruto, linha);
        }
    }
    for (sqlite3_stmt* s : {produto, transacao, linha}) sqlite3_finalize(s);
    bruto::executar(gCustoBruto, "COMMIT");
}

// Sums over all products of values already rounded per product, set beside the same sums taken
// from the program's rows in main.
struct ResultadoCusto {
    double quantidade = 0, totalUltima = 0, totalMedio = 0;
    int linhas = 0;
};

// The same figures as plain SQL: the products, the last entry up to the end and the window's
// averages, then the work rows written, read by description and removed in one transaction.
ResultadoCusto custoMedioBruto(const char* inicio, const char* fimExclusivo)
{
    // The zeros matter: a product with no entry keeps them and still gets its row.
    struct Compra {
        double qtd = 0, vu = 0, media = 0, total = 0;
    };
    std::unordered_map<long, Compra> compras;
    // The inner query finds each product's highest TransacaoID among entries before the end date,
    // so "last" follows the ID and not the date. MIN then picks the first line when that
    // transaction holds the product more than once. There is no lower date limit, so a purchase
    // from before the quarter counts.
    sqlite3_stmt* ultima = bruto::preparar(
        gCustoBruto,
        "SELECT tp.ProdutoID, tp.Quantidade, tp.ValorUnitario FROM TransacaoProduto tp WHERE tp.TransacaoProdutoID IN "
        "(SELECT MIN(l.TransacaoProdutoID) FROM TransacaoProduto l JOIN (SELECT p.ProdutoID, MAX(t.TransacaoID) AS u "
        "FROM Transacao t JOIN TransacaoProduto p ON t.TransacaoID = p.TransacaoID WHERE t.SensoID = 1 AND "
        "t.UnidadeOperacionalID = 7 AND t.Data < ?1 GROUP BY p.ProdutoID) x ON l.TransacaoID = x.u AND "
        "l.ProdutoID = x.ProdutoID GROUP BY l.ProdutoID)");
    // Dates are ISO text, whose alphabetical order is also the order of time. Comparing with the
    // day after the end takes in the whole last day.
    sqlite3_bind_text(ultima, 1, fimExclusivo, -1, SQLITE_TRANSIENT);
    while (sqlite3_step(ultima) == SQLITE_ROW) {
        Compra& c = compras[long(sqlite3_column_int64(ultima, 0))];
        c.qtd = sqlite3_column_double(ultima, 1);
        c.vu = sqlite3_column_double(ultima, 2);
    }
    // Plain averages, not weighted by quantity: entries of 10 at 2.00 and 30 at 4.00 give a unit
    // average of 3.00 and a total average of (20 + 120) / 2 = 70.00.
    sqlite3_stmt* medias = bruto::preparar(
        gCustoBruto,
        "SELECT tp.ProdutoID, COUNT(*), SUM(tp.ValorUnitario), SUM(tp.ValorUnitario * tp.Quantidade) FROM Transacao t "
        "JOIN TransacaoProduto tp ON t.TransacaoID = tp.TransacaoID WHERE t.SensoID = 1 AND t.UnidadeOperacionalID = 7 "
        "AND t.Data >= ?1 AND t.Data < ?2 GROUP BY tp.ProdutoID");
    sqlite3_bind_text(medias, 1, inicio, -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(medias, 2, fimExclusivo, -1, SQLITE_TRANSIENT);
    while (sqlite3_step(medias) == SQLITE_ROW) {
        // Never zero, since GROUP BY returns only products that have a line in the window.
        const double n = sqlite3_column_double(medias, 1);
        Compra& c = compras[long(sqlite3_column_int64(medias, 0))];
        c.media = centavosCusto(sqlite3_column_double(medias, 2) / n);
        c.total = centavosCusto(sqlite3_column_double(medias, 3) / n);
    }
    ResultadoCusto r;
    // Takes the write lock at once, so a wait for the other connection happens here under the busy
    // timeout and not halfway through the rows.
    bruto::executar(gCustoBruto, "BEGIN IMMEDIATE");
    // Run twice: first to clear rows left under this key, and again after the reading so that the
    // table ends without them.
    sqlite3_stmt* apagar =
        bruto::preparar(gCustoBruto, "DELETE FROM RelatorioCustoMedio WHERE NumeroHD = 'HD-BENCH-CUSTO'");
    bruto::passo(gCustoBruto, apagar);
    sqlite3_stmt* produtos = bruto::preparar(
        gCustoBruto,
        "SELECT p.ProdutoID, p.Codigo, p.Descricao FROM (Produto p JOIN UnidadeMedida u ON p.UnidadeMedidaID = "
        "u.UnidadeMedidaID) JOIN SubGrupoProduto s ON p.SubGrupoProdutoID = s.SubGrupoProdutoID ORDER BY p.ProdutoID");
    sqlite3_stmt* inserir = bruto::preparar(
        gCustoBruto,
        "INSERT INTO RelatorioCustoMedio (Sequencia, Codigo, Descricao, QuantidadeUltimaCompra, "
        "ValorUnitarioUltimaCompra, ValorUnitarioMedio, ValorTotalUltimaCompra, ValorTotalMedio, NumeroHD) VALUES "
        "(?, ?, ?, ?, ?, ?, ?, ?, 'HD-BENCH-CUSTO')");
    int sequencia = 0;
    while (sqlite3_step(produtos) == SQLITE_ROW) {
        // operator[] adds a zeroed entry for a product that had no purchase, which leaves the sums
        // below unchanged.
        const Compra c = compras[long(sqlite3_column_int64(produtos, 0))];
        sqlite3_bind_int(inserir, 1, ++sequencia);
        sqlite3_bind_text(inserir, 2, reinterpret_cast<const char*>(sqlite3_column_text(produtos, 1)), -1,
                          SQLITE_TRANSIENT);
        sqlite3_bind_text(inserir, 3, reinterpret_cast<const char*>(sqlite3_column_text(produtos, 2)), -1,
                          SQLITE_TRANSIENT);
        sqlite3_bind_double(inserir, 4, centavosCusto(c.qtd));
        sqlite3_bind_double(inserir, 5, centavosCusto(c.vu));
        sqlite3_bind_double(inserir, 6, c.media);
        // The total comes from the unrounded quantity and price and is rounded once. The averages
        // were rounded when read, so they are bound as they are.
        sqlite3_bind_double(inserir, 7, centavosCusto(c.qtd * c.vu));
        sqlite3_bind_double(inserir, 8, c.total);
        bruto::passo(gCustoBruto, inserir);
    }
    // Sequencia settles the order of rows with equal descriptions. The loop only steps through the
    // rows to count them.
    sqlite3_stmt* ler =
        bruto::preparar(gCustoBruto, "SELECT * FROM RelatorioCustoMedio WHERE NumeroHD = 'HD-BENCH-CUSTO' ORDER BY "
                                     "Descricao, Sequencia");
    while (sqlite3_step(ler) == SQLITE_ROW) ++r.linhas;
    bruto::passo(gCustoBruto, apagar);
    // The statements are prepared and finalized on every call, so that cost is part of the time
    // measured.
    for (sqlite3_stmt* s : {ultima, medias, apagar, produtos, inserir, ler}) sqlite3_finalize(s);
    bruto::executar(gCustoBruto, "COMMIT");
    for (const auto& [id, c] : compras) {
        r.quantidade += centavosCusto(c.qtd);
        r.totalUltima += centavosCusto(c.qtd * c.vu);
        r.totalMedio += c.total;
    }
    return r;
}

class ColetorCusto : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // Skips the aggregate rows the library adds for repetitions. The time comes in the unit of
        // the benchmark, milliseconds for both registered here.
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) tempos[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> tempos; // milliseconds
};

// Takes the size arguments out of argv before the benchmark library reads it.
void lerTamanho(int& argc, char** argv, int& produtos, int& movimentos)
{
    // Arguments not recognised here move down over the ones taken out, starting after the program
    // name, and stay for benchmark::Initialize.
    int j = 1;
    for (int i = 1; i < argc; ++i) {
        // Later arguments win: --completo --produtos=500 gives 500 products and 1,000,000 lines.
        if (std::strcmp(argv[i], "--completo") == 0) {
            produtos = 10000;
            movimentos = 1000000;
        } else if (std::strncmp(argv[i], "--produtos=", 11) == 0) {
            // atoi gives 0 for text that is no number. The minimum of 1 keeps the remainders by
            // produtos in povoarCusto from dividing by zero.
            produtos = std::max(1, std::atoi(argv[i] + 11));
        } else if (std::strncmp(argv[i], "--movimentos=", 13) == 0) {
            // At least one full transaction, as povoarCusto divides by the number of transactions.
            movimentos = std::max(kLinhasPorTransacao, std::atoi(argv[i] + 13));
        } else {
            argv[j++] = argv[i];
        }
    }
    argc = j;
}

} // namespace

int main(int argc, char** argv)
{
    int produtos = 1000;
    int movimentos = 100000;
    lerTamanho(argc, argv, produtos, movimentos);
    ui::teste::garantirAplicacao();
    benchmark::Initialize(&argc, argv);
    ColetorCusto coletor;
    // Declared outside the try block because both results are read after the database is gone.
    relatorios::InventarioCustoMedio nucleo;
    ResultadoCusto bruto;
    try {
        schema::teste::BaseDadosTeste base;
        ui::teste::JanelaPrincipalTeste janela;
        // The services point to a local window, so they are cleared below before it is destroyed.
        ui::definirServicos(&janela);
        // The same key that custoMedioBruto writes as a literal in its SQL; the two must change
        // together.
        gsNumeroHD = QString::fromLatin1(kHDCusto);
        if (sqlite3_open(base.arquivo().toUtf8().constData(), &gCustoBruto) != SQLITE_OK)
            throw std::runtime_error("não abriu");
        db::sqlite::registrarFuncoesTexto(gCustoBruto);
        sqlite3_busy_timeout(gCustoBruto, 5000);
        povoarCusto(produtos, movimentos);
        std::printf("%d produtos, %d linhas de movimento\n", produtos, movimentos);
        const relatorios::FiltroCustoMedio trimestre{0, false, QStringLiteral("01/07/2024"),
                                                     QStringLiteral("30/09/2024")};
        benchmark::RegisterBenchmark("BM_InventarioCustoMedio/trimestre", [&](benchmark::State& state) {
            for (auto _ : state) nucleo = relatorios::msImprimirCustoMedio(trimestre, 1);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_InventarioCustoMedioBruto/trimestre", [&](benchmark::State& state) {
            // The same quarter as the filter above, which names its last day, 30 September, where
            // this side takes the day after.
            for (auto _ : state) bruto = custoMedioBruto("2024-07-01", "2024-10-01");
        })->Unit(benchmark::kMillisecond);
        benchmark::RunSpecifiedBenchmarks(&coletor);
        sqlite3_close(gCustoBruto);
        ui::definirServicos(nullptr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    // A benchmark left out by a filter has no entry and reads as 0, hence the check before
    // dividing.
    const double n = coletor.tempos["BM_InventarioCustoMedio/trimestre"];
    const double b = coletor.tempos["BM_InventarioCustoMedioBruto/trimestre"];
    const double razao = b > 0 ? n / b : 0;
    std::printf("\n== inventário com custo médio: núcleo %.1f ms, SQL direto %.1f ms, razão %.2f (%s)\n", n, b, razao,
                razao <= 2.0 ? "dentro de 2x" : "ACIMA de 2x");
    // Adds up the program's rows by column name, to stand beside the sums of ResultadoCusto.
    double quantidade = 0, totalUltima = 0, totalMedio = 0;
    for (int i = 0; i < nucleo.dados.quantidadeLinhas(); ++i) {
        quantidade += nucleo.dados.valor(i, QStringLiteral("QuantidadeUltimaCompra")).toDouble();
        totalUltima += nucleo.dados.valor(i, QStringLiteral("ValorTotalUltimaCompra")).toDouble();
        totalMedio += nucleo.dados.valor(i, QStringLiteral("ValorTotalMedio")).toDouble();
    }
    std::printf("linhas: núcleo %d, SQL direto %d; quantidade %.2f / %.2f; custo da última compra %.2f / %.2f; "
                "custo médio %.2f / %.2f\n",
                nucleo.dados.quantidadeLinhas(), bruto.linhas, quantidade, bruto.quantidade, totalUltima,
                bruto.totalUltima, totalMedio, bruto.totalMedio);
    return 0;
}
