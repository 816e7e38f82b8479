// The 990th product line of a sale order (the line written, the product totals, the service
// totals and the grand total written again, the installments of the 30/60 condition replaced,
// in one database transaction) beside the same work as plain SQL through the raw SQLite API on
// the same file: the line inserted, the 990 lines and the service lines read and summed, the
// three header updates, the installments deleted and two inserted, between BEGIN IMMEDIATE and
// COMMIT. Each run takes its line away again outside the measured time.
#include "bench/comum/base_modelo.h"
#include "common/globais.h"
#include "orders/gravacao_previa.h"
#include "orders/linhas_previa.h"
#include "platform/db/conexao.h"
#include "platform/db/sqlite_texto.h"
#include "platform/ui/teste/roteiro.h"
#include "schema/fixture/basedados_teste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>

namespace {

// Products run from 1 to 990 but povoar gives the hand-made order lines for 1 to 989 only. Product
// 990 is left for the measured line.
constexpr int kLinhas = 990;
constexpr long kPreviaBruta = 900000;  // a second order of the same lines, written by hand
// Added to the product number it gives line keys 10000001 to 10000989. The copy into the core's
// order subtracts the same figure as a literal in its SQL, so the two have to change together.
constexpr long kChaveBruta = 10000000; // keys of the hand-made rows, far from the core's

// The raw side's own connection. The core works on the same file through goConexao, so the two
// share data only through what each has committed.
sqlite3* gBruto = nullptr;

void executarBruto(const char* sql)
{
    char* erro = nullptr;
    if (sqlite3_exec(gBruto, sql, nullptr, nullptr, &erro) != SQLITE_OK) {
        // The message belongs to SQLite's allocator: it is copied before sqlite3_free so that the
        // exception can still carry it.
        const std::string texto = erro ? erro : "erro";
        sqlite3_free(erro);
        throw std::runtime_error(texto);
    }
}

// The caller owns the statement and has to finalize it before gBruto is closed.
sqlite3_stmt* prepararBruto(const char* sql)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(gBruto, sql, -1, &s, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(gBruto));
    return s;
}

// Runs a statement to its first result and rewinds it for the next use. The reset keeps the bound
// values, so a caller binds again just what changes. A query with several rows can't go through
// here, as it would restart after the first one; linhaBruta steps those itself.
void passoBruto(sqlite3_stmt* s)
{
    const int r = sqlite3_step(s);
    if (r != SQLITE_DONE && r != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(gBruto));
    sqlite3_reset(s);
}

// 990 products, a client in São Paulo with its address, the 30/60 condition, and the hand-made
// order with its first 989 lines.
void povoar()
{
    // One transaction around the whole load: without it each of the nearly two thousand inserts
    // would be a commit of its own.
    executarBruto("BEGIN");
    executarBruto("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, PrefixoDDD, UnidadeOperacionalID) VALUES (1, "
                  "'São Paulo', 1, '11', 7)");
    executarBruto("INSERT INTO Bairro (BairroID, CidadeID, Descricao, UnidadeOperacionalID) VALUES (1, 1, 'Sé', 7)");
    executarBruto("INSERT INTO Pessoa (PessoaID, TipoPessoaID, Nome, CpfCnpj, UnidadeOperacionalID, Desabilitado) "
                  "VALUES (100, 2, 'Comércio São Bento Ltda', '11222333000181', 7, 0)");
    executarBruto("INSERT INTO PessoaEndereco (PessoaEnderecoID, PessoaID, TipoEnderecoID, Logradouro, BairroID, "
                  "UnidadeOperacionalID) VALUES (1, 100, 2, 'Rua São Bento', 1, 7)");
    // Two installments, the first after 30 days and the next 30 later. From 2024-06-10 that gives
    // 2024-07-10 and 2024-08-09, the dates linhaBruta writes as literals.
    executarBruto(
        "INSERT INTO CondicaoPagamento (CondicaoPagamentoID, TipoLancamentoID, Descricao, QuantidadeParcelas, "
        "Periodo, DiasPrimeiraParcela, Entrada, PercentualEntrada, UnidadeOperacionalID) VALUES (2, 1, "
        "'30/60 dias', 2, 30, 30, 0, 0, 7)");
    executarBruto("INSERT INTO Pedido (PedidoID, UnidadeOperacionalID, CentroCustoID, SituacaoID) VALUES (900000, 7, "
                  "1, 7)");
    executarBruto("INSERT INTO PreviaTransacao (PreviaTransacaoID, PedidoID, SensoID, TipoPreviaTransacaoID, "
                  "DataInclusao, ClienteID, CondicaoPagamentoID, TipoLancamentoID, UnidadeOperacionalID, "
                  "CentroCustoID, SituacaoID) VALUES (900000, 900000, 2, 1, '2024-06-10', 100, 2, 1, 7, 1, 14)");
    sqlite3_stmt* p = prepararBruto("INSERT INTO Produto (ProdutoID, Codigo, Descricao, ValorReais, AliquotaIPI, "
                                    "UnidadeOperacionalID, CentroCustoID, ControlarEstoque, ExibirSaida) VALUES (?, ?, "
                                    "?, 10, 0, 7, 1, 1, 1)");
    sqlite3_stmt* l =
        prepararBruto("INSERT INTO PreviaTransacaoProduto (PreviaTransacaoProdutoID, UnidadeOperacionalID, "
                      "CentroCustoID, PreviaTransacaoID, ProdutoID, ValorUnitario, Quantidade, "
                      "ValorTotal) VALUES (?, 7, 1, 900000, ?, 10, ?, ?)");
    for (int n = 1; n <= kLinhas; ++n) {
        const std::string codigo = "P" + std::to_string(n);
        const std::string descricao = "Parafuso " + std::to_string(n);
        sqlite3_bind_int(p, 1, n);
        // SQLITE_TRANSIENT makes SQLite copy the text: the binding outlives the step, while the
        // string dies at the end of the iteration.
        sqlite3_bind_text(p, 2, codigo.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(p, 3, descricao.c_str(), -1, SQLITE_TRANSIENT);
        passoBruto(p);
        // The last product gets no line here; its line is the one each run inserts.
        if (n < kLinhas) {
            sqlite3_bind_int64(l, 1, kChaveBruta + n);
            sqlite3_bind_int(l, 2, n);
            // Quantities go round from 1 to 7 at a price of 10: n = 6 gives 7 and a total of 70, n
            // = 7 gives 1 and a total of 10. The 989 lines add up to 39,530.
            sqlite3_bind_double(l, 3, 1 + n % 7);
            sqlite3_bind_double(l, 4, 10.0 * (1 + n % 7));
            passoBruto(l);
        }
    }
    sqlite3_finalize(p);
    sqlite3_finalize(l);
    executarBruto("COMMIT");
}

// The statements of the raw side, prepared once in main so that their parsing stays out of the
// measured time. main fills the struct by position, so the order of the fields has to match the
// order of the prepararBruto calls there.
struct Bruto {
    sqlite3_stmt* linha;
    sqlite3_stmt* linhas;
    sqlite3_stmt* produtos;
    sqlite3_stmt* servicos;
    sqlite3_stmt* totalServicos;
    sqlite3_stmt* total;
    sqlite3_stmt* apagarParcelas;
    sqlite3_stmt* parcela;
    sqlite3_stmt* tirarLinha;
};

// Rounds to two decimals, halves away from zero: 0.125 becomes 0.13.
double centavos(double v) { return std::round(v * 100.0) / 100.0; }

// The same writes by hand.
void linhaBruta(const Bruto& b)
{
    // IMMEDIATE takes the write lock at once, so any wait for the other connection happens here
    // and not halfway through the writes.
    executarBruto("BEGIN IMMEDIATE");
    // Product 990, quantity 3, total 30, with the price of 10 fixed in the SQL: the same line the
    // core's benchmark saves.
    sqlite3_bind_int(b.linha, 1, kLinhas);
    sqlite3_bind_double(b.linha, 2, 3);
    sqlite3_bind_double(b.linha, 3, 30);
    passoBruto(b.linha);
    double produtos = 0, ipi = 0, icms = 0, st = 0;
    // Read after the insert and on the same connection, so the new line is among the rows although
    // nothing is committed yet. A tax column that is null reads as 0.
    while (sqlite3_step(b.linhas) == SQLITE_ROW) {
        // Each line is rounded before it is added, so the sum is one of whole cents. With the new
        // line it comes to 39,560.
        produtos += centavos(sqlite3_column_double(b.linhas, 0) * sqlite3_column_double(b.linhas, 1));
        ipi += sqlite3_column_double(b.linhas, 2);
        icms += sqlite3_column_double(b.linhas, 3);
        st += sqlite3_column_double(b.linhas, 4);
    }
    // The cursor has to be rewound, or the statement could not start from the first row in the
    // next run.
    sqlite3_reset(b.linhas);
    sqlite3_bind_double(b.produtos, 1, produtos);
    sqlite3_bind_double(b.produtos, 2, ipi);
    sqlite3_bind_double(b.produtos, 3, icms);
    sqlite3_bind_double(b.produtos, 4, st);
    passoBruto(b.produtos);
    // Stays 0 when the order has no service lines; the header is updated all the same.
    double servicos = 0;
    while (sqlite3_step(b.servicos) == SQLITE_ROW) servicos += sqlite3_column_double(b.servicos, 0);
    sqlite3_reset(b.servicos);
    sqlite3_bind_double(b.totalServicos, 1, servicos);
    passoBruto(b.totalServicos);
    // IPI and ICMS went into their own header columns above; the grand total takes the products,
    // the ST and the services.
    const double total = centavos(produtos + st + servicos);
    sqlite3_bind_double(b.total, 1, total);
    passoBruto(b.total);
    // The two inserts below use fixed keys, so the rows of the previous run have to go first.
    passoBruto(b.apagarParcelas);
    // The first installment is the rounded half and the second takes what remains, so the two add
    // up to the total even when it has an odd cent. 39,560 gives 19,780 twice.
    const double primeira = centavos(total / 2);
    const struct {
        long chave;
        const char* vencimento;
        double valor;
    } parcelas[] = {{kChaveBruta + 1, "2024-07-10", primeira},
                    {kChaveBruta + 2, "2024-08-09", centavos(total - primeira)}};
    for (const auto& p : parcelas) {
        sqlite3_bind_int64(b.parcela, 1, p.chave);
        // The dates are string literals that live as long as the program, so SQLite needs no copy
        // of them.
        sqlite3_bind_text(b.parcela, 2, p.vencimento, -1, SQLITE_STATIC);
        sqlite3_bind_double(b.parcela, 3, p.valor);
        passoBruto(b.parcela);
    }
    executarBruto("COMMIT");
}

// Prints as the console reporter does and also keeps the times by benchmark name, so that main can
// compare the two sides after the run.
class ColetorPedido : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // Aggregate rows such as means are passed over. The times are per iteration in the
        // benchmark's own unit, milliseconds here as both are registered so. A repeated name keeps
        // its last run.
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration) {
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
    glUsuarioID = 2;
    glGrupoUsuarioID = 1;
    // The same day as the inclusion date of the hand-made order, so both orders count their due
    // dates from one date.
    gdtDataTrabalho = QDate(2024, 6, 10);
    benchmark::Initialize(&argc, argv);

    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("Telvarin.MDB"));
    ColetorPedido coletor;
    double totalNucleo = 0, totalBruto = 0;
    try {
        // The raw connection comes first: the file has to be there and filled by povoar before the
        // core opens the same path.
        gBruto = bruto::abrirCopiaDoModelo(arquivo);
        // Two connections write to one file: a locked database is retried for up to 5 seconds
        // before it counts as an error.
        sqlite3_busy_timeout(gBruto, 5000);
        povoar();
        const Bruto b{
            prepararBruto("INSERT INTO PreviaTransacaoProduto (PreviaTransacaoProdutoID, UnidadeOperacionalID, "
                          "CentroCustoID, PreviaTransacaoID, ProdutoID, ValorUnitario, Quantidade, ValorItemOriginal, "
                          "ValorTotal, ValorDesconto) VALUES (20000000, 7, 1, 900000, ?, 10, ?, 10, ?, 0)"),
            prepararBruto("SELECT ValorUnitario, Quantidade, ValorIPI, ValorICMS, ValorICMSSubst FROM "
                          "PreviaTransacaoProduto WHERE PreviaTransacaoID = 900000"),
            prepararBruto("UPDATE PreviaTransacao SET ValorTotalProdutos = ?, ValorTotalIPI = ?, ValorTotalICMS = ?, "
                          "TotalICMSSubst = ? WHERE PreviaTransacaoID = 900000"),
            prepararBruto("SELECT ValorTotal FROM PreviaTransacaoServico WHERE PreviaTransacaoID = 900000"),
            prepararBruto("UPDATE PreviaTransacao SET ValorTotalServicos = ? WHERE PreviaTransacaoID = 900000"),
            prepararBruto("UPDATE PreviaTransacao SET ValorTotalPreviaTransacao = ? WHERE PreviaTransacaoID = 900000"),
            prepararBruto("DELETE FROM PreviaTransacaoParcela WHERE PreviaTransacaoID = 900000"),
            prepararBruto("INSERT INTO PreviaTransacaoParcela (PreviaTransacaoParcelaID, PreviaTransacaoID, "
                          "DataVencimento, ValorParcela, UnidadeOperacionalID, CentroCustoID) VALUES (?, 900000, ?, "
                          "?, 7, 1)"),
            prepararBruto("DELETE FROM PreviaTransacaoProduto WHERE PreviaTransacaoProdutoID = 20000000")};

        db::ParametrosConexao parametros;
        parametros.tipoAcesso = gsTipoAcesso;
        parametros.arquivo = arquivo;
        goConexao = db::Conexao::abrir(parametros);
        // The core's order: its number row and header through the core, its first 989 lines by hand.
        pedidos::Previa p = pedidos::novaPrevia(pedidos::modoDaAbertura(2, pedidos::kPedido, QStringLiteral("V"), 49));
        // Condition, launch type, client and address repeat those of the hand-made order, so both
        // sides work on equal orders.
        p.cabecalho().centroCustoId = 1;
        p.cabecalho().tipoLancamentoId = 1;
        p.cabecalho().condicaoPagamentoId = 2;
        p.cliente.pessoaId = 100;
        p.cliente.nome = QStringLiteral("Comércio São Bento Ltda");
        p.cliente.cpfCnpj = QStringLiteral("11222333000181");
        p.cabecalho().endereco.pessoaEnderecoId = 1;
        p.cabecalho().endereco.bairroId = 1;
        p.cabecalho().endereco.estadoId = 1;
        p.cabecalho().endereco.logradouro = QStringLiteral("Rua São Bento");
        // The order has to be saved before its lines: the copy below needs its id.
        if (!pedidos::gravarPrevia(p, 1, 1).ok || p.id() <= 0) throw std::runtime_error("o pedido não gravou");
        // Keys 10000001 to 10000989 become 1 to 989, with the same products, prices, quantities
        // and totals under the core's order id.
        const std::string copia =
            "INSERT INTO PreviaTransacaoProduto (PreviaTransacaoProdutoID, UnidadeOperacionalID, CentroCustoID, "
            "PreviaTransacaoID, ProdutoID, ValorUnitario, Quantidade, ValorTotal) SELECT PreviaTransacaoProdutoID - "
            "10000000, 7, 1, "
            + std::to_string(p.id())
            + ", ProdutoID, ValorUnitario, Quantidade, ValorTotal FROM PreviaTransacaoProduto WHERE PreviaTransacaoID "
              "= "
              "900000";
        executarBruto(copia.c_str());

        // The lambdas hold p, b and the totals by reference. That works because
        // RunSpecifiedBenchmarks is called in this same block, while they are all alive.
        benchmark::RegisterBenchmark("BM_LinhaDoPedido/linha:990", [&](benchmark::State& state) {
            for (auto _ : state) {
                transacoes::ProdutoDocumento l;
                l.produtoId = kLinhas;
                l.quantidade = 3;
                l.valorUnitario = 10;
                l.valorOriginal = 10;
                if (!pedidos::gravarProdutoPrevia(p, l, 1).ok) state.SkipWithError("a linha não gravou");
                state.PauseTiming();
                // Taken before the line is removed, for the comparison printed at the end.
                totalNucleo = p.cabecalho().totais.total;
                // The line goes from the table by the key left in l, and from the order in memory
                // just below. Both are needed for the next iteration to start again from the same
                // state.
                goConexao->executar(QStringLiteral(
                                        "DELETE FROM PreviaTransacaoProduto WHERE PreviaTransacaoProdutoID = ?"),
                                    {qlonglong(l.transacaoProdutoId)});
                p.documento.produtos.removeLast();
                state.ResumeTiming();
            }
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_LinhaBrutaSQLite/linha:990", [&](benchmark::State& state) {
            for (auto _ : state) {
                linhaBruta(b);
                state.PauseTiming();
                // Takes away just the line, in a commit of its own. The header and installments
                // stay as linhaBruta left them.
                passoBruto(b.tirarLinha);
                state.ResumeTiming();
            }
        })->Unit(benchmark::kMillisecond);
        benchmark::RunSpecifiedBenchmarks(&coletor);
        // The header still holds the total of the last run, line included, since tirarLinha
        // doesn't touch it.
        sqlite3_stmt* conferir =
            prepararBruto("SELECT ValorTotalPreviaTransacao FROM PreviaTransacao WHERE PreviaTransacaoID = 900000");
        if (sqlite3_step(conferir) == SQLITE_ROW) totalBruto = sqlite3_column_double(conferir, 0);
        sqlite3_finalize(conferir);
        // sqlite3_close refuses to close a connection that still has open statements, so all nine
        // go first.
        for (sqlite3_stmt* s : {b.linha, b.linhas, b.produtos, b.servicos, b.totalServicos, b.total, b.apagarParcelas,
                                b.parcela, b.tirarLinha})
            sqlite3_finalize(s);
        goConexao->fechar();
        goConexao.reset();
        sqlite3_close(gBruto);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    // The names have to match the registered ones letter for letter: operator[] answers 0 for an
    // unknown name or for a benchmark filtered out on the command line.
    const double nucleo = coletor.tempos["BM_LinhaDoPedido/linha:990"];
    const double bruto = coletor.tempos["BM_LinhaBrutaSQLite/linha:990"];
    const double razao = bruto > 0 ? nucleo / bruto : 0;
    // 6 ms against 4 ms is a ratio of 1.50, within 2x. The verdict is only printed; the exit code
    // stays 0 either way.
    std::printf("\n== %dª linha de um pedido: núcleo %.2f ms, SQL direto %.2f ms, razão de processador %.2f (%s)\n",
                kLinhas, nucleo, bruto, razao, razao <= 2.0 ? "dentro de 2x" : "ACIMA de 2x");
    std::printf("tempo de relógio (disco incluído): núcleo %.2f, SQL direto %.2f\n",
                coletor.parede["BM_LinhaDoPedido/linha:990"], coletor.parede["BM_LinhaBrutaSQLite/linha:990"]);
    // Both orders have the same lines, so equal totals show that the two sides did the same sum.
    std::printf("total do pedido com a linha: núcleo %.2f, SQL direto %.2f\n", totalNucleo, totalBruto);
    // roteiro is a local of main, so the pointer to it is withdrawn before it is destroyed.
    ui::definirDialogos(nullptr);
    return 0;
}
