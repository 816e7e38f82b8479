// One product's current stock over 1,000,000 movements with a closed month, beside the same sums
// since the month's snapshot as plain SQL through the raw SQLite API on the same file. Run once on
// the schema as it stands and once with the indexes the balance needs on the movement tables.
#include "calc/estoque.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/sqlite_texto.h"
#include "platform/ui/teste/roteiro.h"
#include "schema/fixture/basedados_teste.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

constexpr int kMovimentos = 1000000;
constexpr int kMovimentosAbertos = 1000; // dated after the closed month
QString gArquivo;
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

void povoar(sqlite3* db)
{
    executar(db, "BEGIN");
    executar(db, "INSERT INTO Produto (ProdutoID, Descricao, UnidadeOperacionalID, CentroCustoID, ControlarEstoque) "
                 "VALUES (1, 'PARAFUSO', 7, 1, 1), (2, 'PORCA', 7, 1, 1)");
    executar(db, "INSERT INTO Natureza (NaturezaID, Descricao, SensoID, InfluenciaEstoque, UnidadeOperacionalID) "
                 "VALUES (1, 'Compra', 1, 1, 7), (2, 'Venda', 2, 1, 7)");
    sqlite3_stmt* t = nullptr;
    sqlite3_stmt* l = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Transacao (TransacaoID, Data, SensoID, NaturezaID, UnidadeOperacionalID, "
                           "CentroCustoID, Unificadora) VALUES (?, ?, ?, ?, 7, 1, 0)", -1, &t, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, Quantidade, "
                           "UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, ?, ?, 7, 1)", -1, &l, nullptr);
    char data[32];
    for (int i = 1; i <= kMovimentos; ++i) {
        const bool aberto = i > kMovimentos - kMovimentosAbertos;
        // Closed history spread over 2019-01 .. 2024-05; open movements in June 2024.
        if (aberto)
            std::snprintf(data, sizeof data, "2024-06-%02d", 1 + i % 28);
        else
            std::snprintf(data, sizeof data, "%04d-%02d-%02d", 2019 + (i % 65) / 12, 1 + (i % 65) % 12, 1 + i % 28);
        const int senso = i % 3 == 0 ? 2 : 1;
        sqlite3_bind_int(t, 1, i);
        sqlite3_bind_text(t, 2, data, -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(t, 3, senso);
        sqlite3_bind_int(t, 4, senso);
        sqlite3_step(t);
        sqlite3_reset(t);
        sqlite3_bind_int(l, 1, i);
        sqlite3_bind_int(l, 2, i);
        sqlite3_bind_int(l, 3, i % 10 == 0 ? 2 : 1); // one line in ten is another product
        sqlite3_bind_double(l, 4, 1 + i % 5);
        sqlite3_step(l);
        sqlite3_reset(l);
    }
    sqlite3_finalize(t);
    sqlite3_finalize(l);
    executar(db, "UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = '2024-05-01' WHERE UnidadeOperacionalID = 7");
    executar(db, "INSERT INTO SaldoProduto (SaldoProdutoID, MesFechamento, ProdutoID, Saldo, UnidadeOperacionalID, "
                 "CentroCustoID) VALUES (1, '2024-05-01', 1, 12345, 7, 1)");
    executar(db, "COMMIT");
    executar(db, "ANALYZE");
}

// The same six sums since the snapshot, written by hand.
const char* kSqlBruto =
    "SELECT (SELECT Saldo FROM SaldoProduto WHERE ProdutoID = 1 AND UnidadeOperacionalID = 7 "
    "AND MesFechamento >= '2024-05-01' AND MesFechamento < '2024-06-01') + "
    "(SELECT COALESCE(SUM(CASE WHEN t.SensoID = 1 THEN tp.Quantidade ELSE -tp.Quantidade END), 0) "
    " FROM TransacaoProduto tp JOIN Transacao t ON t.TransacaoID = tp.TransacaoID "
    " JOIN Natureza n ON n.NaturezaID = t.NaturezaID WHERE tp.ProdutoID = 1 AND t.UnidadeOperacionalID = 7 "
    " AND n.InfluenciaEstoque = 1 AND t.Data >= '2024-06-01' AND (t.SensoID = 1 OR (t.SensoID = 2 AND t.Unificadora = 0))) + "
    "(SELECT COALESCE(SUM(pp.Quantidade), 0) FROM ProducaoProdutoProduzido pp JOIN Producao pr ON pr.ProducaoID = pp.ProducaoID "
    " WHERE pp.ProdutoID = 1 AND pr.UnidadeOperacionalID = 7 AND pr.TipoProducaoID = 1 AND pr.Terceirizada = 0 "
    " AND pr.DataProducao >= '2024-06-01') - "
    "(SELECT COALESCE(SUM(pp.QuantidadeEnviada), 0) FROM ProducaoProduto pp JOIN Producao pr ON pr.ProducaoID = pp.ProducaoID "
    " WHERE pp.ProdutoID = 1 AND pr.UnidadeOperacionalID = 7 AND pr.TipoProducaoID = 1 AND pr.Terceirizada = 0 "
    " AND pr.DataProducao >= '2024-06-01') + "
    "(SELECT COALESCE(SUM(Quantidade), 0) FROM AcertoEstoque WHERE ProdutoID = 1 AND UnidadeOperacionalID = 7 "
    " AND DataAcerto >= '2024-06-01')";

double saldoBruto()
{
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(gBruto, kSqlBruto, -1, &s, nullptr);
    sqlite3_step(s);
    const double v = sqlite3_column_double(s, 0);
    sqlite3_finalize(s);
    return v;
}

void BM_EstoqueAtual(benchmark::State& state)
{
    double saldo = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(saldo = gfCalcularEstoqueAtual(1));
    state.counters["saldo"] = saldo;
}

void BM_SomaBrutaDesdeOFechamento(benchmark::State& state)
{
    double saldo = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(saldo = saldoBruto());
    state.counters["saldo"] = saldo;
}

// One plain statement of the same shape through goConexao: what the data-access layer itself adds.
void BM_SoLinhasPelaConexao(benchmark::State& state)
{
    for (auto _ : state) {
        db::Recordset rs = goConexao->consultar(QStringLiteral(
            "SELECT 1 AS Componente, SUM(tp.Quantidade) AS Total FROM (TransacaoProduto tp "
            "INNER JOIN Transacao t ON t.TransacaoID = tp.TransacaoID) "
            "INNER JOIN Natureza n ON n.NaturezaID = t.NaturezaID "
            "WHERE tp.ProdutoID = ? AND t.UnidadeOperacionalID = ? AND n.InfluenciaEstoque = 1 AND t.Data >= ?"),
            {1, 7, QDate(2024, 6, 1)});
        benchmark::DoNotOptimize(rs.campo(1).toDouble());
    }
}

void criarIndices(sqlite3* db)
{
    executar(db, "CREATE INDEX IF NOT EXISTS IX_Bench_TransacaoProduto_Produto ON TransacaoProduto (ProdutoID)");
    executar(db, "CREATE INDEX IF NOT EXISTS IX_Bench_ProducaoProduto_Produto ON ProducaoProduto (ProdutoID)");
    executar(db, "CREATE INDEX IF NOT EXISTS IX_Bench_ProducaoProdutoProduzido_Produto ON ProducaoProdutoProduzido (ProdutoID)");
    executar(db, "CREATE INDEX IF NOT EXISTS IX_Bench_AcertoEstoque_Produto ON AcertoEstoque (ProdutoID)");
    executar(db, "CREATE INDEX IF NOT EXISTS IX_Bench_SaldoProduto_Produto ON SaldoProduto (ProdutoID, MesFechamento)");
    executar(db, "ANALYZE");
}

void rodada(const char* nome)
{
    std::printf("== %s\n", nome);
    std::fflush(stdout);
    benchmark::RunSpecifiedBenchmarks();
}

} // namespace

int main(int argc, char** argv)
{
    ui::teste::garantirAplicacao();
    ui::DialogosRoteiro roteiro; // no prompt is expected; one would throw
    ui::definirDialogos(&roteiro);
    QTemporaryDir pasta;
    gArquivo = QDir(pasta.path()).filePath(QStringLiteral("Telvarin.MDB"));
    if (!QFile::copy(schema::teste::arquivoModelo(), gArquivo))
        return 1;
    QFile::setPermissions(gArquivo, QFile::ReadOwner | QFile::WriteOwner);
    if (sqlite3_open(gArquivo.toUtf8().constData(), &gBruto) != SQLITE_OK)
        return 1;
    db::sqlite::registrarFuncoesTexto(gBruto);
    povoar(gBruto);

    gsTipoAcesso = QStringLiteral("ACCESS");
    db::ParametrosConexao p;
    p.tipoAcesso = gsTipoAcesso;
    p.arquivo = gArquivo;
    goConexao = db::Conexao::abrir(p);

    // --com-indices: the same run with the indexes the balance needs.
    bool comIndices = false;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--com-indices")
            comIndices = true;
    if (comIndices)
        criarIndices(gBruto);
    benchmark::Initialize(&argc, argv);
    BENCHMARK(BM_EstoqueAtual)->Unit(benchmark::kMillisecond);
    BENCHMARK(BM_SomaBrutaDesdeOFechamento)->Unit(benchmark::kMillisecond);
    BENCHMARK(BM_SoLinhasPelaConexao)->Unit(benchmark::kMillisecond);
    rodada(comIndices ? "com índices por produto nas tabelas de movimento" : "esquema atual");
    if (const char* copia = std::getenv("BENCH_ESTOQUE_COPIA"))
        QFile::copy(gArquivo, QString::fromLocal8Bit(copia));
    goConexao->fechar();
    goConexao.reset();
    sqlite3_close(gBruto);
    ui::definirDialogos(nullptr);
    return 0;
}
