// One product's current stock with a closed month, beside the same sums since the month's
// snapshot as plain SQL through the raw SQLite API on the same file (headers after the date
// joined to the product's lines), its statement prepared once as the engine caches its own. Two histories before the snapshot, 100,000 and 1,000,000
// movements, with the same movements after it: the balance must follow the open month, not
// the history. No ANALYZE is run, as in the field, so the plans are the planner's defaults.
#include "bench/comum/base_modelo.h"
#include "calc/estoque.h"
#include "common/globais.h"
#include "platform/db/acesso_dml.h"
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

constexpr int kHistoricos[] = {100000, 1000000}; // movements before the snapshot
constexpr int kMovimentosAbertos = 1000;         // dated after the closed month, in both
constexpr int kCadaProducao = 100;               // one production and one adjustment per that many movements

sqlite3* gBruto = nullptr;

void executar(sqlite3* db, const char* sql)
{
    char* erro = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &erro) != SQLITE_OK) {
        const std::string texto = erro ? erro : "erro";
        sqlite3_free(erro);
        throw std::runtime_error(texto);
    }
}

sqlite3_stmt* preparar(sqlite3* db, const char* sql)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    return s;
}

void passo(sqlite3_stmt* s)
{
    if (sqlite3_step(s) != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(s)));
    sqlite3_reset(s);
}

// One product (1) with nine lines in ten, the other lines of product 2; a production (one yield,
// one material) and an adjustment of product 1 every kCadaProducao movements.
void povoar(sqlite3* db, int historico)
{
    executar(db, "BEGIN");
    executar(db, "INSERT INTO Produto (ProdutoID, Descricao, UnidadeOperacionalID, CentroCustoID, ControlarEstoque) "
                 "VALUES (1, 'PARAFUSO', 7, 1, 1), (2, 'PORCA', 7, 1, 1)");
    executar(db, "INSERT INTO Natureza (NaturezaID, Descricao, SensoID, InfluenciaEstoque, UnidadeOperacionalID) "
                 "VALUES (1, 'Compra', 1, 1, 7), (2, 'Venda', 2, 1, 7)");
    sqlite3_stmt* t = preparar(db, "INSERT INTO Transacao (TransacaoID, Data, SensoID, NaturezaID, UnidadeOperacionalID, "
                                   "CentroCustoID, Unificadora) VALUES (?, ?, ?, ?, 7, 1, 0)");
    sqlite3_stmt* l = preparar(db, "INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, Quantidade, "
                                   "UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, ?, ?, 7, 1)");
    sqlite3_stmt* p = preparar(db, "INSERT INTO Producao (ProducaoID, TipoProducaoID, Terceirizada, DataProducao, "
                                   "UnidadeOperacionalID, CentroCustoID) VALUES (?, 1, 0, ?, 7, 1)");
    sqlite3_stmt* pz = preparar(db, "INSERT INTO ProducaoProdutoProduzido (ProducaoProdutoProduzidoID, ProducaoID, "
                                    "ProdutoID, Quantidade, ProdutoAProduzir, UnidadeOperacionalID, CentroCustoID) "
                                    "VALUES (?, ?, 1, 2, 0, 7, 1)");
    sqlite3_stmt* pm = preparar(db, "INSERT INTO ProducaoProduto (ProducaoProdutoID, ProducaoID, ProdutoID, "
                                    "QuantidadeEnviada, UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, 1, 1, 7, 1)");
    sqlite3_stmt* a = preparar(db, "INSERT INTO AcertoEstoque (AcertoEstoqueID, ProdutoID, Quantidade, DataAcerto, "
                                   "UnidadeOperacionalID, CentroCustoID) VALUES (?, 1, 1, ?, 7, 1)");
    char data[32];
    const int total = historico + kMovimentosAbertos;
    for (int i = 1; i <= total; ++i) {
        // Closed history spread over 2019-01 .. 2024-05; open movements in June 2024.
        if (i > historico)
            std::snprintf(data, sizeof data, "2024-06-%02d", 1 + i % 28);
        else
            std::snprintf(data, sizeof data, "%04d-%02d-%02d", 2019 + (i % 65) / 12, 1 + (i % 65) % 12, 1 + i % 28);
        const int senso = i % 3 == 0 ? 2 : 1;
        sqlite3_bind_int(t, 1, i);
        sqlite3_bind_text(t, 2, data, -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(t, 3, senso);
        sqlite3_bind_int(t, 4, senso);
        passo(t);
        sqlite3_bind_int(l, 1, i);
        sqlite3_bind_int(l, 2, i);
        sqlite3_bind_int(l, 3, i % 10 == 0 ? 2 : 1);
        sqlite3_bind_double(l, 4, 1 + i % 5);
        passo(l);
        if (i % kCadaProducao == 0) {
            const int k = i / kCadaProducao;
            for (sqlite3_stmt* s : {p, a}) {
                sqlite3_bind_int(s, 1, k);
                sqlite3_bind_text(s, 2, data, -1, SQLITE_TRANSIENT);
                passo(s);
            }
            for (sqlite3_stmt* s : {pz, pm}) {
                sqlite3_bind_int(s, 1, k);
                sqlite3_bind_int(s, 2, k);
                passo(s);
            }
        }
    }
    for (sqlite3_stmt* s : {t, l, p, pz, pm, a})
        sqlite3_finalize(s);
    executar(db, "UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = '2024-05-01' WHERE UnidadeOperacionalID = 7");
    executar(db, "INSERT INTO SaldoProduto (SaldoProdutoID, MesFechamento, ProdutoID, Saldo, UnidadeOperacionalID, "
                 "CentroCustoID) VALUES (1, '2024-05-01', 1, 12345, 7, 1)");
    executar(db, "COMMIT");
}

// The snapshot plus the open month's movements, written by hand: each part from its dated
// headers to the product's rows. CROSS JOIN keeps SQLite's join order as written (headers
// first), so this stays the indexed lower bound whatever the planner guesses.
const char* kSqlBruto =
    "SELECT (SELECT Saldo FROM SaldoProduto WHERE ProdutoID = 1 AND UnidadeOperacionalID = 7 "
    "AND MesFechamento >= '2024-05-01' AND MesFechamento < '2024-06-01') + "
    "(SELECT COALESCE(SUM(CASE WHEN t.SensoID = 1 THEN tp.Quantidade "
    "  WHEN t.SensoID = 2 AND COALESCE(t.Unificadora, 0) = 0 THEN -tp.Quantidade ELSE 0 END), 0) "
    " FROM Transacao t CROSS JOIN TransacaoProduto tp JOIN Natureza n ON n.NaturezaID = t.NaturezaID "
    " WHERE tp.TransacaoID = t.TransacaoID AND tp.ProdutoID = 1 AND t.Data >= '2024-06-01' AND t.UnidadeOperacionalID = 7 AND n.InfluenciaEstoque = 1) + "
    "(SELECT COALESCE(SUM(pp.Quantidade), 0) FROM Producao pr CROSS JOIN ProducaoProdutoProduzido pp "
    " WHERE pp.ProducaoID = pr.ProducaoID AND pp.ProdutoID = 1 AND pr.DataProducao >= '2024-06-01' AND pr.UnidadeOperacionalID = 7 AND pr.TipoProducaoID = 1 "
    " AND COALESCE(pr.Terceirizada, 0) = 0) - "
    "(SELECT COALESCE(SUM(pp.QuantidadeEnviada), 0) FROM Producao pr CROSS JOIN ProducaoProduto pp "
    " WHERE pp.ProducaoID = pr.ProducaoID AND pp.ProdutoID = 1 AND pr.DataProducao >= '2024-06-01' AND pr.UnidadeOperacionalID = 7 AND pr.TipoProducaoID = 1 "
    " AND COALESCE(pr.Terceirizada, 0) = 0) + "
    "(SELECT COALESCE(SUM(Quantidade), 0) FROM AcertoEstoque WHERE ProdutoID = 1 AND UnidadeOperacionalID = 7 "
    " AND DataAcerto >= '2024-06-01')";

// Prepared once and reused, as the engine keeps its statements.
sqlite3_stmt* gSaldoBruto = nullptr;

double saldoBruto()
{
    if (sqlite3_step(gSaldoBruto) != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(gBruto));
    const double v = sqlite3_column_double(gSaldoBruto, 0);
    sqlite3_reset(gSaldoBruto);
    return v;
}

void imprimirPlano(const char* titulo, const QByteArray& sql)
{
    std::printf("-- plano: %s\n", titulo);
    sqlite3_stmt* s = preparar(gBruto, QByteArray("EXPLAIN QUERY PLAN " + sql).constData());
    while (sqlite3_step(s) == SQLITE_ROW)
        std::printf("   %s\n", reinterpret_cast<const char*>(sqlite3_column_text(s, 3)));
    sqlite3_finalize(s);
}

void imprimirPlanos()
{
    for (const calc::ConsultaEstoque& c : calc::consultasEstoqueAtual(1, 7)) {
        const db::acesso::DmlTraduzida t = db::acesso::traduzirDml(c.sql, db::acesso::separar(c.sql), c.parametros);
        imprimirPlano("saldo (gfCalcularEstoqueAtual)", t.sql.toUtf8());
    }
    imprimirPlano("SQL direto", kSqlBruto);
    std::fflush(stdout);
}

// Keeps each run's time beside what the console prints.
class Coletor : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration)
                tempos[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> tempos; // in each benchmark's unit (microseconds)
};

struct Resultado {
    double saldo = 0;
    double bruto = 0;
};

// Builds the database of one history, runs the two measures on it and closes it.
Resultado medir(int historico, Coletor& coletor, bool plano)
{
    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("Telvarin.MDB"));
    gBruto = bruto::abrirCopiaDoModelo(arquivo);
    povoar(gBruto, historico);
    gSaldoBruto = preparar(gBruto, kSqlBruto);

    db::ParametrosConexao p;
    p.tipoAcesso = gsTipoAcesso;
    p.arquivo = arquivo;
    goConexao = db::Conexao::abrir(p);
    if (plano)
        imprimirPlanos();

    Resultado r;
    const std::string sufixo = "/historico:" + std::to_string(historico);
    benchmark::RegisterBenchmark(("BM_EstoqueAtual" + sufixo).c_str(), [&r](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(r.saldo = gfCalcularEstoqueAtual(1));
        state.counters["saldo"] = r.saldo;
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_SomaBrutaDesdeOFechamento" + sufixo).c_str(), [&r](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(r.bruto = saldoBruto());
        state.counters["saldo"] = r.bruto;
    })->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks(&coletor);
    benchmark::ClearRegisteredBenchmarks();

    goConexao->fechar();
    goConexao.reset();
    sqlite3_finalize(gSaldoBruto);
    gSaldoBruto = nullptr;
    sqlite3_close(gBruto);
    gBruto = nullptr;
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    ui::teste::garantirAplicacao();
    ui::DialogosRoteiro roteiro; // no prompt is expected; one would throw
    ui::definirDialogos(&roteiro);
    gsTipoAcesso = QStringLiteral("ACCESS");
    benchmark::Initialize(&argc, argv);

    Coletor coletor;
    std::map<int, Resultado> resultados;
    try {
        for (const int historico : kHistoricos)
            resultados[historico] = medir(historico, coletor, historico == kHistoricos[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }

    std::printf("\n== resumo (%d movimentos depois do fechamento)\n", kMovimentosAbertos);
    std::map<int, double> saldos;
    bool iguais = true;
    for (const int historico : kHistoricos) {
        const std::string sufixo = "/historico:" + std::to_string(historico);
        const double saldo = coletor.tempos["BM_EstoqueAtual" + sufixo];
        const double bruto = coletor.tempos["BM_SomaBrutaDesdeOFechamento" + sufixo];
        saldos[historico] = saldo;
        std::printf("histórico %7d: saldo %9.1f us, SQL direto %9.1f us, razão %.2f\n", historico, saldo, bruto,
                    bruto > 0 ? saldo / bruto : 0.0);
        iguais = iguais && std::abs(resultados[historico].saldo - resultados[historico].bruto) < 1e-6;
    }
    const double crescimento = saldos[kHistoricos[0]] > 0 ? saldos[kHistoricos[1]] / saldos[kHistoricos[0]] : 0;
    std::printf("histórico dez vezes maior: o saldo leva %.2fx o tempo (%s)\n", crescimento,
                crescimento <= 2.0 ? "plano, dentro de 2x" : "CRESCE com o histórico");
    if (!iguais)
        std::printf("ATENÇÃO: o saldo e o SQL direto não conferem\n");
    ui::definirDialogos(nullptr);
    return 0;
}
