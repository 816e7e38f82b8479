// The monthly billing run over N approved contracts (TELVARIN_BENCH_CONTRATOS, 10,000 by
// default), each with one object and one installment due in the period, beside the same inserts
// as plain SQL through the raw SQLite API on the same file: per installment, in a transaction of
// its own, the header inserted, its service line inserted, its totals written and the
// installment claimed. The run also goes over a tenth of the contracts, so that the cost per
// contract shows whether it stays flat. The target is a ratio of 2 at most.
#include "bench/comum/base_modelo.h"
#include "bench/comum/sqlite_bruto.h"
#include "bench/comum/medianas.h"
#include "common/globais.h"
#include "contracts/faturamento_contratos.h"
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
#include <vector>

namespace {

// Contract ids run from 1 to this number, which the selection by ContratoID in faturarBruto relies
// on.
int gContratos = 10000;
sqlite3* gBruto = nullptr;

// Returns the first column of the first row, so it suits queries that yield a single figure, such
// as a COUNT.
long contar(const char* sql)
{
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(gBruto, sql, -1, &s, nullptr);
    sqlite3_step(s);
    const long v = long(sqlite3_column_int64(s, 0));
    sqlite3_finalize(s);
    return v;
}

// Clients in São Paulo with their commercial address, a service of 150,00 with ISS 2 %, and the
// contracts: client i % 500, one object of 150,00 x 2, one installment due on the 10th of April.
void povoar()
{
    // One transaction for the whole load; otherwise SQLite would commit after each insert and the
    // setup would take far longer.
    bruto::executar(gBruto, "BEGIN");
    bruto::executar(gBruto,
                    "INSERT INTO Cidade (CidadeID, Descricao, EstadoID, PrefixoDDD, UnidadeOperacionalID) VALUES (1, "
                    "'São Paulo', 1, '11', 7)");
    bruto::executar(gBruto,
                    "INSERT INTO Bairro (BairroID, CidadeID, Descricao, UnidadeOperacionalID) VALUES (1, 1, 'Sé', 7)");
    bruto::executar(gBruto,
                    "INSERT INTO UnidadeMedida (UnidadeMedidaID, Descricao, Simbologia, UnidadeOperacionalID) VALUES "
                    "(1, 'Unidade', 'UN', 7)");
    bruto::executar(gBruto,
                    "INSERT INTO Natureza (NaturezaID, Codigo, Descricao, SensoID, TipoNatureza, UnidadeOperacionalID) "
                    "VALUES (1, '5933', 'Prestação de serviço', 2, 2, 7)");
    bruto::executar(gBruto,
                    "INSERT INTO Servico (ServicoID, Codigo, Descricao, UnidadeMedidaID, NaturezaID, CentroCustoID, "
                    "ValorReais, PercentualISS, UnidadeOperacionalID) VALUES (1, 'L-01', 'Locação de purificador', 1, "
                    "1, 1, 150, 2, 7)");
    // Ids 1001 to 1500, used for both the client and its address. The street, number, postal code
    // and district are the same for all, which lets faturarBruto write them as constants in its
    // headers.
    for (int c = 1; c <= 500; ++c) {
        const std::string id = std::to_string(1000 + c);
        bruto::executar(gBruto,
                        "INSERT INTO Pessoa (PessoaID, Nome, TipoPessoaID, UnidadeOperacionalID, Desabilitado) VALUES ("
                            + id + ", 'Cliente de Goiânia " + std::to_string(c) + "', 2, 7, 0)");
        bruto::executar(gBruto,
                        "INSERT INTO PessoaEndereco (PessoaEnderecoID, PessoaID, TipoEnderecoID, Logradouro, Numero, "
                        "Cep, BairroID, UnidadeOperacionalID) VALUES ("
                            + id + ", " + id + ", 2, 'Rua das Flores', '100', '01001000', 1, 7)");
    }
    // SituacaoID 8 and unit 7 are what the selection in faturarBruto filters on; a contract loaded
    // with other values would drop out of the plain side.
    sqlite3_stmt* contrato = bruto::preparar(
        gBruto,
        "INSERT INTO Contrato (ContratoID, ClienteID, SituacaoID, UnidadeOperacionalID, CentroCustoID, VendedorID, "
        "TipoLancamentoID, Descricao, DataInclusao, DataPrimeiraParcela) VALUES (?, ?, 8, 7, 1, Null, 3, "
        "'Atendimento mensal', '2024-01-15', '2024-01-10')");
    // 150 x 2 gives the 300 that the installment below also carries, and that the hand-written
    // service line and totals repeat. A change to one of these amounts has to be made in all of
    // them.
    sqlite3_stmt* objeto =
        bruto::preparar(gBruto, "INSERT INTO ContratoObjeto (ContratoObjetoID, ContratoID, ServicoID, "
                                "ValorUnitario, Quantidade, ValorTotal, ValorProporcional) "
                                "VALUES (?, ?, 1, 150, 2, 300, 0)");
    // Due on 2024-04-10, inside the April period both sides bill. TransacaoID is not given, so the
    // installment starts unclaimed.
    sqlite3_stmt* parcela = bruto::preparar(
        gBruto,
        "INSERT INTO Lancamento (LancamentoID, PessoaID, ContratoID, SensoLancamentoID, SituacaoID, TipoLancamentoID, "
        "DataEmissao, DataVencimento, ValorOriginal, ValorOriginalSaldo, NumeroDocumento, UnidadeOperacionalID, "
        "CentroCustoID) VALUES (?, ?, ?, 1, 5, 3, '2024-01-15', '2024-04-10', 300, 300, ?, 7, 1)");
    for (int i = 1; i <= gContratos; ++i) {
        // Stays within the clients made above: i = 1 gives 1002, i = 499 gives 1500 and i = 500
        // wraps to 1001. The contract and its installment must get the same client, because the
        // plain selection joins on both.
        const long cliente = 1001 + i % 500;
        sqlite3_bind_int64(contrato, 1, i);
        sqlite3_bind_int64(contrato, 2, cliente);
        bruto::passo(gBruto, contrato);
        sqlite3_bind_int64(objeto, 1, i);
        sqlite3_bind_int64(objeto, 2, i);
        bruto::passo(gBruto, objeto);
        // Contract 12 gets "04/2024-12/12". The string dies at the end of each pass, hence
        // SQLITE_TRANSIENT, which makes SQLite keep its own copy.
        const std::string numero = "04/2024-" + std::to_string(i) + "/" + std::to_string(i);
        sqlite3_bind_int64(parcela, 1, i);
        sqlite3_bind_int64(parcela, 2, cliente);
        sqlite3_bind_int64(parcela, 3, i);
        sqlite3_bind_text(parcela, 4, numero.c_str(), -1, SQLITE_TRANSIENT);
        bruto::passo(gBruto, parcela);
    }
    for (sqlite3_stmt* s : {contrato, objeto, parcela}) sqlite3_finalize(s);
    bruto::executar(gBruto, "COMMIT");
}

// Brings the database back to the state povoar left, so that each repetition bills the same
// installments. The claims have to be released, as faturarBruto selects only rows whose
// TransacaoID is null, and Transacao has to be empty, as its keys start again from 1.
void limpar()
{
    bruto::executar(gBruto, "BEGIN");
    bruto::executar(gBruto, "UPDATE Lancamento SET TransacaoID = Null");
    bruto::executar(gBruto, "DELETE FROM TransacaoServico");
    bruto::executar(gBruto, "DELETE FROM Transacao");
    bruto::executar(gBruto, "COMMIT");
}

// The same rows written by hand: one transaction per installment.
void faturarBruto(int piContratos)
{
    // Each contract has one installment and ids start at 1, so the limit on ContratoID yields
    // exactly piContratos rows. Dates are ISO text, whose alphabetical order is also their date
    // order.
    sqlite3_stmt* selecao = bruto::preparar(
        gBruto,
        "SELECT L.LancamentoID, L.ContratoID, C.ClienteID FROM Lancamento L INNER JOIN Contrato C ON C.ContratoID = "
        "L.ContratoID AND C.ClienteID = L.PessoaID WHERE L.DataVencimento >= '2024-04-01' AND L.DataVencimento <= "
        "'2024-04-30' AND C.SituacaoID = 8 AND L.TransacaoID IS NULL AND C.UnidadeOperacionalID = 7 AND "
        "L.ContratoID <= ? ORDER BY L.ContratoID, L.DataVencimento");
    // Only the key and the client vary. The totals go in as zero and are written by a later
    // statement, so that the plain side also pays for an update of the header.
    sqlite3_stmt* cabecalho = bruto::preparar(
        gBruto,
        "INSERT INTO Transacao (UnidadeOperacionalID, CentroCustoID, TransacaoID, SituacaoID, TipoTransacaoID, "
        "NotaFiscalTerceiro, SensoID, Data, NaturezaID, ConsumidorFinal, TipoLancamentoID, PessoaID, Logradouro, "
        "Numero, Cep, BairroID, PontoDeReferencia, ValorTotalProdutos, ValorTotalICMS, ValorTotalIPI, ValorFrete, "
        "ValorTotalTransacao, FretePagoPessoa, OutrasInformacoes, DataInclusao, UsuarioInclusao, FrenteCaixa) VALUES "
        "(7, 1, ?, 1, 2, 0, 2, '2024-04-01', 1, 0, 3, ?, 'Rua das Flores', '100', '01001000', 1, 'Atendimento "
        "mensal', 0, 0, 0, 0, 0, 0, '.', '2024-03-01', 2, 0)");
    // 150 x 2 = 300, and ISS of 2 % on it is 6; the totals statement below repeats both figures.
    sqlite3_stmt* linha = bruto::preparar(
        gBruto,
        "INSERT INTO TransacaoServico (UnidadeOperacionalID, TransacaoID, TransacaoServicoID, ServicoID, "
        "CentroCustoID, ValorUnitario, Quantidade, PercentualISS, ValorISSPagar, ValorTotal) VALUES (7, ?, ?, 1, 1, "
        "150, 2, 2, 6, 300)");
    sqlite3_stmt* totais =
        bruto::preparar(gBruto, "UPDATE Transacao SET ValorTotalServicos = 300, ValorTotalISSDevido = 6, "
                                "ValorTotalTransacao = 300 WHERE TransacaoID = ?");
    // The null test keeps an installment that already belongs to a transaction from being claimed
    // again; in that case the update changes no row.
    sqlite3_stmt* claim = bruto::preparar(
        gBruto, "UPDATE Lancamento SET TransacaoID = ?, ContratoID = ? WHERE LancamentoID = ? AND TransacaoID IS NULL");
    sqlite3_bind_int64(selecao, 1, piContratos);
    // Holds installment, contract and client, in that order. All rows are read before the first
    // write, so the selection is finished when the loop starts to update the table it reads from.
    std::vector<std::array<long, 3>> parcelas;
    while (sqlite3_step(selecao) == SQLITE_ROW)
        parcelas.push_back({long(sqlite3_column_int64(selecao, 0)), long(sqlite3_column_int64(selecao, 1)),
                            long(sqlite3_column_int64(selecao, 2))});
    long chave = 0;
    for (const auto& p : parcelas) {
        // Takes the write lock at once instead of at the first insert. A commit per installment is
        // part of the cost being compared, so the loop must not be gathered into one transaction.
        bruto::executar(gBruto, "BEGIN IMMEDIATE");
        ++chave;
        sqlite3_bind_int64(cabecalho, 1, chave);
        sqlite3_bind_int64(cabecalho, 2, p[2]);
        bruto::passo(gBruto, cabecalho);
        // Each header has a single line, so the same number serves as the key of both.
        sqlite3_bind_int64(linha, 1, chave);
        sqlite3_bind_int64(linha, 2, chave);
        bruto::passo(gBruto, linha);
        sqlite3_bind_int64(totais, 1, chave);
        bruto::passo(gBruto, totais);
        sqlite3_bind_int64(claim, 1, chave);
        sqlite3_bind_int64(claim, 2, p[1]);
        sqlite3_bind_int64(claim, 3, p[0]);
        bruto::passo(gBruto, claim);
        bruto::executar(gBruto, "COMMIT");
    }
    // sqlite3_close refuses a connection that still has statements open, so they are finalised
    // here on each run.
    for (sqlite3_stmt* s : {selecao, cabecalho, linha, totais, claim}) sqlite3_finalize(s);
}

} // namespace

// Loads one database, registers the billing run and its plain counterpart for two sizes, runs them
// all and prints the ratios from the collected times. The benchmarks share the database and both
// connections, so these stay open until the last one has run. An exception ends the program with
// code 1 before the summary.
int main(int argc, char** argv)
{
    ui::teste::garantirAplicacao();
    ui::DialogosRoteiro roteiro; // no prompt is expected; one would throw
    ui::definirDialogos(&roteiro);
    gsTipoAcesso = QStringLiteral("ACCESS");
    // The working date and the user match the DataInclusao '2024-03-01' and UsuarioInclusao 2 that
    // faturarBruto writes in its headers.
    gdtDataTrabalho = QDate(2024, 3, 1);
    glUsuarioID = 2;
    // Text that is not a number becomes 0 and is raised to 10, the smallest value for which a
    // tenth is still one contract.
    if (const char* n = std::getenv("TELVARIN_BENCH_CONTRATOS")) gContratos = std::max(10, std::atoi(n));
    benchmark::Initialize(&argc, argv);

    bench::Medianas medianas;
    // Declared outside the try block because the benchmarks write to it by reference and the
    // summary reads it afterwards.
    bool conferem = true;
    try {
        QTemporaryDir pasta;
        const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("Telvarin.MDB"));
        gBruto = bruto::abrirCopiaDoModelo(arquivo);
        bruto::executar(gBruto, "PRAGMA foreign_keys = OFF");
        povoar();
        // The statistics are stored in the file. Gathering them before the second connection opens
        // lets both sides plan their queries with the same figures.
        bruto::executar(gBruto, "ANALYZE");
        db::ParametrosConexao p;
        p.tipoAcesso = gsTipoAcesso;
        p.arquivo = arquivo;
        goConexao = db::Conexao::abrir(p);

        // Both sizes run on the full load: with 10,000 contracts, the run over 1,000 still works
        // on tables holding all 10,000.
        for (const int n : {gContratos / 10, gContratos}) {
            const std::string sufixo = "/" + std::to_string(n);
            // Only registered here and run later, after this loop has ended, so n is captured by
            // value. One iteration is a whole billing run, repeated three times for the median.
            benchmark::RegisterBenchmark(("BM_Faturamento" + sufixo).c_str(),
                                         [&conferem, n](benchmark::State& state) {
                                             for (auto _ : state) {
                                                 // The cleaning is left out of the measured time.
                                                 state.PauseTiming();
                                                 limpar();
                                                 state.ResumeTiming();
                                                 contratos::FiltroFaturamento f{QDate(2024, 4, 1), QDate(2024, 4, 30)};
                                                 // The filter holds only the period, so the list is
                                                 // cut to n after it has been built, and building it
                                                 // is part of the measured time.
                                                 QList<contratos::ParcelaFaturamento> lista = contratos::msMontar(f);
                                                 lista = lista.mid(0, n);
                                                 const contratos::ResumoFaturamento r =
                                                     contratos::msProcessar(lista, {QDate(2024, 4, 1), false, 1});
                                                 // One transaction per installment is expected. Any
                                                 // other number marks the run as failed with the
                                                 // billing's own message and is remembered for the
                                                 // warning at the end.
                                                 if (r.transacoes.size() != n) {
                                                     conferem = false;
                                                     state.SkipWithError(r.resultado.mensagem.toStdString().c_str());
                                                 }
                                             }
                                         })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->Repetitions(3);
            benchmark::RegisterBenchmark(("BM_SqlDireto" + sufixo).c_str(),
                                         [&conferem, n](benchmark::State& state) {
                                             for (auto _ : state) {
                                                 state.PauseTiming();
                                                 limpar();
                                                 state.ResumeTiming();
                                                 faturarBruto(n);
                                             }
                                             // Counted after the timed loop. limpar released every
                                             // claim before the run, so the claimed installments
                                             // must be exactly the n just billed.
                                             conferem = conferem
                                                        && contar("SELECT COUNT(*) FROM Lancamento WHERE TransacaoID "
                                                                  "IS NOT NULL")
                                                               == n;
                                         })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->Repetitions(3);
        }
        benchmark::RunSpecifiedBenchmarks(&medianas);
        // Both connections are closed before the temporary folder goes out of scope and deletes
        // the file.
        goConexao->fechar();
        goConexao.reset();
        sqlite3_close(gBruto);
        gBruto = nullptr;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("\n== resumo (%d contratos de um objeto e uma parcela no período)\n", gContratos);
    // The names are built again exactly as they were registered, since the times are looked up by
    // them.
    for (const int n : {gContratos / 10, gContratos}) {
        const std::string sufixo = "/" + std::to_string(n);
        const std::string titulo = "faturamento de " + std::to_string(n) + " parcelas";
        medianas.imprimirRazao(titulo.c_str(), "BM_Faturamento" + sufixo, "BM_SqlDireto" + sufixo, 2.0);
        // Dividing by n makes the two sizes comparable: 2,000 ms over 1,000 contracts and 20,000
        // ms over 10,000 are both 2 ms each, a flat cost.
        std::printf("  por contrato: %.3f ms (plano %.3f ms)\n", medianas.cpu("BM_Faturamento" + sufixo) / n,
                    medianas.cpu("BM_SqlDireto" + sufixo) / n);
    }
    // A mismatch shows only in this text; the exit code stays 0.
    if (!conferem) std::printf("ATENÇÃO: as parcelas faturadas não conferem\n");
    // roteiro is local to main, so the seam lets go of it before it is destroyed.
    ui::definirDialogos(nullptr);
    return 0;
}
