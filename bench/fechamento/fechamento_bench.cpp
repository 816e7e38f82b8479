// Closing one month (December, November's snapshots in place) over an account and product
// history of 100,000 and 1,000,000 movements, beside the same sums, stamps and snapshot rows as
// plain SQL through the raw SQLite API on the same file. Half the movements are settlements
// spread over 25 years of 4 cash boxes and 4 bank accounts, half stock adjustments of 20 products.
// Each size runs on the schema as it ships and again with indexes on the movement dates
// (IX_Bench_*), which show what the closing's own queries would need to stay flat.
#include "bench/comum/medianas.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/sqlite_texto.h"
#include "platform/ui/teste/roteiro.h"
#include "schema/fixture/basedados_teste.h"
#include "treasury/fechamento_mes.h"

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

constexpr int kTamanhos[] = {100000, 1000000};
constexpr int kContas = 4; // cash boxes, and as many bank accounts
constexpr int kProdutos = 20;
const QDate kTrabalho(2025, 1, 15);

sqlite3* gBruto = nullptr;

void executar(sqlite3* db, const std::string& sql)
{
    char* erro = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &erro) != SQLITE_OK) {
        const std::string texto = erro ? erro : "erro";
        sqlite3_free(erro);
        throw std::runtime_error(texto + ": " + sql);
    }
}

double somar(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    sqlite3_step(s);
    const double v = sqlite3_column_double(s, 0);
    sqlite3_finalize(s);
    return v;
}

std::vector<int> chaves(sqlite3* db, const char* sql)
{
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    std::vector<int> v;
    while (sqlite3_step(s) == SQLITE_ROW) v.push_back(sqlite3_column_int(s, 0));
    sqlite3_finalize(s);
    return v;
}

void povoar(sqlite3* db, int movimentos)
{
    executar(db, "BEGIN");
    executar(db, "DELETE FROM ContaCaixa");
    executar(db, "DELETE FROM ContaMovimento");
    for (int c = 1; c <= kContas; ++c) {
        executar(db, "INSERT INTO ContaCaixa (ContaCaixaID, Descricao, UnidadeOperacionalID, PessoaID, DataInicial, "
                     "SaldoInicial, Desativada) VALUES ("
                         + std::to_string(c) + ", 'Caixa " + std::to_string(c) + "', 7, 7, '1999-12-31', 0, 0)");
        executar(db, "INSERT INTO ContaMovimento (ContaMovimentoID, PessoaID, Agencia, Numero, UnidadeOperacionalID, "
                     "DataInicial, SaldoInicial, ContaInvestimento, Desativada) VALUES ("
                         + std::to_string(c) + ", 9, '0001', '" + std::to_string(c) + "', 7, '1999-12-31', 0, 0, 0)");
    }
    for (int p = 1; p <= kProdutos; ++p)
        executar(db,
                 "INSERT INTO Produto (ProdutoID, Descricao, ControlarEstoque, UnidadeOperacionalID, CentroCustoID) "
                 "VALUES ("
                     + std::to_string(p) + ", 'Produto " + std::to_string(p) + "', 1, 7, 1)");
    sqlite3_stmt* t = nullptr;
    sqlite3_stmt* b = nullptr;
    sqlite3_stmt* a = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO Lancamento (LancamentoID, SensoLancamentoID, SituacaoID, PlanoContaID, "
                       "ValorOriginal, UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, 6, ?, 10, 7, 1)",
                       -1, &t, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO LancamentoBaixas (LancamentoBaixasID, LancamentoID, ContaCaixaID, "
                       "ContaMovimentoID, ValorTotalBaixa, ValorOriginalBaixa, DataBaixa) VALUES (?, ?, ?, ?, 10, "
                       "10, ?)",
                       -1, &b, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO AcertoEstoque (AcertoEstoqueID, ProdutoID, Quantidade, DataAcerto, "
                       "UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, 1, ?, 7, 1)",
                       -1, &a, nullptr);
    char data[16];
    for (int i = 1; i <= movimentos; ++i) {
        // 300 months, 2000-01 to 2024-12.
        const int mes = i % 300;
        std::snprintf(data, sizeof data, "%04d-%02d-%02d", 2000 + mes / 12, 1 + mes % 12, 1 + i % 28);
        if (i % 2) {
            sqlite3_bind_int(t, 1, i);
            sqlite3_bind_int(t, 2, 1 + (i / 2) % 2);
            sqlite3_bind_int(t, 3, 1 + (i / 2) % 2);
            if (sqlite3_step(t) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
            sqlite3_reset(t);
            const int conta = 1 + (i / 4) % kContas;
            sqlite3_bind_int(b, 1, i);
            sqlite3_bind_int(b, 2, i);
            if ((i / 4) % 2) {
                sqlite3_bind_int(b, 3, conta);
                sqlite3_bind_null(b, 4);
            } else {
                sqlite3_bind_null(b, 3);
                sqlite3_bind_int(b, 4, conta);
            }
            sqlite3_bind_text(b, 5, data, -1, SQLITE_TRANSIENT);
            if (sqlite3_step(b) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
            sqlite3_reset(b);
        } else {
            sqlite3_bind_int(a, 1, i);
            sqlite3_bind_int(a, 2, 1 + i % kProdutos);
            sqlite3_bind_text(a, 3, data, -1, SQLITE_TRANSIENT);
            if (sqlite3_step(a) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
            sqlite3_reset(a);
        }
    }
    sqlite3_finalize(t);
    sqlite3_finalize(b);
    sqlite3_finalize(a);
    // November closed: one snapshot per entity, so December counts December alone.
    const char* novembro[] =
        {"INSERT INTO SaldoPlanoConta (SaldoPlanoContaID, MesFechamento, PlanoContaID, Saldo, UnidadeOperacionalID, "
         "CentroCustoID) SELECT PlanoContaID, '2024-11-01', PlanoContaID, 0, 7, 1 FROM PlanoConta",
         "INSERT INTO SaldoContaCaixa (SaldoContaCaixaID, MesFechamento, ContaCaixaID, Saldo, UnidadeOperacionalID, "
         "CentroCustoID) SELECT ContaCaixaID, '2024-11-01', ContaCaixaID, 0, 7, 1 FROM ContaCaixa",
         "INSERT INTO SaldoContaMovimento (SaldoContaMovimentoID, MesFechamento, ContaMovimentoID, Saldo, "
         "UnidadeOperacionalID, CentroCustoID) SELECT ContaMovimentoID, '2024-11-01', ContaMovimentoID, 0, 7, 1 FROM "
         "ContaMovimento",
         "INSERT INTO SaldoProduto (SaldoProdutoID, MesFechamento, ProdutoID, Saldo, UnidadeOperacionalID, "
         "CentroCustoID) SELECT ProdutoID, '2024-11-01', ProdutoID, 0, 7, 1 FROM Produto",
         "UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = '2024-11-01' WHERE UnidadeOperacionalID = 7",
         "UPDATE Configuracao SET BloquearLancamentoOrcado = 0"};
    for (const char* sql : novembro) executar(db, sql);
    executar(db, "COMMIT");
}

// December undone, outside the timing.
void restaurar()
{
    for (const char* t :
         {"SaldoPlanoConta", "SaldoContaCaixa", "SaldoContaMovimento", "SaldoProduto", "SaldoProdutoTerceiro"})
        executar(gBruto, std::string("DELETE FROM ") + t + " WHERE MesFechamento = '2024-12-01'");
    executar(gBruto, "UPDATE Lancamento SET DataFechamento = NULL WHERE DataFechamento = '2024-12-01'");
    executar(gBruto, "UPDATE LancamentoBaixas SET DataFechamento = NULL WHERE DataFechamento = '2024-12-01'");
    executar(gBruto, "UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = '2024-11-01' WHERE "
                     "UnidadeOperacionalID = 7");
}

// The same per-entity sums, stamps and snapshot rows as plain statements.
void fecharBruto()
{
    const std::string janela = " AND b.DataBaixa >= '2024-12-01' AND b.DataBaixa < '2025-01-01'";
    const std::string de = " FROM LancamentoBaixas b INNER JOIN Lancamento l ON l.LancamentoID = b.LancamentoID "
                           "WHERE l.UnidadeOperacionalID = 7 AND ";
    executar(gBruto, "BEGIN IMMEDIATE");
    int chave = 1000000;
    auto conta = [&](const std::string& tabela, const std::string& coluna, int id) {
        double v[2];
        const char* sentidos[] = {"1, 5", "2, 4"};
        for (int s = 0; s < 2; ++s) {
            const std::string onde =
                de + coluna + " = " + std::to_string(id) + " AND l.SensoLancamentoID IN (" + sentidos[s] + ")" + janela;
            v[s] = somar(gBruto, "SELECT SUM(b.ValorTotalBaixa)" + onde);
            executar(gBruto, "UPDATE Lancamento SET DataFechamento = '2024-12-01' WHERE LancamentoID IN (SELECT "
                             "b.LancamentoID"
                                 + onde + ")");
            executar(gBruto, "UPDATE LancamentoBaixas SET DataFechamento = '2024-12-01' WHERE LancamentoBaixasID IN "
                             "(SELECT b.LancamentoBaixasID"
                                 + onde + ")");
        }
        const std::string entidade = tabela.substr(5);
        executar(gBruto, "INSERT INTO " + tabela + " (" + tabela
                             + "ID, UnidadeOperacionalID, CentroCustoID, "
                               "MesFechamento, "
                             + entidade + "ID, Entradas, Saidas, Saldo) VALUES (" + std::to_string(++chave)
                             + ", 7, 1, '2024-12-01', " + std::to_string(id) + ", " + std::to_string(v[0]) + ", "
                             + std::to_string(v[1]) + ", " + std::to_string(v[0] - v[1]) + ")");
    };
    for (int p : chaves(gBruto, "SELECT PlanoContaID FROM PlanoConta")) conta("SaldoPlanoConta", "l.PlanoContaID", p);
    for (int c : chaves(gBruto, "SELECT ContaMovimentoID FROM ContaMovimento"))
        conta("SaldoContaMovimento", "b.ContaMovimentoID", c);
    for (int c : chaves(gBruto, "SELECT ContaCaixaID FROM ContaCaixa")) conta("SaldoContaCaixa", "b.ContaCaixaID", c);
    for (int p : chaves(gBruto, "SELECT ProdutoID FROM Produto")) {
        const double acertados =
            somar(gBruto, "SELECT SUM(Quantidade) FROM AcertoEstoque WHERE ProdutoID = " + std::to_string(p)
                              + " AND UnidadeOperacionalID = 7 AND DataAcerto "
                                ">= '2024-12-01' AND DataAcerto < '2025-01-01'");
        executar(gBruto, "INSERT INTO SaldoProduto (SaldoProdutoID, UnidadeOperacionalID, CentroCustoID, "
                         "MesFechamento, ProdutoID, Acertados, Saldo) VALUES ("
                             + std::to_string(++chave) + ", 7, 1, '2024-12-01', " + std::to_string(p) + ", "
                             + std::to_string(acertados) + ", " + std::to_string(acertados) + ")");
    }
    executar(gBruto, "UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = '2024-12-01' WHERE "
                     "UnidadeOperacionalID = 7");
    executar(gBruto, "COMMIT");
}

void indexar(sqlite3* db)
{
    executar(db, "CREATE INDEX IX_Bench_BaixasCaixa ON LancamentoBaixas (ContaCaixaID, DataBaixa)");
    executar(db, "CREATE INDEX IX_Bench_BaixasConta ON LancamentoBaixas (ContaMovimentoID, DataBaixa)");
    executar(db, "CREATE INDEX IX_Bench_BaixasData ON LancamentoBaixas (DataBaixa)");
    executar(db, "CREATE INDEX IX_Bench_Acerto ON AcertoEstoque (ProdutoID, DataAcerto)");
}

void medir(int movimentos, bool comIndices, bench::Medianas& medianas, std::vector<std::string>& nomes)
{
    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("Telvarin.MDB"));
    if (!QFile::copy(schema::teste::arquivoModelo(), arquivo)) throw std::runtime_error("sem o modelo da base");
    QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner);
    if (sqlite3_open(arquivo.toUtf8().constData(), &gBruto) != SQLITE_OK) throw std::runtime_error("não abriu a base");
    db::sqlite::registrarFuncoesTexto(gBruto);
    povoar(gBruto, movimentos);
    if (comIndices) indexar(gBruto);
    executar(gBruto, "ANALYZE");

    db::ParametrosConexao p;
    p.tipoAcesso = gsTipoAcesso;
    p.arquivo = arquivo;
    goConexao = db::Conexao::abrir(p);

    const std::string sufixo =
        std::string(comIndices ? "/indices" : "/esquema") + "/movimentos:" + std::to_string(movimentos);
    nomes.push_back(sufixo);
    benchmark::RegisterBenchmark(("BM_Fechamento" + sufixo).c_str(),
                                 [](benchmark::State& state) {
                                     for (auto _ : state) {
                                         state.PauseTiming();
                                         restaurar();
                                         const auto e = tesouraria::gfLerEstadoFechamento();
                                         state.ResumeTiming();
                                         if (!e || !tesouraria::gfFecharMeses(*e, QDate(2024, 12, 1), 1).ok)
                                             state.SkipWithError("falhou");
                                     }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(3);
    benchmark::RegisterBenchmark(("BM_SqlDireto" + sufixo).c_str(),
                                 [](benchmark::State& state) {
                                     for (auto _ : state) {
                                         state.PauseTiming();
                                         restaurar();
                                         state.ResumeTiming();
                                         fecharBruto();
                                     }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(3);
    benchmark::RunSpecifiedBenchmarks(&medianas);
    benchmark::ClearRegisteredBenchmarks();

    goConexao->fechar();
    goConexao.reset();
    sqlite3_close(gBruto);
    gBruto = nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    ui::teste::garantirAplicacao();
    ui::DialogosRoteiro roteiro; // no prompt is expected; one would throw
    ui::definirDialogos(&roteiro);
    gsTipoAcesso = QStringLiteral("ACCESS");
    gdtDataTrabalho = kTrabalho;
    glUsuarioID = 2;
    benchmark::Initialize(&argc, argv);
    bench::Medianas medianas;
    std::vector<std::string> nomes;
    try {
        for (const bool indices : {false, true})
            for (const int n : kTamanhos) medir(n, indices, medianas, nomes);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("\n== fechamento de dezembro, novembro fechado\n");
    for (const std::string& s : nomes) medianas.imprimirRazao(s.c_str(), "BM_Fechamento" + s, "BM_SqlDireto" + s, 2.0);
    for (const char* modo : {"/esquema", "/indices"}) {
        const double menor = medianas.cpu(std::string("BM_Fechamento") + modo + "/movimentos:100000");
        const double maior = medianas.cpu(std::string("BM_Fechamento") + modo + "/movimentos:1000000");
        if (menor > 0)
            std::printf("%s: história dez vezes maior, fechamento %.2fx (%s)\n", modo + 1, maior / menor,
                        maior / menor <= 1.5 ? "plano" : "CRESCE com a história");
    }
    ui::definirDialogos(nullptr);
    return 0;
}
