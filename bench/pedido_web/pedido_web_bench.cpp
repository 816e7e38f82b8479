// A web-store order of 1,000, 4,000 and 16,000 items of four products, imported for a known
// client (the order judged, then the header, the taxed lines, the freight spread, the totals
// and installments in one transaction), beside the same lines written as plain SQL through the
// raw SQLite API on the same file: one prepared insert and one freight update a line and the
// sums, between BEGIN IMMEDIATE and COMMIT. The time is printed per item: it stays flat when
// the cost grows in proportion to the items. Each run's sale is taken out outside the timing.
#include "bench/comum/base_modelo.h"
#include "bench/comum/medianas.h"
#include "bench/comum/sqlite_bruto.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/sqlite_texto.h"
#include "platform/ui/teste/roteiro.h"
#include "products/pedido_web.h"
#include "schema/fixture/basedados_teste.h"
#include "transactions/importacao_pedido_web.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

constexpr int kProdutos = 4; // a short catalogue: each product on a quarter of the lines
// Keys of rows that povoar inserts. They are repeated as literals in its SQL and in the header of
// sqlDireto, so a change has to reach all three places.
constexpr long kNatureza = 1, kCondicao = 2, kVendedor = 200;
// Each size is four times the one before: a cost in proportion to the items makes each total time
// four times larger too and leaves the time per item level.
const int kTamanhos[] = {1000, 4000, 16000};

// The raw connection, used to fill the file, to clear the sales between runs and for the plain SQL
// side. The import goes through goConexao.
sqlite3* gBruto = nullptr;

// A client of São Paulo with a block on a limit he is far from, a nature that moves stock and
// a catalogue whose products control their stock.
void povoar()
{
    using bruto::executar;
    // The whole load is one transaction, committed before main opens the core's connection on the
    // file.
    executar(gBruto, "BEGIN");
    // An update and not an insert: it counts on the model database already having its
    // configuration row, as the next one does for state 1.
    executar(gBruto, "UPDATE Configuracao SET OptanteSimplesFederal = 3, QuantidadeCasasValorUnitario = 2, "
                     "QuantidadeCasasProdutos = 2, LeiTransparenciaFiscal = 2, AliquotaICMSProduto = 0, EstadoID = 1");
    executar(gBruto, "UPDATE Estado SET PercentualICMS = 18 WHERE EstadoID = 1");
    executar(gBruto, "INSERT INTO Cidade (CidadeID, Descricao, EstadoID, PrefixoDDD, UnidadeOperacionalID) "
                     "VALUES (1, 'São Paulo', 1, '11', 7)");
    executar(gBruto, "INSERT INTO Bairro (BairroID, CidadeID, Descricao, UnidadeOperacionalID) VALUES (1, 1, 'Sé', 7)");
    // Person 100 is the client and 200 the salesman. The largest order adds up to 111,997 in
    // products, far below the limit of 100,000,000, so the limit is on but doesn't stop the sale.
    executar(gBruto,
             "INSERT INTO Pessoa (UnidadeOperacionalID, PessoaID, TipoPessoaID, SituacaoID, Nome, CpfCnpj, IeRg, "
             "LimiteCredito, BloquearLimiteCredito) VALUES (7, 100, 2, 1, 'Cliente de São Paulo', "
             "'11222333000181', '123', 100000000, 1), (7, 200, 1, 1, 'Vendedor', '52998224725', '', 0, 0)");
    executar(gBruto, "INSERT INTO PessoaCliente (PessoaID, UnidadeOperacionalID, CentroCustoID, DescontoPadrao, "
                     "DescontoPadraoBaseICMS, DescontoPadraoBaseIPI) VALUES (100, 7, 1, 0, 0, 0)");
    executar(gBruto,
             "INSERT INTO PessoaEndereco (PessoaEnderecoID, PessoaID, TipoEnderecoID, Logradouro, Numero, Cep, "
             "BairroID, Telefone1, PontoDeReferencia, UnidadeOperacionalID) VALUES (1, 100, 2, 'Rua das Flores', "
             "'100', '01001000', 1, '1133334444', 'Praça', 7)");
    executar(gBruto,
             "INSERT INTO Natureza (NaturezaID, UnidadeOperacionalID, TipoNatureza, Descricao, Codigo, SensoID, "
             "PlanoContaID, InfluenciaEstoque, ControleEstoqueTerceiro, TributacaoPISID, TributacaoCOFINSID, "
             "TributacaoIPIID, TributacaoIPIEnqId, PISAliquota, COFINSAliquota, DescontoBasePIS, "
             "DescontoBaseCOFINS, LeiTransparenciaFiscal, CalculaIcmsST, AreaLivreComercio) VALUES "
             "(1, 7, 1, 'Venda de mercadoria', '5102', 2, 1, 1, 0, 1, 1, 50, 126, 1.65, 7.6, 0, 0, 0, 1, 0)");
    // Two installments, after 30 and 60 days, and no down payment.
    executar(gBruto, "INSERT INTO CondicaoPagamento (CondicaoPagamentoID, TipoLancamentoID, Descricao, "
                     "QuantidadeParcelas, Periodo, DiasPrimeiraParcela, Entrada, PercentualEntrada, FormaPagtoNFe, "
                     "UnidadeOperacionalID) VALUES (2, 1, '30/60 dias', 2, 30, 30, 0, 0, 1, 7)");
    sqlite3_stmt* produto =
        bruto::preparar(gBruto, "INSERT INTO Produto (ProdutoID, Codigo, Descricao, ValorReais, "
                                "AliquotaIPI, SituacaoTributaria, ControlarEstoque, ExibirSaida, "
                                "UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, ?, ?, 5, '000', 1, "
                                "1, 7, 1)");
    for (int i = 1; i <= kProdutos; ++i) {
        sqlite3_bind_int(produto, 1, i);
        bruto::texto(produto, 2, "P" + std::to_string(i));
        bruto::texto(produto, 3, "Produto de Goiânia " + std::to_string(i));
        // The same formula as in pedido: products 1 to 4 cost 2, 3, 4 and 5. The price in the
        // order therefore equals the one in the catalogue.
        sqlite3_bind_double(produto, 4, 1.0 + i % 97);
        bruto::passo(gBruto, produto);
    }
    sqlite3_finalize(produto);
    executar(gBruto, "COMMIT");
}

// Builds the order in memory from the number of items alone, so the same size gives the same order
// each time. Both sides take their lines from it, which keeps products, prices and quantities
// equal.
produtos::PedidoWeb pedido(int itens)
{
    produtos::PedidoWeb p;
    // Each size has its own code: 51000, 54000 and 66000.
    p.codigo = QString::number(50000 + itens);
    p.data = QDate(2024, 3, 1);
    p.tipo = int(produtos::TipoClienteWeb::Empresa);
    // The CNPJ of person 100 in povoar, as are the name, the registration and the address: the
    // order is for a client already in the database.
    p.cnpj = QStringLiteral("11222333000181");
    p.inscricaoEstadual = QStringLiteral("123");
    p.razaoSocial = QStringLiteral("Cliente de São Paulo");
    p.logradouro = QStringLiteral("Rua das Flores, 100");
    p.bairro = QStringLiteral("Sé");
    p.cidade = QStringLiteral("São Paulo");
    p.uf = QStringLiteral("SP");
    p.cep = QStringLiteral("01001000");
    // Freight comes as text with a decimal point. sqlDireto spreads the same 150 as a number.
    p.textoFrete = QStringLiteral("150.00");
    for (int i = 0; i < itens; ++i) {
        produtos::ItemPedidoWeb item;
        // Products go round 1, 2, 3, 4, 1 and so on, and quantities 1, 2, 3, 1. The item at i = 2
        // is product 3 at 4.00, three units, 12.00 in all.
        item.produtoId = 1 + i % kProdutos;
        item.codigo = QStringLiteral("P%1").arg(item.produtoId);
        item.preco = 1.0 + item.produtoId % 97;
        item.quantidade = 1 + i % 3;
        p.itens << item;
    }
    return p;
}

// The choices that go with the import. The nature, the salesman and the condition have to be rows
// that povoar wrote.
transacoes::OpcoesPedidoWeb opcoes()
{
    transacoes::OpcoesPedidoWeb o;
    o.naturezaId = kNatureza;
    o.vendedorId = kVendedor;
    o.modeloNFId = 55;
    o.centroCustoId = 1;
    o.tipoLancamentoId = 1;
    o.condicaoPagamentoId = kCondicao;
    o.permissao = 1;
    return o;
}

// Empties the three tables completely, the rows that hang on a sale before the sale itself. It
// runs before each import and each sqlDireto, so both start with no sales, and sqlDireto can use
// sale 1 and line keys from 1 every time.
void tirarVendas()
{
    bruto::executar(gBruto, "BEGIN IMMEDIATE");
    bruto::executar(gBruto, "DELETE FROM Lancamento");
    bruto::executar(gBruto, "DELETE FROM TransacaoProduto");
    bruto::executar(gBruto, "DELETE FROM Transacao");
    bruto::executar(gBruto, "COMMIT");
}

// The lines as plain SQL: one insert a line with its product's taxes, the freight spread
// over them, the sums read once and the header written.
void sqlDireto(int itens)
{
    bruto::executar(gBruto, "BEGIN IMMEDIATE");
    // The key is fixed at 1, as are those of the lines below, so tirarVendas has to run first.
    bruto::executar(gBruto, "INSERT INTO Transacao (TransacaoID, UnidadeOperacionalID, CentroCustoID, SituacaoID, "
                            "TipoTransacaoID, SensoID, Data, NaturezaID, CondicaoPagamentoID, TipoLancamentoID, "
                            "PessoaID, VendedorID, ModeloNFID, OutrasInformacoes) VALUES (1, 7, 1, 1, 1, 2, "
                            "'2024-03-01', 1, 2, 1, 100, 200, 55, '.')");
    // Prepared once for the order and reused for each line, so the cost of parsing is shared by
    // all the items. The first two parameters are the line key and the product; the other eight
    // are the values bound in the loop.
    sqlite3_stmt* linha = bruto::preparar(
        gBruto, "INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, NaturezaID, "
                "UnidadeOperacionalID, CentroCustoID, ValorUnitario, ValorItemOriginal, Quantidade, ValorTotal, "
                "ValorAliquotaIPI, ValorIPI, ValorAliquotaICMS, ValorICMS, ValorBaseCalculoICMS, ValorBaseCalculoIPI, "
                "ICMSSituacaoTributaria) VALUES (?, 1, ?, 1, 7, 1, ?, ?, ?, ?, 5, ?, 18, ?, ?, ?, '000')");
    // The freight share is bound twice, once for its own column and once to be added to the ICMS
    // base.
    sqlite3_stmt* frete = bruto::preparar(gBruto, "UPDATE TransacaoProduto SET ValorFrete = ?, ValorBaseCalculoICMS = "
                                                  "ValorBaseCalculoICMS + ? WHERE TransacaoProdutoID = ?");
    const produtos::PedidoWeb p = pedido(itens);
    for (int i = 0; i < itens; ++i) {
        const produtos::ItemPedidoWeb& item = p.itens[i];
        const double total = item.preco * item.quantidade;
        sqlite3_bind_int(linha, 1, i + 1);
        sqlite3_bind_int(linha, 2, int(item.produtoId));
        int k = 3;
        // The order of this list is the order of parameters 3 to 10: price, original price,
        // quantity, total, IPI, ICMS, ICMS base, IPI base. For a total of 12.00 the IPI at 5% is
        // 0.60 and the ICMS at 18% is 2.16.
        for (double v : {item.preco, item.preco, item.quantidade, total, total * 0.05, total * 0.18, total, total})
            sqlite3_bind_double(linha, k++, v);
        bruto::passo(gBruto, linha);
    }
    // A second pass over the lines, by the keys 1 to itens given above. Equal shares without
    // rounding: 0.15 a line for 1,000 items, 0.009375 for 16,000.
    for (int i = 0; i < itens; ++i) {
        sqlite3_bind_double(frete, 1, 150.0 / itens);
        sqlite3_bind_double(frete, 2, 150.0 / itens);
        sqlite3_bind_int(frete, 3, i + 1);
        bruto::passo(gBruto, frete);
    }
    // The header is written once, after all the lines, so summing costs two reads of the sale and
    // not one for each line.
    bruto::executar(gBruto, "UPDATE Transacao SET ValorTotalProdutos = (SELECT SUM(ValorTotal) FROM TransacaoProduto "
                            "WHERE TransacaoID = 1), ValorTotalICMS = (SELECT SUM(ValorICMS) FROM TransacaoProduto "
                            "WHERE TransacaoID = 1) WHERE TransacaoID = 1");
    sqlite3_finalize(linha);
    sqlite3_finalize(frete);
    bruto::executar(gBruto, "COMMIT");
}

// Makes the name both for registering a benchmark and for finding its median afterwards, as in
// "BM_SqlDireto/4000". Building it in one place keeps the two equal.
std::string nome(const char* lado, int itens) { return std::string(lado) + "/" + std::to_string(itens); }

} // namespace

int main(int argc, char** argv)
{
    ui::teste::garantirAplicacao();
    ui::DialogosRoteiro roteiro; // no prompt is expected; one would throw
    ui::definirDialogos(&roteiro);
    gsTipoAcesso = QStringLiteral("ACCESS");
    gdtDataTrabalho = QDate(2024, 3, 1);
    gdPercentualICMS = -1;
    glUsuarioID = 2;
    gsUsuario = QStringLiteral("bench");
    benchmark::Initialize(&argc, argv);
    try {
        // Declared inside the try block, so the folder is removed after both connections have been
        // closed at its end.
        QTemporaryDir pasta;
        const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("Telvarin.MDB"));
        gBruto = bruto::abrirCopiaDoModelo(arquivo);
        // A lock held by the other connection is waited for up to 30 seconds before a statement
        // fails.
        sqlite3_busy_timeout(gBruto, 30000);
        povoar();
        db::ParametrosConexao p;
        p.tipoAcesso = gsTipoAcesso;
        p.arquivo = arquivo;
        goConexao = db::Conexao::abrir(p);

        // Captured by reference, so it has to outlive the run. One failed import turns it false
        // for good.
        bool gravou = true;
        for (int itens : kTamanhos) {
            const produtos::PedidoWeb modelo = pedido(itens);
            // Registering only stores the benchmark; it runs after this loop has ended. The order
            // is therefore captured by value, as modelo is gone by then. One iteration and three
            // repetitions time single imports and leave three figures for the median.
            benchmark::RegisterBenchmark(nome("BM_ImportarPedido", itens).c_str(),
                                         [&gravou, modelo](benchmark::State& state) {
                                             for (auto _ : state) {
                                                 state.PauseTiming();
                                                 // Cleared before the import and with the clock
                                                 // stopped, so the deletion doesn't count and the
                                                 // last sale simply stays in the temporary file.
                                                 tirarVendas();
                                                 state.ResumeTiming();
                                                 const transacoes::ResultadoPedidoWeb r =
                                                     transacoes::importarPedidoWeb(modelo, opcoes());
                                                 gravou = gravou && r.ok;
                                             }
                                         })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->Repetitions(3);
            // Registered with the same unit, iterations and repetitions as the import, so that the
            // two medians can be compared.
            benchmark::RegisterBenchmark(nome("BM_SqlDireto", itens).c_str(),
                                         [itens](benchmark::State& state) {
                                             for (auto _ : state) {
                                                 state.PauseTiming();
                                                 tirarVendas();
                                                 state.ResumeTiming();
                                                 sqlDireto(itens);
                                             }
                                         })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->Repetitions(3);
        }
        bench::Medianas medianas;
        benchmark::RunSpecifiedBenchmarks(&medianas);
        benchmark::Shutdown();
        for (int itens : kTamanhos) {
            // Medians of processor time, in milliseconds for the whole order. Divided by the
            // items, 500 ms for 1,000 and 8,000 ms for 16,000 both give 0.5 ms per item, the level
            // line that shows proportional growth.
            const double rotina = medianas.cpu(nome("BM_ImportarPedido", itens));
            const double piso = medianas.cpu(nome("BM_SqlDireto", itens));
            std::printf("%6d itens: %.3f ms por item (piso %.4f ms por item, razão %.1f), processador\n", itens,
                        rotina / itens, piso / itens, piso > 0 ? rotina / piso : 0.0);
        }
        // A failed import doesn't stop the run, so the times above it may belong to orders that
        // were not written. The warning is the only sign; the exit code stays 0.
        if (!gravou) std::printf("ATENÇÃO: algum pedido não foi gravado\n");
        goConexao->fechar();
        goConexao.reset();
        sqlite3_close(gBruto);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    // Withdraws the pointer to roteiro before that local is destroyed.
    ui::definirDialogos(nullptr);
    return 0;
}
