// Closing one month (December, November's snapshots in place) over an account and product
// history of 100,000 and 1,000,000 movements, December holding the same 2,000 at both, beside a
// floor that writes the same snapshot rows and stamps with set-based statements through the raw
// SQLite API on the same file, foreign keys on as on the program's connection. Half the movements
// are settlements of 4 cash boxes and 4 bank accounts, half stock adjustments of 20 products.
// Both sides' output is compared before the timing; the figures are processor time, and the
// closing at the two sizes shows whether it grows with the history or with the month.
#include "bench/comum/base_modelo.h"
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

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The summary at the end of main looks results up under names that spell out 100000 and 1000000,
// so a size changed here has to be changed there as well.
constexpr int kTamanhos[] = {100000, 1000000};
constexpr int kContas = 4; // cash boxes, and as many bank accounts
constexpr int kProdutos = 20;
// Must stay below the smallest size: povoar dates movements 1 to 2000 in December and leaves only
// those after them for the older months.
constexpr int kMovimentosDezembro = 2000;
// A day after the end of December 2024, handed to the program as its working date in main.
const QDate kTrabalho(2025, 1, 15);

// The raw connection, opened and closed by medir once per size. It is a global because the
// benchmark lambdas capture nothing and restaurar, fecharBruto and saida all work on it.
sqlite3* gBruto = nullptr;

// Runs SQL that returns no rows and turns a failure into an exception carrying SQLite's message
// and the statement. The message is copied before sqlite3_free, since that buffer belongs to
// SQLite.
void executar(sqlite3* db, const std::string& sql)
{
    char* erro = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &erro) != SQLITE_OK) {
        const std::string texto = erro ? erro : "erro";
        sqlite3_free(erro);
        throw std::runtime_error(texto + ": " + sql);
    }
}

// Fills the model's copy in a single transaction, because a commit for every insert would dominate
// the set-up at a million rows. Nothing is visible to another connection before the COMMIT, so
// medir opens the program's connection only after this returns.
void povoar(sqlite3* db, int movimentos)
{
    executar(db, "BEGIN");
    // Both account tables are emptied so that ids 1 to 4 are free for the rows below; products are
    // only added.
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
    // A title and its settlement share the id i, so every title written here has a settlement row.
    // That keeps it out of MesPagos in fecharBruto, which takes only titles without one, and its
    // value is counted once.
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
        // December, the month closed, holds the same movements at both sizes; the rest of the
        // history spreads over the 299 months before it, 2000-01 to 2024-11.
        const int mes = i <= kMovimentosDezembro ? 299 : i % 299;
        // Month 299 gives 2000 + 24 and 1 + 11, that is 2024-12; the highest remainder, 298, gives
        // 2024-11. The day runs from 1 to 28, so the date exists in February too.
        std::snprintf(data, sizeof data, "%04d-%02d-%02d", 2000 + mes / 12, 1 + mes % 12, 1 + i % 28);
        // Odd numbers become a title with its settlement, even ones a stock adjustment. Of the
        // first 2000, that makes 1000 settlements and 1000 adjustments in December.
        if (i % 2) {
            sqlite3_bind_int(t, 1, i);
            // Side and chart account alternate together: i = 1 gives 1 and 1, i = 3 gives 2 and 2,
            // i = 5 gives 1 and 1 again. Chart account 1 therefore takes only entries and 2 only
            // exits.
            sqlite3_bind_int(t, 2, 1 + (i / 2) % 2);
            sqlite3_bind_int(t, 3, 1 + (i / 2) % 2);
            // The title goes in before its settlement because foreign keys are already on when
            // this runs.
            if (sqlite3_step(t) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
            sqlite3_reset(t);
            // Integer division puts two neighbouring odd numbers on the same account: 5 and 7 both
            // give 1 + 1 = 2. One is an entry and the other an exit of the same 10, so the pair
            // leaves that account's balance unchanged.
            const int conta = 1 + (i / 4) % kContas;
            sqlite3_bind_int(b, 1, i);
            sqlite3_bind_int(b, 2, i);
            // Exactly one of the two account columns is filled. The other is bound to null each
            // time because sqlite3_reset keeps the old bindings, and the account of an earlier
            // settlement would otherwise stay in the row.
            if ((i / 4) % 2) {
                sqlite3_bind_int(b, 3, conta);
                sqlite3_bind_null(b, 4);
            } else {
                sqlite3_bind_null(b, 3);
                sqlite3_bind_int(b, 4, conta);
            }
            // SQLITE_TRANSIENT makes SQLite take its own copy of the text, as the buffer is
            // overwritten on the next pass.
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
    // The November balances are all zero whatever the older movements add up to, so the expected
    // December figures depend on the 2000 movements alone and are equal at both sizes.
    for (const char* sql : novembro) executar(db, sql);
    executar(db, "COMMIT");
}

// December undone, outside the timing.
void restaurar()
{
    // Removing the December snapshots and stamps and moving the last closed month back go
    // together: a closing repeated with any of them left would not start from the state povoar
    // left.
    for (const char* t :
         {"SaldoPlanoConta", "SaldoContaCaixa", "SaldoContaMovimento", "SaldoProduto", "SaldoProdutoTerceiro"})
        executar(gBruto, std::string("DELETE FROM ") + t + " WHERE MesFechamento = '2024-12-01'");
    // Only stamps of December are cleared, which is enough because povoar writes its rows without
    // a stamp.
    executar(gBruto, "UPDATE Lancamento SET DataFechamento = NULL WHERE DataFechamento = '2024-12-01'");
    executar(gBruto, "UPDATE LancamentoBaixas SET DataFechamento = NULL WHERE DataFechamento = '2024-12-01'");
    for (const char* t : {"EstoqueTerceiro", "AcertoEstoqueTerceiro"})
        executar(gBruto, std::string("UPDATE ") + t + " SET DataFechamento = NULL WHERE DataFechamento = '2024-12-01'");
    executar(gBruto, "UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = '2024-11-01' WHERE "
                     "UnidadeOperacionalID = 7");
}

// The same snapshot rows and stamps as the closing, set-based: the month's settlements once into
// a work table, each register's rows in one statement from the previous snapshot and the month.
void fecharBruto()
{
    // IMMEDIATE takes the write lock at the start instead of at the first write. The snapshots,
    // the stamps and the last closed month then become visible together at the COMMIT.
    executar(gBruto, "BEGIN IMMEDIATE");
    // Lado is 1 for what enters (senses 1 and 5) and 2 for what leaves (2 and 4). The upper date
    // bound is exclusive, so a time of day on the 31st would still fall in the month. From
    // povoar's data this table gets 1000 rows.
    executar(gBruto, "CREATE TEMP TABLE MesBaixas AS SELECT b.LancamentoBaixasID, b.LancamentoID, b.ContaCaixaID, "
                     "b.ContaMovimentoID, l.PlanoContaID, b.ValorTotalBaixa AS Valor, CASE WHEN l.SensoLancamentoID "
                     "IN (1, 5) THEN 1 WHEN l.SensoLancamentoID IN (2, 4) THEN 2 END AS Lado FROM LancamentoBaixas b "
                     "INNER JOIN Lancamento l ON l.LancamentoID = b.LancamentoID WHERE l.UnidadeOperacionalID = 7 AND "
                     "b.DataBaixa >= '2024-12-01' AND b.DataBaixa < '2025-01-01' AND l.SensoLancamentoID IN "
                     "(1, 2, 4, 5)");
    // Titles settled on their own row, no settlement: they count for the chart of accounts.
    executar(gBruto, "CREATE TEMP TABLE MesPagos AS SELECT l.LancamentoID, l.PlanoContaID, l.ValorBaixa AS Valor, "
                     "CASE WHEN l.SensoLancamentoID IN (1, 5) THEN 1 ELSE 2 END AS Lado FROM Lancamento l WHERE "
                     "+l.SituacaoID = 6 AND l.UnidadeOperacionalID = 7 AND l.SensoLancamentoID IN (1, 2, 4, 5) AND "
                     "l.PlanoContaID IN (SELECT PlanoContaID FROM PlanoConta) AND "
                     "l.DataBaixa >= '2024-12-01' AND l.DataBaixa < '2025-01-01' AND NOT EXISTS (SELECT 1 FROM "
                     "LancamentoBaixas b WHERE b.LancamentoID = l.LancamentoID)");
    // Each register's sums once, grouped, joined to its rows.
    auto conta = [](const std::string& tabela, const std::string& entidade, const std::string& movimentos) {
        // The entity's table name is the snapshot's without its first five letters:
        // SaldoContaCaixa reads ContaCaixa. New keys follow the highest one present, so November's
        // 1 to 4 are followed by 5 to 8. The LEFT JOIN keeps an entity without movement, whose row
        // carries the previous balance and zero sums; otherwise the balance is previous plus
        // entries minus exits.
        executar(gBruto, "INSERT INTO " + tabela + " (" + tabela
                             + "ID, UnidadeOperacionalID, CentroCustoID, "
                               "MesFechamento, "
                             + entidade + ", Entradas, Saidas, Saldo) SELECT (SELECT IFNULL(MAX(" + tabela
                             + "ID), 0) FROM " + tabela + ") + ROW_NUMBER() OVER (ORDER BY e." + entidade
                             + "), 7, 1, '2024-12-01', e." + entidade
                             + ", ROUND(IFNULL(m.Entradas, 0), 2), ROUND("
                               "IFNULL(m.Saidas, 0), 2), ROUND(IFNULL((SELECT s.Saldo FROM "
                             + tabela + " s WHERE s." + entidade + " = e." + entidade
                             + " AND s.UnidadeOperacionalID = 7 AND s.MesFechamento = "
                               "'2024-11-01'), 0) + IFNULL(m.Entradas, 0) - IFNULL(m.Saidas, 0), 2) FROM "
                             + tabela.substr(5)
                             + " e LEFT JOIN (SELECT Conta, SUM(CASE WHEN Lado = 1 THEN Valor END) "
                               "AS Entradas, SUM(CASE WHEN Lado = 2 THEN Valor END) AS Saidas FROM ("
                             + movimentos + ") GROUP BY Conta) m ON m.Conta = e." + entidade);
    };
    // UNION ALL matters because many rows are identical: a plain UNION would fold the 500 entries
    // of 10 on chart account 1 into one. With all kept, account 1 closes at 5000 and account 2 at
    // -5000.
    conta("SaldoPlanoConta", "PlanoContaID",
          "SELECT PlanoContaID AS Conta, Lado, Valor FROM MesBaixas UNION ALL SELECT PlanoContaID, Lado, Valor FROM "
          "MesPagos");
    // Settlements of a cash box have no bank account here and gather in a group with a null Conta,
    // which equals no account in the join and so drops out. The cash box statement below relies on
    // the same effect.
    conta("SaldoContaMovimento", "ContaMovimentoID", "SELECT ContaMovimentoID AS Conta, Lado, Valor FROM MesBaixas");
    conta("SaldoContaCaixa", "ContaCaixaID", "SELECT ContaCaixaID AS Conta, Lado, Valor FROM MesBaixas");
    // The titles are stamped from the work tables, so what is stamped is what was summed. This has
    // to come before the tables are dropped.
    for (const char* m : {"MesBaixas", "MesPagos"})
        executar(gBruto, std::string("UPDATE Lancamento SET DataFechamento = '2024-12-01' WHERE LancamentoID IN "
                                     "(SELECT LancamentoID FROM ")
                             + m + ")");
    executar(gBruto, "UPDATE LancamentoBaixas SET DataFechamento = '2024-12-01' WHERE LancamentoBaixasID IN (SELECT "
                     "LancamentoBaixasID FROM MesBaixas)");
    // Own stock of the products that control it: the previous snapshot and the month's adjustments.
    executar(gBruto, "INSERT INTO SaldoProduto (SaldoProdutoID, UnidadeOperacionalID, CentroCustoID, MesFechamento, "
                     "ProdutoID, Comprados, Vendidos, Produzidos, Gastos, Acertados, Saldo) SELECT (SELECT IFNULL(MAX("
                     "SaldoProdutoID), 0) FROM SaldoProduto) + ROW_NUMBER() OVER (ORDER BY p.Descricao), 7, 1, "
                     "'2024-12-01', p.ProdutoID, 0, 0, 0, 0, ROUND(IFNULL(a.Total, 0), 2), ROUND(CASE WHEN "
                     "p.ControlarEstoque THEN IFNULL((SELECT s.Saldo FROM SaldoProduto s WHERE s.ProdutoID = "
                     "p.ProdutoID AND s.UnidadeOperacionalID = 7 AND s.MesFechamento = '2024-11-01'), 0) + "
                     "IFNULL(a.Total, 0) ELSE 0 END, 2) FROM Produto p LEFT JOIN (SELECT ProdutoID, SUM(Quantidade) "
                     "AS Total FROM AcertoEstoque WHERE UnidadeOperacionalID = 7 AND DataAcerto >= '2024-12-01' AND "
                     "DataAcerto < '2025-01-01' GROUP BY ProdutoID) a ON a.ProdutoID = p.ProdutoID AND "
                     "p.ControlarEstoque");
    // Goods held by each supplier: the previous snapshot, the month's sends, returns and adjustments,
    // a row only for a pair with something to keep.
    const std::string terceiro = "FROM EstoqueTerceiro x INNER JOIN Transacao t ON t.TransacaoID = x.TransacaoID "
                                 "WHERE x.ProdutoID = p.ProdutoID AND t.PessoaID = f.PessoaID AND "
                                 "t.UnidadeOperacionalID = 7 AND t.Data >= '2024-12-01' AND t.Data < '2025-01-01' "
                                 "AND t.SensoID = ";
    // This fragment and the one above refer to p and f, the product and supplier of the statement
    // they are pasted into, and mean nothing alone. IFNULL turns the sum over no rows into 0, so
    // that the balance does not become null.
    const std::string acerto = "(SELECT IFNULL(SUM(Quantidade), 0) FROM AcertoEstoqueTerceiro a WHERE a.ProdutoID = "
                               "p.ProdutoID AND a.PessoaID = f.PessoaID AND a.UnidadeOperacionalID = 7 AND "
                               "a.DataAcerto >= '2024-12-01' AND a.DataAcerto < '2025-01-01')";
    // Sense 1 is summed as d, stored in Comprados and subtracted; sense 2 is summed as v, stored
    // in Vendidos and added. A base of 5 with v = 3, d = 2 and no adjustment gives 6. DISTINCT
    // keeps a supplier with repeated joined rows from doubling a pair, and the inner query gives
    // the sums names that the WHERE and the balance can share. Row numbers are given after the
    // WHERE, so skipped pairs leave no gap in the keys.
    executar(gBruto, "INSERT INTO SaldoProdutoTerceiro (SaldoProdutoTerceiroID, UnidadeOperacionalID, CentroCustoID, "
                     "MesFechamento, PessoaID, ProdutoID, Comprados, Vendidos, Produzidos, Gastos, Acertados, Saldo) "
                     "SELECT (SELECT IFNULL(MAX(SaldoProdutoTerceiroID), 0) FROM SaldoProdutoTerceiro) + ROW_NUMBER() "
                     "OVER (ORDER BY q.Nome, q.Descricao), 7, 1, '2024-12-01', q.PessoaID, q.ProdutoID, ROUND(q.d, 2), "
                     "ROUND(q.v, 2), 0, 0, ROUND(q.ac, 2), ROUND(q.base + q.v - q.d + q.ac, 2) FROM (SELECT "
                     "f.PessoaID, f.Nome, p.ProdutoID, p.Descricao, (SELECT IFNULL(SUM(x.Quantidade), 0) "
                         + terceiro + "1) AS d, (SELECT IFNULL(SUM(x.Quantidade), 0) " + terceiro + "2) AS v, "
                         + acerto
                         + " AS ac, IFNULL((SELECT SUM(s.Saldo) FROM SaldoProdutoTerceiro s WHERE s.ProdutoID = "
                           "p.ProdutoID AND s.PessoaID = f.PessoaID AND s.UnidadeOperacionalID = 7 AND "
                           "s.MesFechamento = '2024-11-01'), 0) AS base FROM (SELECT DISTINCT pe.PessoaID, pe.Nome "
                           "FROM Pessoa pe INNER JOIN Pessoa_ClassePessoa c ON c.PessoaID = pe.PessoaID INNER JOIN "
                           "PessoaCliente pc ON pc.PessoaID = pe.PessoaID WHERE c.ClassePessoaID = 4) f CROSS JOIN "
                           "Produto p) q WHERE ROUND(q.base + q.v - q.d + q.ac, 2) <> 0 OR ROUND(q.d, 2) <> 0 OR "
                           "ROUND(q.v, 2) <> 0 OR ROUND(q.ac, 2) <> 0");
    // The unit, date and sense are those of the transaction, so the rows are found through
    // Transacao; the adjustments below carry their own unit and date.
    executar(gBruto, "UPDATE EstoqueTerceiro SET DataFechamento = '2024-12-01' WHERE TransacaoID IN (SELECT "
                     "TransacaoID FROM Transacao WHERE UnidadeOperacionalID = 7 AND Data >= '2024-12-01' AND Data < "
                     "'2025-01-01' AND SensoID IN (1, 2))");
    executar(gBruto, "UPDATE AcertoEstoqueTerceiro SET DataFechamento = '2024-12-01' WHERE UnidadeOperacionalID = 7 "
                     "AND DataAcerto >= '2024-12-01' AND DataAcerto < '2025-01-01'");
    executar(gBruto, "UPDATE ConfiguracaoUnidadeOperacional SET UltimoMesFechado = '2024-12-01' WHERE "
                     "UnidadeOperacionalID = 7");
    // Temporary tables live as long as the connection, not the transaction. Left in place, they
    // would make the CREATE TEMP TABLE of the next run fail.
    executar(gBruto, "DROP TABLE MesBaixas");
    executar(gBruto, "DROP TABLE MesPagos");
    executar(gBruto, "COMMIT");
}

// What a closing of December leaves: its snapshot rows without their keys, the stamps and the
// last closed month, as text.
std::string saida()
{
    std::ostringstream o;
    auto linhas = [&](const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(gBruto, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(gBruto));
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(s); ++i) {
                const unsigned char* t = sqlite3_column_text(s, i);
                // A null is written as a word so that it differs from 0 and from empty text when
                // the two sides are compared.
                o << (t ? reinterpret_cast<const char*>(t) : "null") << ';';
            }
            // One line per row, which is what conferir counts.
            o << '\n';
        }
        sqlite3_finalize(s);
    };
    const std::string mes = " WHERE MesFechamento = '2024-12-01' AND UnidadeOperacionalID = 7 AND CentroCustoID = 1";
    // Ordering by the entity's id makes the text independent of the order in which each side
    // inserted its rows.
    for (const char* c : {"PlanoConta", "ContaMovimento", "ContaCaixa"})
        linhas(std::string("SELECT ") + c + "ID, Entradas, Saidas, Saldo FROM Saldo" + c + mes + " ORDER BY 1");
    linhas("SELECT ProdutoID, Comprados, Vendidos, Produzidos, Gastos, Acertados, Saldo FROM SaldoProduto" + mes
           + " ORDER BY 1");
    linhas("SELECT PessoaID, ProdutoID, Comprados, Vendidos, Produzidos, Gastos, Acertados, Saldo FROM "
           "SaldoProdutoTerceiro" + mes + " ORDER BY 1, 2");
    // The count and the sum of the ids stand in for a list of the stamped rows. The December
    // titles are the odd ids 1 to 1999, giving 1000 and 1000000. TOTAL yields 0.0 when nothing is
    // stamped, where SUM would yield null.
    for (const char* t : {"Lancamento", "LancamentoBaixas", "EstoqueTerceiro", "AcertoEstoqueTerceiro"})
        linhas(std::string("SELECT '") + t + "', COUNT(*), TOTAL(" + t + "ID) FROM " + t
               + " WHERE DataFechamento = '2024-12-01'");
    linhas("SELECT UltimoMesFechado FROM ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = 7");
    return o.str();
}

void fecharCaminho()
{
    // The state is read again on every call because restaurar changes the last closed month
    // through the other connection. This reading is part of the time measured.
    const auto e = tesouraria::gfLerEstadoFechamento();
    if (!e || !tesouraria::gfFecharMeses(*e, QDate(2024, 12, 1), 1).ok) throw std::runtime_error("fechamento falhou");
}

// Both sides write the same, once, before anything is timed.
void conferir()
{
    // December has to be reopened before each side so that both start from the same state. The
    // check ends with December closed by fecharBruto, and the benchmarks therefore reopen it
    // before they close.
    restaurar();
    fecharCaminho();
    const std::string caminho = saida();
    restaurar();
    fecharBruto();
    const std::string piso = saida();
    // Equality alone would also hold if neither side had closed anything. The December date can
    // reach this text only through the last closed month, so finding it shows that the closing
    // took place.
    if (caminho != piso || caminho.find("2024-12-01") == std::string::npos)
        throw std::runtime_error("o piso não escreve o mesmo que o fechamento:\n" + caminho + "--\n" + piso);
    std::printf("saídas conferidas: %zu linhas iguais\n", size_t(std::count(caminho.begin(), caminho.end(), '\n')));
}

// Runs one size from start to end: builds the file, checks both sides, times them and releases
// everything. The order is fixed, since the check and both benchmarks use the two global
// connections set here.
void medir(int movimentos, bench::Medianas& medianas, std::vector<std::string>& nomes)
{
    // The folder and the database in it are deleted when this function returns, which is why both
    // connections are closed before then.
    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("Telvarin.MDB"));
    gBruto = bruto::abrirCopiaDoModelo(arquivo);
    executar(gBruto, "PRAGMA foreign_keys=ON");
    povoar(gBruto, movimentos);

    db::ParametrosConexao p;
    p.tipoAcesso = gsTipoAcesso;
    p.arquivo = arquivo;
    // The program's own connection to the same file, used by the closing; restaurar and saida see
    // its work through gBruto once it is committed.
    goConexao = db::Conexao::abrir(p);

    conferir();
    const std::string sufixo = "/movimentos:" + std::to_string(movimentos);
    // Kept for main, which puts each benchmark's name in front of the suffix to find its results.
    nomes.push_back(sufixo);
    // One iteration per repetition, fixed so that the library does not choose a number by itself,
    // and three repetitions to give the reporter several samples. Each closing needs December
    // reopened first, and the pause keeps that work out of the figure.
    benchmark::RegisterBenchmark(("BM_Fechamento" + sufixo).c_str(),
                                 [](benchmark::State& state) {
                                     for (auto _ : state) {
                                         state.PauseTiming();
                                         restaurar();
                                         state.ResumeTiming();
                                         fecharCaminho();
                                     }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(3);
    // Same iterations, repetitions and pause as the closing, so the ratio between the two compares
    // like with like.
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
    // Run here and not once in main, because the lambdas use whatever database the globals point
    // to at that moment.
    benchmark::RunSpecifiedBenchmarks(&medianas);
    // Without this the second size would run the first size's benchmarks again, against the wrong
    // database and under the old names.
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
    // These globals have to be set before medir, which reads the access type when it opens the
    // program's connection.
    gsTipoAcesso = QStringLiteral("ACCESS");
    gdtDataTrabalho = kTrabalho;
    glUsuarioID = 2;
    benchmark::Initialize(&argc, argv);
    bench::Medianas medianas;
    std::vector<std::string> nomes;
    try {
        // A failure at either size, including a difference found by conferir, ends the program
        // with code 1 and no summary.
        for (const int n : kTamanhos) medir(n, medianas, nomes);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("\n== fechamento de dezembro, novembro fechado\n");
    for (const std::string& s : nomes) medianas.imprimirRazao(s.c_str(), "BM_Fechamento" + s, "BM_SqlDireto" + s, 2.0);
    const double menor = medianas.cpu("BM_Fechamento/movimentos:100000");
    const double maior = medianas.cpu("BM_Fechamento/movimentos:1000000");
    const double pisoMenor = medianas.cpu("BM_SqlDireto/movimentos:100000");
    const double pisoMaior = medianas.cpu("BM_SqlDireto/movimentos:1000000");
    // The test avoids a division by zero. The verdict looks at the closing alone: 40 ms growing to
    // 48 ms is 1.20x and prints "plano", while 70 ms would be 1.75x and print "CRESCE". It is only
    // printed and does not alter the exit code.
    if (menor > 0 && pisoMenor > 0)
        std::printf("história dez vezes maior: fechamento %.2fx, piso %.2fx (%s)\n", maior / menor,
                    pisoMaior / pisoMenor, maior / menor <= 1.5 ? "plano" : "CRESCE com a história");
    // The script object is local to main, so the pointer to it is withdrawn before it goes out of
    // scope.
    ui::definirDialogos(nullptr);
    return 0;
}
