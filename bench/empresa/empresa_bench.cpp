// The windows a user opens on a firm's database: 20,000 parties, 50,000 products, 200,000 sales
// with 1,000,000 lines (the stock movements) and 200,000 invoices, 500,000 titles. The database
// is generated once by this program, outside the repository ($TMPDIR, or /tmp), and reused
// while its schema version holds. Each path is timed beside a floor in the same run doing the
// same work as plain SQL through the raw SQLite API on the same file, foreign keys on on both
// sides; the floor's rows are compared with the path's, and the ratio is of processor time.
//
//   nice bench_empresa [--benchmark_repetitions=3]
#include "bench/comum/medianas.h"
#include "bench/comum/sqlite_bruto.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/sqlite_texto.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teste/janela_principal.h"
#include "platform/ui/teste/roteiro.h"
#include "products/listas_produto.h"
#include "products/pesquisas_produto.h"
#include "receivables/pesquisas.h"
#include "receivables/processamento_diario.h"
#include "reports/fluxo_caixa.h"
#include "reports/vendas_relatorio.h"
#include "schema/fixture/basedados_teste.h"
#include "schema/passos.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

constexpr int kPessoas = 20000;
constexpr int kProdutos = 50000;
constexpr int kVendas = 200000;
constexpr int kLinhasPorVenda = 5;
constexpr int kTitulos = 500000;
const QDate kPrimeiroDia(2020, 1, 1); // five years of sales: about 3,300 a month
constexpr int kDias = 5 * 365;
const QDate kTrabalho(2024, 12, 10);

sqlite3* gBruto = nullptr;

std::string dia(int deslocamento) { return kPrimeiroDia.addDays(deslocamento).toString(Qt::ISODate).toStdString(); }

void texto(sqlite3_stmt* s, int i, const std::string& t) { sqlite3_bind_text(s, i, t.c_str(), -1, SQLITE_TRANSIENT); }

// The registers the documents point at, then the documents, in one transaction.
void gerar(sqlite3* bd)
{
    using bruto::executar;
    using bruto::passo;
    using bruto::preparar;
    // A one-off load: the file is thrown away if it is cut short (no "pronta" mark).
    executar(bd, "PRAGMA cache_size = -262144");
    executar(bd, "PRAGMA synchronous = OFF");
    executar(bd, "PRAGMA journal_mode = MEMORY");
    executar(bd, "BEGIN");
    executar(bd, "INSERT INTO Cidade (CidadeID, Descricao, EstadoID, UnidadeOperacionalID) SELECT 9001, 'Goiânia', "
                 "EstadoID, 7 FROM Estado WHERE UF = 'GO'");
    executar(bd, "INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) VALUES (9101, 'Setor "
                 "Bueno', 9001, 7)");
    executar(bd, "INSERT INTO Natureza (NaturezaID, Codigo, Descricao, InfluenciaEstoque, UnidadeOperacionalID) "
                 "VALUES (9000, '5102', 'Venda de mercadoria', 1, 7)");
    sqlite3_stmt* pessoa = preparar(bd, "INSERT INTO Pessoa (PessoaID, Nome, TipoPessoaID, UnidadeOperacionalID, "
                                        "CpfCnpj) VALUES (?, ?, 2, 7, ?)");
    for (int i = 0; i < kPessoas; ++i) {
        sqlite3_bind_int(pessoa, 1, 10000 + i);
        texto(pessoa, 2, "Comércio São Paulo " + std::to_string(i));
        texto(pessoa, 3, std::to_string(11000000000000LL + i));
        passo(bd, pessoa);
    }
    sqlite3_stmt* produto =
        preparar(bd, "INSERT INTO Produto (ProdutoID, Codigo, Descricao, ValorReais, Nacional, Importado, ExibirSaida, "
                     "ControlarEstoque, UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, ?, ?, ?, 0, ?, ?, 7, 1)");
    for (int i = 1; i <= kProdutos; ++i) {
        sqlite3_bind_int(produto, 1, i);
        texto(produto, 2, "P" + std::to_string(i));
        texto(produto, 3, "Produto de Goiânia " + std::to_string(i));
        sqlite3_bind_double(produto, 4, 1 + i % 500);
        sqlite3_bind_int(produto, 5, i % 125 == 0 ? 1 : 0); // 400 national products: the stock list's
        sqlite3_bind_int(produto, 6, 1);
        sqlite3_bind_int(produto, 7, 1);
        passo(bd, produto);
    }
    sqlite3_stmt* venda =
        preparar(bd,
                 "INSERT INTO Transacao (TransacaoID, UnidadeOperacionalID, CentroCustoID, SensoID, TipoTransacaoID, "
                 "SituacaoID, Data, PessoaID, BairroID, NaturezaID, CondicaoPagamentoID, ValorTotalProdutos, "
                 "ValorTotalTransacao, ValorTotalICMS, ValorTotalIPI, TotalICMSSubst) VALUES (?, 7, 1, 2, 1, 5, ?, ?, "
                 "9101, 9000, 1, ?, ?, 0, 0, 0)");
    sqlite3_stmt* linha = preparar(
        bd, "INSERT INTO TransacaoProduto (TransacaoProdutoID, UnidadeOperacionalID, CentroCustoID, TransacaoID, "
            "ProdutoID, NaturezaID, Quantidade, ValorUnitario, ValorTotal) VALUES (?, 7, 1, ?, ?, 9000, ?, 10, ?)");
    sqlite3_stmt* nota =
        preparar(bd, "INSERT INTO NotaFiscal (NotaFiscalID, UnidadeOperacionalID, TransacaoID, NumeroNota, "
                     "DataEmissao, Cancelado) VALUES (?, 7, ?, ?, ?, ?)");
    long linhaId = 0;
    for (int v = 1; v <= kVendas; ++v) {
        const std::string data = dia(int(qint64(v) * kDias / kVendas));
        double total = 0;
        for (int k = 0; k < kLinhasPorVenda; ++k) {
            const int quantidade = 1 + (v + k) % 4;
            sqlite3_bind_int64(linha, 1, ++linhaId);
            sqlite3_bind_int(linha, 2, v);
            sqlite3_bind_int(linha, 3, 1 + int((qint64(v) * 7919 + k * 104729) % kProdutos));
            sqlite3_bind_int(linha, 4, quantidade);
            sqlite3_bind_double(linha, 5, 10.0 * quantidade);
            passo(bd, linha);
            total += 10.0 * quantidade;
        }
        sqlite3_bind_int(venda, 1, v);
        texto(venda, 2, data);
        sqlite3_bind_int(venda, 3, 10000 + v % kPessoas);
        sqlite3_bind_double(venda, 4, total);
        sqlite3_bind_double(venda, 5, total);
        passo(bd, venda);
        sqlite3_bind_int(nota, 1, v);
        sqlite3_bind_int(nota, 2, v);
        texto(nota, 3, std::to_string(100000 + v));
        texto(nota, 4, data);
        sqlite3_bind_int(nota, 5, v % 50 == 0 ? 1 : 0);
        passo(bd, nota);
    }
    // Titles of both senses due over the five years, one in ten settled.
    sqlite3_stmt* titulo =
        preparar(bd,
                 "INSERT INTO Lancamento (LancamentoID, SensoLancamentoID, SituacaoID, DataEmissao, DataVencimento, "
                 "ValorOriginal, ValorOriginalSaldo, PessoaID, NumeroDocumento, UnidadeOperacionalID, CentroCustoID) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 7, 1)");
    sqlite3_stmt* baixa = preparar(bd, "INSERT INTO LancamentoBaixas (LancamentoBaixasID, LancamentoID, DataBaixa, "
                                       "ValorTotalBaixa, ContaCaixaID) VALUES (?, ?, ?, ?, NULL)");
    for (int i = 1; i <= kTitulos; ++i) {
        const int vence = int(qint64(i) * kDias / kTitulos);
        const bool pago = i % 10 == 0;
        const double valor = 50 + i % 1000;
        sqlite3_bind_int(titulo, 1, i);
        sqlite3_bind_int(titulo, 2, i % 3 == 0 ? 2 : 1);
        sqlite3_bind_int(titulo, 3, pago ? 6 : 5);
        texto(titulo, 4, dia(std::max(vence - 30, 0)));
        texto(titulo, 5, dia(vence));
        sqlite3_bind_double(titulo, 6, valor);
        sqlite3_bind_double(titulo, 7, pago ? 0 : valor);
        sqlite3_bind_int(titulo, 8, 10000 + i % kPessoas);
        texto(titulo, 9, "NF " + std::to_string(i));
        passo(bd, titulo);
        if (pago) {
            sqlite3_bind_int(baixa, 1, i / 10);
            sqlite3_bind_int(baixa, 2, i);
            texto(baixa, 3, dia(vence));
            sqlite3_bind_double(baixa, 4, valor);
            passo(bd, baixa);
        }
    }
    for (sqlite3_stmt* s : {pessoa, produto, venda, linha, nota, titulo, baixa}) sqlite3_finalize(s);
    executar(bd, "UPDATE Configuracao SET DataProcessamento = NULL, FlagProcessando = 0");
    executar(bd, "COMMIT");
}

// The generated database, made on the first run and reused while its version holds.
QString baseDaEmpresa()
{
    const char* tmp = std::getenv("TMPDIR");
    const QString pasta = QDir(QString::fromLocal8Bit(tmp && *tmp ? tmp : "/tmp"))
                              .filePath(QStringLiteral("telvarin-bench-empresa-%1").arg(schema::kVersaoPrograma));
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("Telvarin.MDB"));
    const QString pronta = QDir(pasta).filePath(QStringLiteral("pronta"));
    if (QFile::exists(pronta)) return arquivo;
    QDir().mkpath(pasta);
    QFile::remove(arquivo);
    if (!QFile::copy(schema::teste::arquivoModelo(), arquivo)) throw std::runtime_error("sem o modelo da base");
    QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner);
    std::printf("gerando a base da empresa em %s ...\n", qPrintable(arquivo));
    sqlite3* bd = nullptr;
    if (sqlite3_open(QFile::encodeName(arquivo).constData(), &bd) != SQLITE_OK) throw std::runtime_error("não abriu");
    db::sqlite::registrarFuncoesTexto(bd);
    gerar(bd);
    sqlite3_close(bd);
    QFile marca(pronta);
    marca.open(QIODevice::WriteOnly);
    return arquivo;
}

// --- the floors ---

struct Soma {
    long linhas = 0;
    double total = 0;
    bool operator==(const Soma& o) const
    {
        return linhas == o.linhas && qRound64(total * 100) == qRound64(o.total * 100);
    }
};

// The month's sales with their invoice row and payment condition, cancelled ones at zero.
Soma vendasBruto(const std::string& inicio, const std::string& fim)
{
    sqlite3_stmt* vendas = bruto::preparar(
        gBruto, "SELECT t.TransacaoID, t.ValorTotalTransacao, t.CondicaoPagamentoID FROM (Transacao t INNER JOIN "
                "Pessoa p ON p.PessoaID = t.PessoaID) LEFT JOIN Natureza n ON n.NaturezaID = t.NaturezaID WHERE "
                "t.SensoID = 2 AND t.TipoTransacaoID = 1 AND t.UnidadeOperacionalID = 7 AND t.Data >= ? AND t.Data "
                "< ? AND (t.Unificada IS NULL OR t.Unificada = 0)");
    sqlite3_stmt* nota = bruto::preparar(gBruto, "SELECT NumeroNota, Cancelado FROM NotaFiscal WHERE TransacaoID = ?");
    sqlite3_stmt* condicao =
        bruto::preparar(gBruto, "SELECT Descricao FROM CondicaoPagamento WHERE CondicaoPagamentoID = ?");
    texto(vendas, 1, inicio);
    texto(vendas, 2, fim);
    Soma s;
    while (sqlite3_step(vendas) == SQLITE_ROW) {
        sqlite3_bind_int64(nota, 1, sqlite3_column_int64(vendas, 0));
        const bool cancelada = sqlite3_step(nota) == SQLITE_ROW && sqlite3_column_int(nota, 1) != 0;
        sqlite3_reset(nota);
        sqlite3_bind_int64(condicao, 1, sqlite3_column_int64(vendas, 2));
        sqlite3_step(condicao);
        sqlite3_reset(condicao);
        ++s.linhas;
        if (!cancelada) s.total += sqlite3_column_double(vendas, 1);
    }
    for (sqlite3_stmt* st : {vendas, nota, condicao}) sqlite3_finalize(st);
    return s;
}

// The first products of the list by description, each with its balance over the whole history.
Soma estoqueBruto(int limite)
{
    sqlite3_stmt* produtos = bruto::preparar(gBruto, "SELECT ProdutoID FROM Produto WHERE ExibirSaida = 1 AND "
                                                     "ControlarEstoque = 1 AND Nacional = 1 ORDER BY Descricao");
    sqlite3_stmt* saldo = bruto::preparar(
        gBruto, "SELECT SUM(CASE WHEN t.SensoID = 1 THEN tp.Quantidade ELSE 0 END) - SUM(CASE WHEN t.SensoID = 2 "
                "THEN tp.Quantidade ELSE 0 END) FROM (TransacaoProduto tp INNER JOIN Transacao t ON t.TransacaoID = "
                "tp.TransacaoID) INNER JOIN Natureza n ON n.NaturezaID = t.NaturezaID WHERE tp.ProdutoID = ? AND "
                "t.UnidadeOperacionalID = 7 AND n.InfluenciaEstoque = 1");
    Soma s;
    while (s.linhas < limite && sqlite3_step(produtos) == SQLITE_ROW) {
        sqlite3_bind_int64(saldo, 1, sqlite3_column_int64(produtos, 0));
        if (sqlite3_step(saldo) == SQLITE_ROW) s.total += sqlite3_column_double(saldo, 0);
        sqlite3_reset(saldo);
        ++s.linhas;
    }
    for (sqlite3_stmt* st : {produtos, saldo}) sqlite3_finalize(st);
    return s;
}

Soma titulosBruto()
{
    sqlite3_stmt* st = bruto::preparar(
        gBruto, "SELECT l.ValorOriginalSaldo, p.Nome FROM Lancamento l LEFT JOIN Pessoa p ON p.PessoaID = l.PessoaID "
                "WHERE l.UnidadeOperacionalID = 7 AND l.SensoLancamentoID = 1 AND l.SituacaoID IN (3, 5) ORDER BY "
                "l.DataVencimento DESC, l.LancamentoID DESC");
    Soma s;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++s.linhas;
        s.total += sqlite3_column_double(st, 0);
    }
    sqlite3_finalize(st);
    return s;
}

Soma produtosBruto()
{
    sqlite3_stmt* st = bruto::preparar(gBruto, "SELECT ProdutoID, Codigo, Descricao, ValorReais FROM Produto WHERE "
                                               "ProdutoID > 0 AND Nacional = 1 ORDER BY Descricao");
    Soma s;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++s.linhas;
        s.total += sqlite3_column_double(st, 3);
    }
    sqlite3_finalize(st);
    return s;
}

// The overdue marking of the daily processing and its date, in one transaction.
void processamentoBruto()
{
    bruto::executar(gBruto, "BEGIN IMMEDIATE");
    bruto::executar(gBruto, "UPDATE Lancamento SET SituacaoID = 3 WHERE UnidadeOperacionalID = 7 AND SituacaoID = 5 "
                            "AND DataVencimento < '2024-12-10'");
    bruto::executar(gBruto, "UPDATE Configuracao SET DataProcessamento = '2024-12-10'");
    bruto::executar(gBruto, "COMMIT");
}

long contar(const char* sql)
{
    sqlite3_stmt* st = bruto::preparar(gBruto, sql);
    const long n = sqlite3_step(st) == SQLITE_ROW ? long(sqlite3_column_int64(st, 0)) : -1;
    sqlite3_finalize(st);
    return n;
}

void desfazerProcessamento()
{
    bruto::executar(gBruto, "UPDATE Lancamento SET SituacaoID = 5 WHERE SituacaoID = 3");
    bruto::executar(gBruto, "UPDATE Configuracao SET DataProcessamento = NULL, FlagProcessando = 0");
}

void conferir(const char* o, const Soma& caminho, const Soma& piso)
{
    std::printf("%s: caminho %ld linhas (%.2f), piso %ld linhas (%.2f): %s\n", o, caminho.linhas, caminho.total,
                piso.linhas, piso.total, caminho == piso ? "conferem" : "DIFEREM");
}

} // namespace

int main(int argc, char** argv)
{
    ui::teste::garantirAplicacao();
    ui::DialogosRoteiro roteiro; // no prompt is expected; one would throw
    ui::definirDialogos(&roteiro);
    ui::teste::JanelaPrincipalTeste janela;
    ui::definirServicos(&janela);
    gsTipoAcesso = QStringLiteral("ACCESS");
    gsNumeroHD = QStringLiteral("HD-BENCH-EMPRESA");
    glUsuarioID = 2;
    gdtDataTrabalho = kTrabalho;
    benchmark::Initialize(&argc, argv);
    bench::Medianas medianas;
    Soma vendas, vendasPiso, estoque, estoquePiso, titulos, titulosPiso, pesquisa, pesquisaPiso;
    long atrasados = 0, atrasadosPiso = 0;
    try {
        const QString arquivo = baseDaEmpresa();
        if (sqlite3_open(QFile::encodeName(arquivo).constData(), &gBruto) != SQLITE_OK)
            throw std::runtime_error("não abriu a base");
        db::sqlite::registrarFuncoesTexto(gBruto);
        sqlite3_busy_timeout(gBruto, 5000);
        bruto::executar(gBruto, "PRAGMA foreign_keys = ON");
        desfazerProcessamento();
        db::ParametrosConexao p;
        p.tipoAcesso = gsTipoAcesso;
        p.arquivo = arquivo;
        goConexao = db::Conexao::abrir(p);

        relatorios::FiltroVendas mes;
        mes.inicial = QDate(2024, 6, 1);
        mes.final = QDate(2024, 6, 30);
        benchmark::RegisterBenchmark("BM_VendasDoMes", [&](benchmark::State& state) {
            for (auto _ : state) {
                const relatorios::ListaVendas l = relatorios::gfMontarListaVendas(mes, 1);
                vendas = {};
                for (int i = 0; i < l.dados.quantidadeLinhas(); ++i) {
                    ++vendas.linhas;
                    vendas.total += l.dados.valor(i, "ValorTotalDaNota").toDouble();
                }
            }
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_VendasDoMesPiso", [&](benchmark::State& state) {
            for (auto _ : state) vendasPiso = vendasBruto("2024-06-01", "2024-07-01");
        })->Unit(benchmark::kMillisecond);

        benchmark::RegisterBenchmark("BM_ListaDeEstoque", [&](benchmark::State& state) {
            for (auto _ : state) {
                const QList<produtos::LinhaEstoque> l = produtos::listarEstoque({}, 160, {});
                estoque = {};
                for (const produtos::LinhaEstoque& e : l) {
                    ++estoque.linhas;
                    estoque.total += e.fisica;
                }
            }
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_ListaDeEstoquePiso", [&](benchmark::State& state) {
            for (auto _ : state) estoquePiso = estoqueBruto(160);
        })->Unit(benchmark::kMillisecond);

        benchmark::RegisterBenchmark("BM_GerenciadorContas", [&](benchmark::State& state) {
            contas::FiltroTitulos f;
            f.sensos = {1};
            f.situacoes = {3, 5};
            for (auto _ : state) {
                const QList<contas::LinhaTitulo> l = contas::listarTitulos(f, contas::OrdemTitulos::VencimentoRecente);
                titulos = {};
                for (const contas::LinhaTitulo& t : l) {
                    ++titulos.linhas;
                    titulos.total += t.saldoProprio;
                }
            }
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_GerenciadorContasPiso", [&](benchmark::State& state) {
            for (auto _ : state) titulosPiso = titulosBruto();
        })->Unit(benchmark::kMillisecond);

        benchmark::RegisterBenchmark("BM_PesquisaProdutos", [&](benchmark::State& state) {
            for (auto _ : state) {
                const QList<produtos::LinhaItemLista> l = produtos::listarProdutosPorOrigem(true, false);
                pesquisa = {};
                for (const produtos::LinhaItemLista& i : l) {
                    ++pesquisa.linhas;
                    pesquisa.total += i.valor;
                }
            }
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_PesquisaProdutosPiso", [&](benchmark::State& state) {
            for (auto _ : state) pesquisaPiso = produtosBruto();
        })->Unit(benchmark::kMillisecond);

        benchmark::RegisterBenchmark("BM_ProcessamentoDiario",
                                     [&](benchmark::State& state) {
                                         for (auto _ : state) {
                                             if (contas::gfProcessarDiario()
                                                 != contas::ResultadoProcessamento::Processado)
                                                 state.SkipWithError("não processou");
                                             state.PauseTiming();
                                             atrasados = contar("SELECT COUNT(*) FROM Lancamento WHERE SituacaoID = 3");
                                             desfazerProcessamento();
                                             state.ResumeTiming();
                                         }
                                     })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(3);
        benchmark::RegisterBenchmark("BM_ProcessamentoDiarioPiso",
                                     [&](benchmark::State& state) {
                                         for (auto _ : state) {
                                             processamentoBruto();
                                             state.PauseTiming();
                                             atrasadosPiso =
                                                 contar("SELECT COUNT(*) FROM Lancamento WHERE SituacaoID = 3");
                                             desfazerProcessamento();
                                             state.ResumeTiming();
                                         }
                                     })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(3);

        benchmark::RunSpecifiedBenchmarks(&medianas);
        goConexao->fechar();
        goConexao.reset();
        sqlite3_close(gBruto);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("\n");
    conferir("vendas de junho de 2024", vendas, vendasPiso);
    conferir("lista de estoque (160 produtos)", estoque, estoquePiso);
    conferir("gerenciador de contas a receber", titulos, titulosPiso);
    conferir("pesquisa de produtos", pesquisa, pesquisaPiso);
    std::printf("processamento diário: caminho %ld atrasados, piso %ld: %s\n", atrasados, atrasadosPiso,
                atrasados == atrasadosPiso ? "conferem" : "DIFEREM");
    medianas.imprimirRazao("vendas do mês", "BM_VendasDoMes", "BM_VendasDoMesPiso", 2);
    medianas.imprimirRazao("lista de estoque", "BM_ListaDeEstoque", "BM_ListaDeEstoquePiso", 2);
    medianas.imprimirRazao("gerenciador de contas", "BM_GerenciadorContas", "BM_GerenciadorContasPiso", 2);
    medianas.imprimirRazao("pesquisa de produtos", "BM_PesquisaProdutos", "BM_PesquisaProdutosPiso", 2);
    medianas.imprimirRazao("processamento diário", "BM_ProcessamentoDiario", "BM_ProcessamentoDiarioPiso", 2);
    ui::definirServicos(nullptr);
    ui::definirDialogos(nullptr);
    return 0;
}
