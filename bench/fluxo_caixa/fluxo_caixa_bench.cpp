// The cash flow of a year of 100,000 titles and 200,000 settlements in its three layouts, each with
// its work rows written, read and removed in one transaction, beside plain SQL through the raw
// SQLite API on the same file (foreign keys on) computing the same figures and writing the same
// rows, compared after the run. The detailed layout (a line per title or settlement, about
// 250,000 lines) is also laid out into its report, whole as other reports are and page by page as
// the preview takes it, with the time to its first page.
#include "bench/comum/medianas.h"
#include "bench/comum/sqlite_bruto.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/sqlite_texto.h"
#include "platform/report/dispositivo.h"
#include "platform/report/paginas_sob_demanda.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teste/janela_principal.h"
#include "platform/ui/teste/roteiro.h"
#include "reports/fluxo_caixa.h"
#include "schema/fixture/basedados_teste.h"

#include <QDate>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Seeds a test database through a raw SQLite handle, registers pairs of benchmarks over it and,
// once they have run, prints time ratios and checks that both sides reached the same figures. The
// hand-written side shares one global handle and works in a transaction that is rolled back, so
// its work rows never reach the program's runs. Each benchmark leaves its last result in variables
// of main, which the closing section compares in whole cents. Layout cases need the rows of a
// detailed run and make one themselves if none is there. The handle must be open and seeded before
// the first benchmark starts.
constexpr int kTitulos = 100000;
// Tag that marks this run's work rows. The hand-written SQL repeats the same text as a literal, so
// a change here has to be made there too.
constexpr const char* kHD = "HD-BENCH-FLUXO";

// Opened and closed by main; the seeding, the hand-written layouts and the cache guard all use it
// and expect it to be open.
sqlite3* gFluxoBruto = nullptr;

// Day 0 is 2025-01-01 and negative offsets reach back into 2024: dia(-3) gives 2024-12-29. The ISO
// form matters, because the queries compare and sort dates as text.
std::string dia(int deslocamento)
{
    return QDate(2025, 1, 1).addDays(deslocamento).toString(Qt::ISODate).toStdString();
}

// Applied after each step of a running balance, so binary fractions do not pile up over many
// thousands of additions.
double centavos(double v) { return std::round(v * 100) / 100; }

// 500 parties, 20 chart accounts, one cash box and one bank account; titles due over 2025: 40 %
// open with one partial settlement, 10 % overdue, 50 % settled in three parts.
void povoarFluxo()
{
    // One transaction for the whole seeding; otherwise each of the 300,000 or so inserts would be
    // committed on its own.
    bruto::executar(gFluxoBruto, "BEGIN");
    // The opening balance sums the initial balances of all accounts of unit 7, so existing
    // accounts go first. What remains is 500 in the cash box and 1,000 in the bank account.
    bruto::executar(gFluxoBruto, "DELETE FROM ContaCaixa");
    bruto::executar(gFluxoBruto, "DELETE FROM ContaMovimento");
    bruto::executar(gFluxoBruto,
                    "INSERT INTO ContaCaixa (ContaCaixaID, Descricao, UnidadeOperacionalID, PessoaID, DataInicial, "
                    "SaldoInicial, Desativada) VALUES (1, 'Caixa São Paulo', 7, 7, '2024-12-31', 500, 0)");
    bruto::executar(gFluxoBruto,
                    "INSERT INTO ContaMovimento (ContaMovimentoID, PessoaID, Agencia, Numero, UnidadeOperacionalID, "
                    "DataInicial, SaldoInicial, ContaInvestimento, Desativada) VALUES "
                    "(1, 9, '1234-5', '98765-0', 7, '2024-12-31', 1000, 0, 0)");
    bruto::executar(gFluxoBruto,
                    "INSERT INTO GrupoConta (GrupoContaID, SensoID, Numero, Descricao, UnidadeOperacionalID) VALUES "
                    "(901, 1, '9', 'Receitas', 7), (902, 2, '8', 'Despesas', 7)");
    bruto::executar(
        gFluxoBruto,
        "INSERT INTO SubGrupoConta (SubGrupoContaID, GrupoContaID, SensoID, Numero, Descricao, "
        "UnidadeOperacionalID) VALUES (901, 901, 1, '9.1', 'Vendas', 7), (902, 902, 2, '8.1', 'Custos', 7)");
    sqlite3_stmt* plano =
        bruto::preparar(gFluxoBruto, "INSERT INTO PlanoConta (PlanoContaID, SubGrupoContaID, SensoPlanoID, Numero, "
                                     "Descricao, UnidadeOperacionalID) VALUES (?, ?, ?, ?, ?, 7)");
    // The first ten accounts, 9001 to 9010, are income under subgroup 901 and numbered 9.1.0 to
    // 9.1.9; the other ten, 9011 to 9020, are expenses under 902 and numbered 8.1.10 to 8.1.19.
    for (int i = 0; i < 20; ++i) {
        const int senso = i < 10 ? 1 : 2;
        const std::string numero = std::to_string(senso == 1 ? 9 : 8) + ".1." + std::to_string(i);
        sqlite3_bind_int(plano, 1, 9001 + i);
        sqlite3_bind_int(plano, 2, senso == 1 ? 901 : 902);
        sqlite3_bind_int(plano, 3, senso);
        sqlite3_bind_text(plano, 4, numero.c_str(), -1, SQLITE_TRANSIENT);
        // SQLITE_TRANSIENT makes SQLite copy the text, which is required here because the joined
        // string dies at the end of this statement, before the row is inserted.
        sqlite3_bind_text(plano, 5, ("Conta " + numero).c_str(), -1, SQLITE_TRANSIENT);
        bruto::passo(gFluxoBruto, plano);
    }
    sqlite3_stmt* pessoa =
        bruto::preparar(gFluxoBruto, "INSERT INTO Pessoa (PessoaID, Nome, TipoPessoaID, UnidadeOperacionalID) "
                                     "VALUES (?, ?, 2, 7)");
    for (int i = 0; i < 500; ++i) {
        sqlite3_bind_int(pessoa, 1, 10000 + i);
        sqlite3_bind_text(pessoa, 2, ("Comércio Goiânia " + std::to_string(i)).c_str(), -1, SQLITE_TRANSIENT);
        bruto::passo(gFluxoBruto, pessoa);
    }
    sqlite3_stmt* titulo = bruto::preparar(
        gFluxoBruto,
        "INSERT INTO Lancamento (LancamentoID, SensoLancamentoID, SituacaoID, DataEmissao, DataVencimento, "
        "ValorOriginal, ValorOriginalSaldo, PlanoContaID, PessoaID, NumeroDocumento, UnidadeOperacionalID, "
        "CentroCustoID) VALUES (?, ?, ?, '2024-12-15', ?, ?, ?, ?, ?, ?, 7, 1)");
    sqlite3_stmt* baixa =
        bruto::preparar(gFluxoBruto, "INSERT INTO LancamentoBaixas (LancamentoBaixasID, LancamentoID, DataBaixa, "
                                     "ValorTotalBaixa, ContaCaixaID, ContaMovimentoID) VALUES (?, ?, ?, ?, ?, ?)");
    // Doubles as the identifier of the last settlement and as the running count. The title loop
    // books 190,000 of them, one for each of 40,000 titles and three for each of 50,000, and the
    // filling loop after it adds 10,000 more of 1.50 each.
    int baixas = 0;
    // Books one settlement against exactly one account and leaves the other null: odd numbers go
    // to cash box 1, even numbers to bank account 1. The null has to be bound each time, as the
    // previous row's value would otherwise stay in the statement.
    const auto baixar = [&](int lancamento, int deslocamento, double valor) {
        sqlite3_bind_int(baixa, 1, ++baixas);
        sqlite3_bind_int(baixa, 2, lancamento);
        sqlite3_bind_text(baixa, 3, dia(deslocamento).c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(baixa, 4, valor);
        if (baixas % 2) {
            sqlite3_bind_int(baixa, 5, 1);
            sqlite3_bind_null(baixa, 6);
        } else {
            sqlite3_bind_null(baixa, 5);
            sqlite3_bind_int(baixa, 6, 1);
        }
        bruto::passo(gFluxoBruto, baixa);
    };
    for (int i = 1; i <= kTitulos; ++i) {
        // Odd titles are receivable (1) and even ones payable (2).
        const int senso = i % 2 ? 1 : 2;
        const int tipo = i % 10;
        // The last digit of the number picks the situation: 0 to 3 gives 5, open with a partial
        // settlement; 4 gives 3, overdue; 5 to 9 gives 6, settled. That yields the 40, 10 and 50
        // per cent.
        const int situacao = tipo < 4 ? 5 : tipo == 4 ? 3 : 6;
        // Values stay between 100.00 and 4,999.99 and carry cents, so rounding is exercised; title
        // 1 is worth 100.37. The product reaches 3,700,000 at most, well within an int.
        const double valor = 100 + (i * 37 % 490000) / 100.0;
        const int vencimento = i % 365;
        const double parcial = centavos(valor / 4);
        // Title 1 is in situation 5: of its 100.37 a quarter, 25.09, is settled and 75.28 stays
        // open. A settled title keeps nothing open and an overdue one its full value.
        const double aberto = situacao == 6 ? 0 : situacao == 5 ? centavos(valor - parcial) : valor;
        sqlite3_bind_int(titulo, 1, i);
        sqlite3_bind_int(titulo, 2, senso);
        sqlite3_bind_int(titulo, 3, situacao);
        sqlite3_bind_text(titulo, 4, dia(vencimento).c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(titulo, 5, valor);
        sqlite3_bind_double(titulo, 6, aberto);
        // Odd titles have odd last digits and even titles even ones, so only ten of the twenty
        // accounts receive titles: 9002, 9004 and so on to 9010, and 9011, 9013 and so on to 9019.
        // The other ten exercise the branch of the summary that skips accounts without figures.
        sqlite3_bind_int(titulo, 7, (senso == 1 ? 9001 : 9011) + i % 10);
        sqlite3_bind_int(titulo, 8, 10000 + i % 500);
        sqlite3_bind_text(titulo, 9, ("NF " + std::to_string(i)).c_str(), -1, SQLITE_TRANSIENT);
        bruto::passo(gFluxoBruto, titulo);
        // Settled three days before the due date. For titles due in the first days of January this
        // falls in December 2024, outside the period and also outside the opening balance, which
        // counts settlements only after 2024-12-31.
        if (situacao == 5) baixar(i, vencimento - 3, parcial);
        // Settled two days before, one day before and on the due date. The third part takes what
        // is left, so the parts add up to the title: title 5 is worth 101.85 and is paid as 25.46,
        // 25.46 and 50.93.
        if (situacao == 6)
            for (int k = 0; k < 3; ++k) baixar(i, vencimento - 2 + k, k < 2 ? parcial : centavos(valor - 2 * parcial));
    }
    // 150,000 so far; the overdue and open titles' older receipts make up the 200,000.
    for (int i = 1; baixas < 2 * kTitulos; ++i)
        if (i % 10 <= 4) baixar(i, i % 365, 1.5);
    for (sqlite3_stmt* s : {plano, pessoa, titulo, baixa}) sqlite3_finalize(s);
    bruto::executar(gFluxoBruto, "COMMIT");
}

// Totals the hand-written layouts return, kept so that main can compare them with the program's
// own after the timing.
struct ResultadoBruto {
    double entradas = 0, saidas = 0, saldoFinal = 0;
};

// Initial balances of the unit's accounts plus the net of the settlements dated after 2024-12-31
// and before inicio. Directions 1 and 5 add and the others subtract. Both periods start on
// 2025-01-01, which leaves no day in between, so the seed gives 500 + 1,000 = 1,500. Only the
// settlement sum has a COALESCE, so each account table needs at least one row for the unit; a NULL
// total would be read as 0.
double saldoAberturaBruto(const std::string& inicio)
{
    sqlite3_stmt* s = bruto::preparar(
        gFluxoBruto,
        "SELECT (SELECT SUM(SaldoInicial) FROM ContaCaixa WHERE UnidadeOperacionalID = 7) + "
        "(SELECT SUM(SaldoInicial) FROM ContaMovimento WHERE UnidadeOperacionalID = 7) + "
        "COALESCE((SELECT SUM(CASE WHEN l.SensoLancamentoID IN (1, 5) THEN b.ValorTotalBaixa ELSE -b.ValorTotalBaixa "
        "END) FROM LancamentoBaixas b JOIN Lancamento l ON l.LancamentoID = b.LancamentoID WHERE "
        "l.UnidadeOperacionalID = 7 AND b.DataBaixa > '2024-12-31' AND b.DataBaixa < ?1 AND "
        "(b.ContaCaixaID = 1 OR b.ContaMovimentoID = 1)), 0)");
    sqlite3_bind_text(s, 1, inicio.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(s);
    const double r = sqlite3_column_double(s, 0);
    sqlite3_finalize(s);
    return centavos(r);
}

// Grouped sums of the expected items and the settlements, as plain SQL.
// (group, direction) -> (expected, realised).
std::map<std::pair<std::string, int>, std::pair<double, double>> somasBrutas(const char* grupoTitulo,
                                                                             const char* grupoBaixa,
                                                                             const std::string& inicio,
                                                                             const std::string& fim)
{
    // Both queries fill the same map. A group found by only one of them keeps 0 on the other side,
    // because a new pair starts at zero. The group is held as text whether it is a day or an
    // account number.
    std::map<std::pair<std::string, int>, std::pair<double, double>> somas;
    // An expected title counts for what is still open, or for its original value when nothing is
    // recorded as open: title 1 enters with 75.28 and not with 100.37.
    const std::string titulos = std::string("SELECT ") + grupoTitulo
                                + ", SensoLancamentoID, SUM(CASE WHEN ValorOriginalSaldo > 0 THEN ValorOriginalSaldo "
                                  "ELSE ValorOriginal END) FROM Lancamento l WHERE SituacaoID IN (3, 5) AND "
                                  "SensoLancamentoID IN (1, 2) AND DataVencimento >= ?1 AND DataVencimento < ?2 AND "
                                  "UnidadeOperacionalID = 7 GROUP BY 1, 2";
    const std::string baixas = std::string("SELECT ") + grupoBaixa
                               + ", l.SensoLancamentoID, SUM(b.ValorTotalBaixa) FROM LancamentoBaixas b JOIN "
                                 "Lancamento l ON l.LancamentoID = b.LancamentoID WHERE l.SensoLancamentoID IN (1, 2) "
                                 "AND b.DataBaixa >= ?1 AND b.DataBaixa < ?2 AND l.UnidadeOperacionalID = 7 "
                                 "GROUP BY 1, 2";
    // The first pass adds titles to the expected side, the second adds settlements to the realised
    // side. Both statements take the same two limits, the end excluded.
    for (const bool realizado : {false, true}) {
        sqlite3_stmt* s = bruto::preparar(gFluxoBruto, (realizado ? baixas : titulos).c_str());
        sqlite3_bind_text(s, 1, inicio.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, fim.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(s) == SQLITE_ROW) {
            // The key is built straight from the column pointer, so the group must not be NULL.
            // The date limits ensure that for days, and the seed gives each title an account.
            auto& par = somas[{reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), sqlite3_column_int(s, 1)}];
            (realizado ? par.second : par.first) += sqlite3_column_double(s, 2);
        }
        sqlite3_finalize(s);
    }
    return somas;
}

// The page cache the program keeps while a run writes, reads back and removes its work rows.
struct CacheDoTrabalho {
    // A negative cache_size is an amount in KiB, here 64 MiB, and not a number of pages.
    CacheDoTrabalho() { bruto::executar(gFluxoBruto, "PRAGMA cache_size = -65536"); }
    // Goes back to SQLite's default size. The guard is declared before the transaction begins, so
    // this runs when the function returns, after the rollback.
    ~CacheDoTrabalho() { bruto::executar(gFluxoBruto, "PRAGMA cache_size = -2000"); }
};

// Adds expected and realised amounts of each day, then writes one work row per day with the
// running balance, reads the rows back and rolls everything back. Days without movement get no
// row.
ResultadoBruto entradasSaidasBruto()
{
    ResultadoBruto r;
    double saldo = saldoAberturaBruto("2025-01-01");
    const double abertura = saldo;
    // The map keeps the days in text order, which for ISO dates is date order; the running balance
    // below depends on it.
    std::map<std::string, std::pair<double, double>> dias;
    for (const auto& [chave, valor] : somasBrutas("DataVencimento", "b.DataBaixa", "2025-01-01", "2026-01-01"))
        (chave.second == 1 ? dias[chave.first].first : dias[chave.first].second) += valor.first + valor.second;
    const CacheDoTrabalho cache;
    // IMMEDIATE takes the write lock at once, so any wait for the other connection happens here
    // and not in the middle of the writes.
    bruto::executar(gFluxoBruto, "BEGIN IMMEDIATE");
    sqlite3_stmt* apagar =
        bruto::preparar(gFluxoBruto, "DELETE FROM RelatorioFuxoCaixaEntradas WHERE NumeroHD = 'HD-BENCH-FLUXO'");
    bruto::passo(gFluxoBruto, apagar);
    sqlite3_stmt* inserir =
        bruto::preparar(gFluxoBruto, "INSERT INTO RelatorioFuxoCaixaEntradas (RelatorioFuxoCaixaEntradasID, Data, "
                                     "Entradas, Saidas, Saldo, NumeroHD) VALUES (?, ?, ?, ?, ?, 'HD-BENCH-FLUXO')");
    int chave = 0;
    for (const auto& [data, valores] : dias) {
        saldo = centavos(saldo + valores.first - valores.second);
        r.entradas += valores.first;
        r.saidas += valores.second;
        sqlite3_bind_int(inserir, 1, ++chave);
        sqlite3_bind_text(inserir, 2, data.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(inserir, 3, valores.first);
        sqlite3_bind_double(inserir, 4, valores.second);
        sqlite3_bind_double(inserir, 5, saldo);
        bruto::passo(gFluxoBruto, inserir);
    }
    sqlite3_stmt* ler =
        bruto::preparar(gFluxoBruto, "SELECT * FROM RelatorioFuxoCaixaEntradas WHERE NumeroHD = 'HD-BENCH-FLUXO' "
                                     "ORDER BY RelatorioFuxoCaixaEntradasID");
    // The rows are stepped through and dropped: reading them back is part of the work being
    // measured, and the totals are already known.
    while (sqlite3_step(ler) == SQLITE_ROW) {}
    for (sqlite3_stmt* s : {apagar, inserir, ler}) sqlite3_finalize(s);
    bruto::executar(gFluxoBruto, "ROLLBACK"); // the work rows leave with the transaction
    // Worked out again from the totals and rounded once, not taken from the last running balance.
    r.saldoFinal = centavos(abertura + r.entradas - r.saidas);
    return r;
}

// Writes a heading for each account group and below it a line for each account with figures.
// Expected and realised amounts of an account are added into the entries or exits according to the
// account's own direction.
ResultadoBruto resumidoBruto()
{
    ResultadoBruto r;
    const double abertura = saldoAberturaBruto("2025-01-01");
    const auto somas = somasBrutas("PlanoContaID", "l.PlanoContaID", "2025-01-01", "2026-01-01");
    const CacheDoTrabalho cache;
    bruto::executar(gFluxoBruto, "BEGIN IMMEDIATE");
    sqlite3_stmt* apagar =
        bruto::preparar(gFluxoBruto, "DELETE FROM RelatorioFluxoCaixaResumido WHERE NumeroHD = 'HD-BENCH-FLUXO'");
    bruto::passo(gFluxoBruto, apagar);
    sqlite3_stmt* contas = bruto::preparar(
        gFluxoBruto,
        "SELECT DISTINCT g.GrupoContaID, UPPER(g.Descricao), pc.PlanoContaID, pc.SensoPlanoID, pc.Numero || ' - ' || "
        "pc.Descricao FROM (PlanoConta pc JOIN SubGrupoConta s ON s.SubGrupoContaID = pc.SubGrupoContaID) JOIN "
        "GrupoConta g ON g.GrupoContaID = s.GrupoContaID WHERE pc.SensoPlanoID IN (1, 2) AND "
        "pc.UnidadeOperacionalID = 7 ORDER BY g.GrupoContaID, pc.PlanoContaID");
    sqlite3_stmt* inserir = bruto::preparar(
        gFluxoBruto,
        "INSERT INTO RelatorioFluxoCaixaResumido (RelatorioFluxoCaixaResumidoID, Descricao, ValorPrevisto, "
        "ValorRealizado, NumeroHD) VALUES (?, ?, ?, ?, 'HD-BENCH-FLUXO')");
    int chave = 0;
    // No group in the seed has this number, so the first row always opens a heading.
    long grupo = -1;
    while (sqlite3_step(contas) == SQLITE_ROW) {
        if (sqlite3_column_int64(contas, 0) != grupo) {
            grupo = sqlite3_column_int64(contas, 0);
            sqlite3_bind_int(inserir, 1, ++chave);
            sqlite3_bind_text(inserir, 2, reinterpret_cast<const char*>(sqlite3_column_text(contas, 1)), -1,
                              SQLITE_TRANSIENT);
            // A heading carries no amounts. It is written before its accounts are looked at, so a
            // group whose accounts all lack figures still gets one.
            sqlite3_bind_null(inserir, 3);
            sqlite3_bind_null(inserir, 4);
            bruto::passo(gFluxoBruto, inserir);
        }
        const std::string plano = std::to_string(sqlite3_column_int64(contas, 2));
        const int senso = sqlite3_column_int(contas, 3);
        double previsto = 0, realizado = 0;
        // The sums are keyed by account number as text and by direction, hence the conversion
        // above. An account absent from the map keeps zero on both sides.
        if (auto it = somas.find({plano, senso}); it != somas.end()) std::tie(previsto, realizado) = it->second;
        // Leaves out accounts without movement, such as 9001, which no seeded title uses.
        if (previsto <= 0 && realizado <= 0) continue;
        sqlite3_bind_int(inserir, 1, ++chave);
        sqlite3_bind_text(inserir, 2, reinterpret_cast<const char*>(sqlite3_column_text(contas, 4)), -1,
                          SQLITE_TRANSIENT);
        sqlite3_bind_double(inserir, 3, previsto);
        sqlite3_bind_double(inserir, 4, realizado);
        bruto::passo(gFluxoBruto, inserir);
        (senso == 1 ? r.entradas : r.saidas) += previsto + realizado;
    }
    for (sqlite3_stmt* s : {apagar, contas, inserir}) sqlite3_finalize(s);
    bruto::executar(gFluxoBruto, "ROLLBACK"); // the work rows leave with the transaction
    r.saldoFinal = centavos(abertura + r.entradas - r.saidas);
    return r;
}

// One row of the detailed layout as it comes back from its work table.
struct LinhaAnalitica {
    std::string data, documento, nome, emissao;
    double valores[5] = {0, 0, 0, 0, 0}; // receivable, payable, received, paid, running balance
    // Tells an empty cell from a zero for the first four amounts. The running balance is written
    // on each row and needs no flag.
    bool tem[4] = {false, false, false, false};
};

std::string textoColuna(sqlite3_stmt* s, int c)
{
    // A NULL column comes back as empty text, since std::string cannot be built from a null
    // pointer.
    const unsigned char* t = sqlite3_column_text(s, c);
    return t ? reinterpret_cast<const char*>(t) : std::string();
}

// The detailed layout by hand: the items in the layout's order, the value rule of the open
// titles, the day-balance lines, the rows written, read back and removed in one transaction.
std::vector<LinhaAnalitica> analiticoBruto(const std::string& inicio, const std::string& fim, double* saldoFinal)
{
    double saldo = saldoAberturaBruto(inicio);
    const CacheDoTrabalho cache;
    bruto::executar(gFluxoBruto, "BEGIN IMMEDIATE");
    sqlite3_stmt* apagar =
        bruto::preparar(gFluxoBruto, "DELETE FROM RelatorioFuxoCaixaAnalitico WHERE NumeroHD = 'HD-BENCH-FLUXO'");
    bruto::passo(gFluxoBruto, apagar);
    // Titles come with baixa 0 and settlements with baixa 1, so within a day the titles precede
    // the settlements, and in each part receivable precedes payable. The two identifiers settle
    // ties and make the order repeatable, which the row-by-row comparison needs. The outer joins
    // to Pessoa keep titles that have no party.
    sqlite3_stmt* itens = bruto::preparar(
        gFluxoBruto,
        "SELECT * FROM (SELECT l.DataVencimento AS d, l.SensoLancamentoID AS s, 0 AS baixa, l.LancamentoID AS id, "
        "0 AS bid, l.ValorOriginal AS v, l.ValorOriginalSaldo AS vs, l.TransacaoID, l.NumeroDocumento, p.Nome, "
        "l.DataEmissao FROM Lancamento l LEFT JOIN Pessoa p ON p.PessoaID = l.PessoaID WHERE l.SituacaoID IN (3, 5) "
        "AND l.SensoLancamentoID IN (1, 2) AND l.DataVencimento >= ?1 AND l.DataVencimento < ?2 "
        "AND l.UnidadeOperacionalID = 7 UNION ALL SELECT b.DataBaixa, l.SensoLancamentoID, 1, l.LancamentoID, "
        "b.LancamentoBaixasID, b.ValorTotalBaixa, l.ValorOriginalSaldo, l.TransacaoID, l.NumeroDocumento, p.Nome, "
        "l.DataEmissao FROM (LancamentoBaixas b JOIN Lancamento l ON l.LancamentoID = b.LancamentoID) LEFT JOIN "
        "Pessoa p ON p.PessoaID = l.PessoaID WHERE l.SensoLancamentoID IN (1, 2) AND b.DataBaixa >= ?1 AND "
        "b.DataBaixa < ?2 AND l.UnidadeOperacionalID = 7) ORDER BY d, baixa, s, id, bid");
    sqlite3_bind_text(itens, 1, inicio.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(itens, 2, fim.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_stmt* inserir = bruto::preparar(
        gFluxoBruto,
        "INSERT INTO RelatorioFuxoCaixaAnalitico (RelatorioFuxoCaixaAnaliticoID, DataVencimento, NumeroDocumento, "
        "NomeCliente, DataEmissao, ValorAReceber, ValorAPagar, ValorRecebido, ValorPago, ValorSaldoDia, NumeroHD) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'HD-BENCH-FLUXO')");
    int chave = 0;
    std::string atual;
    // Closes the day held in atual, so it must run before atual moves on, and atual must hold a
    // full ISO date: 2025-01-02 is cut into 02/01/2025. The text goes into the name column, and
    // the date stays null.
    const auto linhaDia = [&] {
        sqlite3_bind_int(inserir, 1, ++chave);
        // Bound values survive from one insert to the next, so the cells of the last item are
        // cleared before the two used here are set.
        for (int c = 2; c <= 9; ++c) sqlite3_bind_null(inserir, c);
        sqlite3_bind_text(
            inserir, 4,
            ("Saldo do Dia -  " + atual.substr(8, 2) + "/" + atual.substr(5, 2) + "/" + atual.substr(0, 4)).c_str(), -1,
            SQLITE_TRANSIENT);
        sqlite3_bind_double(inserir, 10, saldo);
        bruto::passo(gFluxoBruto, inserir);
    };
    while (sqlite3_step(itens) == SQLITE_ROW) {
        const std::string d = textoColuna(itens, 0);
        // Gives 1 for a title to receive, 2 for a title to pay, 3 for an amount received and 4 for
        // an amount paid. The same number later selects the column and the sign.
        const int parte = 2 * sqlite3_column_int(itens, 2) + sqlite3_column_int(itens, 1);
        double v = sqlite3_column_double(itens, 5);
        bool conta = true;
        // Value rule for titles, as settlements keep their own amount. A title counts for its open
        // balance, except that one with a zero balance and a transaction keeps its original value.
        // A title to receive with nothing open and no transaction is still listed, but with an
        // empty amount and no effect on the balance; a title to pay always shows its amount.
        if (parte <= 2) {
            const double aberto = sqlite3_column_double(itens, 6);
            const bool pelaTransacao = aberto == 0 && sqlite3_column_int64(itens, 7) > 0;
            if (!pelaTransacao) v = aberto;
            conta = parte == 2 || pelaTransacao || aberto > 0;
        }
        // A change of date closes the previous day first. The first item has no previous day,
        // hence the test for empty.
        if (!atual.empty() && d != atual) linhaDia();
        atual = d;
        sqlite3_bind_int(inserir, 1, ++chave);
        sqlite3_bind_text(inserir, 2, d.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(inserir, 3, textoColuna(itens, 8).c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(inserir, 4, textoColuna(itens, 9).c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(inserir, 5, textoColuna(itens, 10).c_str(), -1, SQLITE_TRANSIENT);
        // Clears the four amount cells, or the amount of the previous item would be written again
        // beside this one.
        for (int c = 6; c <= 9; ++c) sqlite3_bind_null(inserir, c);
        if (conta) {
            // Parameters 6 to 9 are the four amount columns, so part 1 lands in ValorAReceber and
            // part 4 in ValorPago.
            sqlite3_bind_double(inserir, 5 + parte, v);
            // Odd parts are money coming in and even parts money going out.
            saldo = centavos(saldo + (parte % 2 ? v : -v));
        }
        sqlite3_bind_double(inserir, 10, saldo);
        bruto::passo(gFluxoBruto, inserir);
    }
    // The last day has no later item to close it. A period without items writes no day line at
    // all.
    if (!atual.empty()) linhaDia();
    std::vector<LinhaAnalitica> linhas;
    sqlite3_stmt* ler =
        bruto::preparar(gFluxoBruto,
                        "SELECT DataVencimento, NumeroDocumento, NomeCliente, DataEmissao, ValorAReceber, ValorAPagar, "
                        "ValorRecebido, ValorPago, ValorSaldoDia FROM RelatorioFuxoCaixaAnalitico WHERE NumeroHD = "
                        "'HD-BENCH-FLUXO' ORDER BY RelatorioFuxoCaixaAnaliticoID");
    while (sqlite3_step(ler) == SQLITE_ROW) {
        LinhaAnalitica l;
        l.data = textoColuna(ler, 0);
        l.documento = textoColuna(ler, 1);
        l.nome = textoColuna(ler, 2);
        l.emissao = textoColuna(ler, 3);
        for (int c = 0; c < 5; ++c) {
            l.valores[c] = sqlite3_column_double(ler, 4 + c);
            // Checked by column type, because sqlite3_column_double returns 0 for NULL as well.
            if (c < 4) l.tem[c] = sqlite3_column_type(ler, 4 + c) != SQLITE_NULL;
        }
        linhas.push_back(std::move(l));
    }
    for (sqlite3_stmt* s : {apagar, itens, inserir, ler}) sqlite3_finalize(s);
    bruto::executar(gFluxoBruto, "ROLLBACK"); // the work rows leave with the transaction
    *saldoFinal = saldo;
    return linhas;
}

// The rows the detailed layout handed to its report against the floor's, cell by cell.
int diferencasAnalitico(const report::Dados& dados, const std::vector<LinhaAnalitica>& bruto)
{
    // Day-balance lines have no date; they become empty text here, which matches what textoColuna
    // gives for the hand-written rows.
    const auto iso = [](const db::Valor& v) {
        return v.isNull() ? std::string() : v.toDate().toString(Qt::ISODate).toStdString();
    };
    // Each row that only one side has counts as one difference; the loop then compares the rows
    // both have, by position. A single row missing in the middle therefore also shifts the ones
    // after it.
    int diferencas = std::abs(dados.quantidadeLinhas() - int(bruto.size()));
    const char* valores[] = {"ValorAReceber", "ValorAPagar", "ValorRecebido", "ValorPago", "ValorSaldoDia"};
    int colunas[5];
    for (int c = 0; c < 5; ++c) colunas[c] = dados.indiceColuna(QString::fromLatin1(valores[c]));
    const int data = dados.indiceColuna(QStringLiteral("DataVencimento")),
              documento = dados.indiceColuna(QStringLiteral("NumeroDocumento")),
              nome = dados.indiceColuna(QStringLiteral("NomeCliente")),
              emissao = dados.indiceColuna(QStringLiteral("DataEmissao"));
    for (int i = 0; i < std::min(dados.quantidadeLinhas(), int(bruto.size())); ++i) {
        const LinhaAnalitica& b = bruto[size_t(i)];
        bool igual = iso(dados.valor(i, data)) == b.data.substr(0, 10)
                     && dados.valor(i, documento).toString().toStdString() == b.documento
                     && dados.valor(i, nome).toString().toStdString() == b.nome
                     && iso(dados.valor(i, emissao)) == b.emissao.substr(0, std::min<size_t>(10, b.emissao.size()));
        for (int c = 0; c < 5; ++c) {
            const db::Valor v = dados.valor(i, colunas[c]);
            // The two flags have opposite senses, so equality means that one side is empty and the
            // other is not. Amounts are compared in whole cents.
            if ((c < 4 && v.isNull() == b.tem[c]) || qRound64(v.toDouble() * 100) != qRound64(b.valores[c] * 100))
                igual = false;
        }
        // A row counts once, however many of its cells differ.
        if (!igual) ++diferencas;
    }
    return diferencas;
}

// Takes the limits as day/month/year text with the last day included, unlike the hand-written
// queries, which exclude their end.
relatorios::FiltroFluxoCaixa periodoFluxo(const char* inicio, const char* fim)
{
    relatorios::FiltroFluxoCaixa f;
    f.textoInicial = QString::fromLatin1(inicio);
    f.textoFinal = QString::fromLatin1(fim);
    return f;
}

// One period with the results of both sides. The two forms of the limits must describe the same
// days: a filter ending on 20/05/2025 goes with an excluded end of 2025-05-21, which makes 31 + 28
// + 31 + 30 + 20 = 140 days.
struct Analitico {
    Analitico(std::string n, relatorios::FiltroFluxoCaixa f, std::string de, std::string ate)
        : nome(std::move(n)), filtro(std::move(f)), inicio(std::move(de)), fim(std::move(ate))
    {}
    std::string nome;
    relatorios::FiltroFluxoCaixa filtro;
    std::string inicio, fim; // ISO, the end excluded
    relatorios::FluxoCaixa fluxo;
    std::vector<LinhaAnalitica> linhasBruto;
    double saldoBruto = 0;
    int paginas = 0;
    int paginasPorPagina = 0;
    int retidasNoMaximo = 0;
    std::vector<double> primeiraPagina; // ms from the start of each page-by-page run
    std::vector<double> previaPrimeira, previaUltima; // the preview: ms to its first and to its last page
};

// The period's run, made once for the layout cases, before they are timed.
void rodarAnalitico(Analitico& a)
{
    // Keeps rows already left by the timed run and makes them only when there are none, so a
    // layout case also works when it is selected alone.
    if (a.fluxo.dados.vazio()) a.fluxo = relatorios::msImprimirAnalitico(a.filtro, 1);
}

// The detailed design filled from the period's run.
std::unique_ptr<report::Relatorio> relatorioAnalitico(const Analitico& a)
{
    // A new report for each pass, with its summary taken from the stored run; the run must
    // therefore exist before this is called.
    auto r = relatorios::gfCriarRptFCXA();
    relatorios::gfPreencherResumoFluxo(*r, a.fluxo, relatorios::gfFiltroFluxoCaixa(a.filtro, true));
    return r;
}

// Takes a copy because it sorts. With an even number of values it returns the upper of the two
// middle ones: of four, the third. No values give 0.
double mediana(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication aplicacao(argc, argv); // the layout measures its texts
    benchmark::Initialize(&argc, argv);
    bench::Medianas medianas;
    // Declared outside the try block because the comparison after it still reads them, and the
    // benchmark closures write to them by reference.
    relatorios::FluxoCaixa es, resumo;
    ResultadoBruto esBruto, resumoBruto;
    // The detailed layout of the year (about 250,000 lines) and of its first 140 days (about 100,000).
    Analitico analiticos[] = {{"ano", periodoFluxo("01/01/2025", "31/12/2025"), "2025-01-01", "2026-01-01"},
                              {"140dias", periodoFluxo("01/01/2025", "20/05/2025"), "2025-01-01", "2025-05-21"}};
    try {
        schema::teste::BaseDadosTeste base;
        ui::teste::JanelaPrincipalTeste janela;
        ui::definirServicos(&janela);
        // Gives the program's work rows the same tag as the hand-written ones.
        gsNumeroHD = QString::fromLatin1(kHD);
        if (sqlite3_open(base.arquivo().toUtf8().constData(), &gFluxoBruto) != SQLITE_OK)
            throw std::runtime_error("não abriu");
        // SQLite functions belong to the connection that registers them, so this handle needs its
        // own registration.
        db::sqlite::registrarFuncoesTexto(gFluxoBruto);
        // The program writes to the same file through its own connection; this handle waits up to
        // five seconds for a lock before it gives up.
        sqlite3_busy_timeout(gFluxoBruto, 5000);
        // Foreign keys are switched per connection, and SQLite ignores the switch inside a
        // transaction, so it comes before the seeding begins one.
        bruto::executar(gFluxoBruto, "PRAGMA foreign_keys = ON");
        povoarFluxo();
        const auto ano = periodoFluxo("01/01/2025", "31/12/2025");
        // No iteration count is fixed, so the library chooses how many passes each of the three
        // repetitions makes.
        const auto ms = [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond)->Repetitions(3); };
        ms(benchmark::RegisterBenchmark("BM_FluxoEntradasSaidas/ano", [&](benchmark::State& state) {
            for (auto _ : state) es = relatorios::msImprimirEntradasSaidas(ano, 1);
        }));
        ms(benchmark::RegisterBenchmark("BM_FluxoEntradasSaidasBruto/ano", [&](benchmark::State& state) {
            for (auto _ : state) esBruto = entradasSaidasBruto();
        }));
        ms(benchmark::RegisterBenchmark("BM_FluxoResumido/ano", [&](benchmark::State& state) {
            for (auto _ : state) resumo = relatorios::msImprimirResumido(ano, 1);
        }));
        ms(benchmark::RegisterBenchmark("BM_FluxoResumidoBruto/ano", [&](benchmark::State& state) {
            for (auto _ : state) resumoBruto = resumidoBruto();
        }));
        // Each closure refers to an element of analiticos and not to the loop variable, so it
        // still works after the loop, when the benchmarks actually run.
        for (Analitico& a : analiticos) {
            ms(benchmark::RegisterBenchmark(("BM_FluxoAnalitico/" + a.nome).c_str(), [&a](benchmark::State& state) {
                for (auto _ : state) {
                    a.fluxo = relatorios::FluxoCaixa(); // the last run's rows go before the next is built
                    a.fluxo = relatorios::msImprimirAnalitico(a.filtro, 1);
                }
            }));
            const std::string piso = "BM_FluxoAnaliticoBruto/" + a.nome;
            ms(benchmark::RegisterBenchmark(piso.c_str(), [&a](benchmark::State& state) {
                for (auto _ : state) {
                    a.linhasBruto.clear();
                    a.linhasBruto = analiticoBruto(a.inicio, a.fim, &a.saldoBruto);
                }
            }));
            // What the preview then lays out: the report from the rows of the run.
            ms(benchmark::RegisterBenchmark(
                ("BM_FluxoAnaliticoRelatorio/" + a.nome).c_str(), [&a](benchmark::State& state) {
                    // Called before the state loop, where timing starts, so making the run is not
                    // charged to the layout.
                    rodarAnalitico(a);
                    for (auto _ : state) {
                        auto r = relatorioAnalitico(a);
                        a.paginas = r->gerar(a.fluxo.dados).quantidadePaginas();
                    }
                }));
            // The printer's and the PDF's way: pages counted first, then each handed over as it closes.
            ms(benchmark::RegisterBenchmark(
                ("BM_FluxoAnaliticoPorPagina/" + a.nome).c_str(), [&a](benchmark::State& state) {
                    rodarAnalitico(a);
                    for (auto _ : state) {
                        auto r = relatorioAnalitico(a);
                        QElapsedTimer relogio;
                        // Started after the report is created and filled, so the time to the first
                        // page covers counting and layout only.
                        relogio.start();
                        size_t itens = 0;
                        const auto entrega = r->gerarPorPagina(a.fluxo.dados, [&](const report::Pagina& p) {
                            // The item count is still zero only until a page with items has been
                            // handed over, which marks the first page of the pass.
                            if (itens == 0) a.primeiraPagina.push_back(double(relogio.nsecsElapsed()) / 1e6);
                            for (const report::Bloco& b : p.blocos) itens += b.itens.size();
                        });
                        // Keeps the compiler from dropping the count, whose value is not used
                        // after the pass.
                        benchmark::DoNotOptimize(itens);
                        a.paginasPorPagina = entrega.paginas;
                        a.retidasNoMaximo = entrega.retidasNoMaximo;
                    }
                }));
            // The preview: the pages counted, then only the page shown laid out and drawn.
            const std::string previa = "BM_FluxoAnaliticoPrevia/" + a.nome;
            ms(benchmark::RegisterBenchmark(previa.c_str(), [&a](benchmark::State& state) {
                rodarAnalitico(a);
                for (auto _ : state) {
                    auto r = relatorioAnalitico(a);
                    QElapsedTimer relogio;
                    relogio.start();
                    report::PaginasSobDemanda paginas(*r, a.fluxo.dados);
                    benchmark::DoNotOptimize(report::imagemDaPagina(paginas.pagina(0), 96));
                    a.previaPrimeira.push_back(double(relogio.nsecsElapsed()) / 1e6);
                    // Restarted so that the last page is timed alone, with the counting already
                    // done.
                    relogio.restart();
                    benchmark::DoNotOptimize(report::imagemDaPagina(paginas.pagina(paginas.quantidade() - 1), 96));
                    a.previaUltima.push_back(double(relogio.nsecsElapsed()) / 1e6);
                }
            }));
        }
        // Runs inside the block because the closures need the test database, the raw handle and
        // the registered window service while they work.
        benchmark::RunSpecifiedBenchmarks(&medianas);
        sqlite3_close(gFluxoBruto);
        // The window object ends with this block, so the pointer to it is withdrawn first.
        ui::definirServicos(nullptr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("\n");
    // Balances are added up in a different order on each side, so they are compared as whole cents
    // and not as doubles.
    const auto emCentavos = [](double v) { return qRound64(v * 100); };
    medianas.imprimirRazao("entradas/saídas de um ano", "BM_FluxoEntradasSaidas/ano", "BM_FluxoEntradasSaidasBruto/ano",
                           2.0);
    medianas.imprimirRazao("resumido de um ano", "BM_FluxoResumido/ano", "BM_FluxoResumidoBruto/ano", 2.0);
    // A time above zero is taken as the sign that the case ran; a filtered run skips the lines
    // that have nothing to show.
    if (medianas.cpu("BM_FluxoEntradasSaidas/ano") > 0)
        std::printf("entradas/saídas do ano: saldo final núcleo %.2f, SQL direto %.2f: %s\n", es.saldoFinal(),
                    esBruto.saldoFinal,
                    emCentavos(es.saldoFinal()) == emCentavos(esBruto.saldoFinal) ? "conferem" : "DIFEREM");
    for (const Analitico& a : analiticos) {
        const std::string titulo = "analítico (" + a.nome + ")";
        medianas.imprimirRazao(titulo.c_str(), "BM_FluxoAnalitico/" + a.nome, "BM_FluxoAnaliticoBruto/" + a.nome, 2.0);
        if (const double m = medianas.cpu("BM_FluxoAnaliticoRelatorio/" + a.nome); m > 0)
            std::printf("%s, montagem do relatório: %.1f ms de processador, %d páginas\n", titulo.c_str(), m,
                        a.paginas);
        if (const double m = medianas.cpu("BM_FluxoAnaliticoPorPagina/" + a.nome); m > 0)
            std::printf("%s, página a página: %.1f ms de processador, %d páginas, primeira em %.1f ms, "
                        "no máximo %d retida(s)\n",
                        titulo.c_str(), m, a.paginasPorPagina, mediana(a.primeiraPagina), a.retidasNoMaximo);
        if (!a.previaPrimeira.empty())
            std::printf(
                "%s, prévia: primeira página desenhada em %.1f ms (contagem incluída), a última em mais %.1f ms\n",
                titulo.c_str(), mediana(a.previaPrimeira), mediana(a.previaUltima));
        // The row comparison needs the rows of both sides, so it is skipped when either was not
        // run.
        if (medianas.cpu("BM_FluxoAnalitico/" + a.nome) <= 0 || medianas.cpu("BM_FluxoAnaliticoBruto/" + a.nome) <= 0)
            continue;
        // Done here, after all timing, on the rows that the last pass of each side left behind.
        const int diferencas = diferencasAnalitico(a.fluxo.dados, a.linhasBruto);
        std::printf("%s: %d linhas, saldo final núcleo %.2f, SQL direto %.2f; linhas %s (%d diferentes)\n",
                    titulo.c_str(), a.fluxo.dados.quantidadeLinhas(), a.fluxo.saldoFinal(), a.saldoBruto,
                    diferencas == 0 && emCentavos(a.fluxo.saldoFinal()) == emCentavos(a.saldoBruto) ? "conferem"
                                                                                                    : "DIFEREM",
                    diferencas);
    }
    // The summary's rows are compared through what both sides add up: entries, exits and the closing balance.
    if (medianas.cpu("BM_FluxoResumido/ano") > 0) {
        const bool resumoConfere = emCentavos(resumo.entradas) == emCentavos(resumoBruto.entradas)
                                   && emCentavos(resumo.saidas) == emCentavos(resumoBruto.saidas)
                                   && emCentavos(resumo.saldoFinal()) == emCentavos(resumoBruto.saldoFinal);
        std::printf("resumido do ano: núcleo entradas %.2f, saídas %.2f, saldo %.2f; SQL direto entradas %.2f, "
                    "saídas %.2f, saldo %.2f: %s\n",
                    resumo.entradas, resumo.saidas, resumo.saldoFinal(), resumoBruto.entradas, resumoBruto.saidas,
                    resumoBruto.saldoFinal, resumoConfere ? "conferem" : "DIFEREM");
    }
    return 0;
}
