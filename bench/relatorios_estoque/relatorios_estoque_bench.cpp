// The stock reports over every product: the inventory of own goods and of the goods a supplier
// holds (the latter also as it was, one sum per product, for the figure before), and the annual
// product output, its rows and its layout. Floors in the same run: the third-party sums, the
// product list and the work rows through the raw SQLite API on the same file; the layout of the
// same rows with texts that already fit their boxes.
//
// By default 5,000 products and 100,000 sale lines; --completo takes 50,000 and 1,000,000
// (--produtos=N and --movimentos=N set other sizes).
#include "bench/comum/medianas.h"
#include "bench/comum/sqlite_bruto.h"
#include "calc/estoque_terceiros.h"
#include "common/globais.h"
#include "platform/db/sqlite_texto.h"
#include "platform/report/fonte.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teste/janela_principal.h"
#include "platform/ui/teste/roteiro.h"
#include "reports/inventario_relatorio.h"
#include "reports/producao_anual.h"
#include "schema/fixture/basedados_teste.h"

#include <QDate>
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// Times the stock inventories and the annual output report on a generated database, next to
// cheaper versions of the same work. lerTamanho takes the size options out of the command line,
// povoar fills the fixture's file through gBruto, and main registers the benchmarks and runs them
// together. Results pass between benchmarks through locals captured by reference: the annual rows
// produced by one are laid out by the next, and textosQueCabem derives the floor's input from
// them. Registration order is therefore part of the logic. The row counts, sums and page counts
// printed at the end let the variants be compared.
constexpr long kFornecedor = 90001;
// povoar divides the requested lines by this, so a remainder is dropped: 105 lines give 10 sales
// and 100 lines.
constexpr int kLinhasPorVenda = 10;

sqlite3* gBruto = nullptr;

// Long descriptions, as a firm's are: most do not fit the annual report's product column.
std::string descricao(int i)
{
    static const char* const tipos[] = {"PARAFUSO SEXTAVADO ZINCADO", "TINTA ACRÍLICA FOSCA PREMIUM",
                                        "VERNIZ MARÍTIMO BRILHANTE", "CONEXÃO PVC SOLDÁVEL JOELHO 90°"};
    // 7919 shares no factor with 100000, so the number in the text does not repeat within 100,000
    // products. Product 1 becomes "TINTA ACRÍLICA FOSCA PREMIUM 7919 GOIÂNIA CAIXA COM 11
    // UNIDADES".
    return std::string(tipos[i % 4]) + " " + std::to_string(i * 7919 % 100000) + " GOIÂNIA CAIXA COM "
           + std::to_string(10 + i % 90) + " UNIDADES";
}

// Products in one sub-group, a year of sales of ten lines, the supplier's sendings and returns
// of a third of the products and some adjustments of what it holds.
void povoar(int produtos, int movimentos)
{
    // A single transaction covers the whole load; otherwise each insert would commit by itself,
    // which is very slow at a million lines.
    bruto::executar(gBruto, "BEGIN");
    bruto::executar(gBruto, "INSERT INTO GrupoProduto (GrupoProdutoID, Descricao, UnidadeOperacionalID) VALUES (900, "
                            "'Geral', 7)");
    bruto::executar(gBruto, "INSERT INTO SubGrupoProduto (SubGrupoProdutoID, GrupoProdutoID, Descricao, "
                            "UnidadeOperacionalID) VALUES (901, 900, 'Ferragens São Paulo', 7)");
    bruto::executar(gBruto, "INSERT INTO UnidadeMedida (UnidadeMedidaID, Descricao, Simbologia, UnidadeOperacionalID) "
                            "VALUES (901, 'Peça', 'PÇ', 7)");
    // The first person is the supplier of kFornecedor, written here as a literal; the second is
    // the customer of the sales. Keeping them apart keeps the sales out of the supplier's
    // movements.
    bruto::executar(gBruto, "INSERT INTO Pessoa (PessoaID, Nome, TipoPessoaID, UnidadeOperacionalID) VALUES (90001, "
                            "'Distribuidora Goiânia Ltda', 2, 7), (90002, 'Comércio São Paulo Ltda', 2, 7)");
    sqlite3_stmt* produto = bruto::preparar(
        gBruto, "INSERT INTO Produto (ProdutoID, Codigo, Descricao, SubGrupoProdutoID, UnidadeMedidaID, "
                "ControlarEstoque, ExibirSaida, ValorReais, UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, ?, 901, "
                "901, 1, 1, 10, 7, 1)");
    for (int i = 1; i <= produtos; ++i) {
        // Product IDs run without gaps from 100001 to 100000 + produtos. The later inserts, and
        // the per-product sums in main, compute IDs from that range instead of querying them.
        sqlite3_bind_int(produto, 1, 100000 + i);
        bruto::texto(produto, 2, "B-" + std::to_string(100000 + i));
        bruto::texto(produto, 3, descricao(i));
        bruto::passo(gBruto, produto);
    }
    sqlite3_stmt* transacao = bruto::preparar(
        gBruto, "INSERT INTO Transacao (TransacaoID, Data, SensoID, TipoTransacaoID, PessoaID, UnidadeOperacionalID, "
                "CentroCustoID, SituacaoID) VALUES (?, ?, ?, ?, ?, 7, 1, 1)");
    sqlite3_stmt* linha = bruto::preparar(
        gBruto, "INSERT INTO TransacaoProduto (TransacaoProdutoID, TransacaoID, ProdutoID, Quantidade, ValorUnitario, "
                "UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, ?, ?, ?, 7, 1)");
    const int vendas = movimentos / kLinhasPorVenda;
    int linhas = 0;
    const auto data = [](int t, int n) {
        // Spreads n transactions evenly over the 366 days of 2024: number 5,000 of 10,000 gets
        // offset 183, which is 2024-07-02. The last one gives 366, which the modulo wraps back to
        // 1 January instead of leaving the year. The LL keeps the product out of int range
        // trouble.
        return QDate(2024, 1, 1).addDays(t * 366LL / n % 366).toString(Qt::ISODate).toStdString();
    };
    for (int t = 1; t <= vendas; ++t) {
        // Sales are numbered from 1000001 and the supplier's transactions from 5000001, because
        // both go into the same table through this same statement.
        sqlite3_bind_int(transacao, 1, 1000000 + t);
        bruto::texto(transacao, 2, data(t, vendas));
        sqlite3_bind_int(transacao, 3, 2);
        sqlite3_bind_int(transacao, 4, 1);
        sqlite3_bind_int(transacao, 5, 90002);
        bruto::passo(gBruto, transacao);
        for (int k = 0; k < kLinhasPorVenda; ++k) {
            ++linhas;
            sqlite3_bind_int(linha, 1, linhas);
            sqlite3_bind_int(linha, 2, 1000000 + t);
            // The modulo keeps the ID inside the generated range. The step of 977 scatters the
            // lines of a sale over the catalogue: with 5,000 products, sale 1 starts at 100032 and
            // goes on with 101009.
            sqlite3_bind_int(linha, 3, 100001 + (t * 31 + k * 977) % produtos);
            sqlite3_bind_double(linha, 4, 1 + (linhas * 13) % 40);
            sqlite3_bind_double(linha, 5, 2 + (linhas * 37 % 9000) / 100.0);
            bruto::passo(gBruto, linha);
        }
    }
    // The supplier: a sending of three products a week, a return every fourth week.
    sqlite3_stmt* remessa =
        bruto::preparar(gBruto, "INSERT INTO EstoqueTerceiro (EstoqueTerceiroID, TransacaoID, ProdutoID, Quantidade, "
                                "UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, ?, ?, 7, 1)");
    // Three consecutive products per transaction, so a third as many transactions nearly covers
    // the catalogue: 5,000 products give 1,666 transactions and 4,998 lines, each for a different
    // product.
    const int remessas = std::max(1, produtos / 3);
    for (int r = 1; r <= remessas; ++r) {
        const bool volta = r % 4 == 0;
        sqlite3_bind_int(transacao, 1, 5000000 + r);
        bruto::texto(transacao, 2, data(r, remessas));
        // Direction 2 is goods sent and 1 goods returned, as the CASE expressions in
        // inventarioTerceiroBruto read them. Each fourth transaction is a return.
        sqlite3_bind_int(transacao, 3, volta ? 1 : 2);
        sqlite3_bind_int(transacao, 4, volta ? 5 : 1);
        sqlite3_bind_int64(transacao, 5, kFornecedor);
        bruto::passo(gBruto, transacao);
        for (int k = 0; k < 3; ++k) {
            // r * 3 + k is unique because k stays below 3: transaction 1 takes 3 to 5, transaction
            // 2 takes 6 to 8.
            sqlite3_bind_int(remessa, 1, r * 3 + k);
            sqlite3_bind_int(remessa, 2, 5000000 + r);
            sqlite3_bind_int(remessa, 3, 100001 + (r * 3 + k) % produtos);
            sqlite3_bind_double(remessa, 4, 1 + (r + k) % 7);
            bruto::passo(gBruto, remessa);
        }
    }
    sqlite3_stmt* acerto = bruto::preparar(
        gBruto, "INSERT INTO AcertoEstoqueTerceiro (AcertoEstoqueTerceiroID, PessoaID, ProdutoID, Quantidade, "
                "DataAcerto, UnidadeOperacionalID, CentroCustoID) VALUES (?, 90001, ?, -1, '2024-06-15', 7, 1)");
    for (int a = 1; a <= produtos / 20; ++a) {
        sqlite3_bind_int(acerto, 1, a);
        // The multiplication binds before the modulo, so each twentieth product gets one
        // adjustment of -1: 100021, 100041 and so on. With 5,000 products the last, a = 250, wraps
        // to 100001. Fewer than 20 products give none.
        sqlite3_bind_int(acerto, 2, 100001 + a * 20 % produtos);
        bruto::passo(gBruto, acerto);
    }
    for (sqlite3_stmt* s : {produto, transacao, linha, remessa, acerto}) sqlite3_finalize(s);
    bruto::executar(gBruto, "COMMIT");
}

// The third-party inventory's work as plain SQL: the products, the supplier's sums in one
// statement, the work rows written, read by code and removed in one transaction.
int inventarioTerceiroBruto()
{
    // Sent, returned and adjusted quantities become three columns of one union, so a single GROUP
    // BY yields a row per product. The unary plus on SensoID keeps SQLite from using an index on
    // that column for the test.
    sqlite3_stmt* somas = bruto::preparar(
        gBruto, "SELECT m.ProdutoID, SUM(m.Enviado), SUM(m.Devolvido), SUM(m.Acertado) FROM (SELECT e.ProdutoID, "
                "CASE WHEN t.SensoID = 2 THEN e.Quantidade END AS Enviado, CASE WHEN t.SensoID = 1 THEN e.Quantidade "
                "END AS Devolvido, NULL AS Acertado FROM EstoqueTerceiro e INNER JOIN Transacao t ON t.TransacaoID = "
                "e.TransacaoID WHERE t.PessoaID = 90001 AND t.UnidadeOperacionalID = 7 AND +t.SensoID IN (1, 2) AND "
                "t.Data < '2025-01-01' UNION ALL SELECT a.ProdutoID, NULL, NULL, a.Quantidade FROM "
                "AcertoEstoqueTerceiro a WHERE a.PessoaID = 90001 AND a.UnidadeOperacionalID = 7 AND a.DataAcerto < "
                "'2024-12-31') m GROUP BY m.ProdutoID");
    std::unordered_map<long, double> saldo;
    // A sum with no values is NULL, which sqlite3_column_double reads as 0, so products lacking
    // one kind of movement still come out right. With 5,000 products, 100021 has 2 sent, none
    // returned and -1 adjusted, a balance of 1.
    while (sqlite3_step(somas) == SQLITE_ROW)
        saldo[long(sqlite3_column_int64(somas, 0))] =
            sqlite3_column_double(somas, 1) - sqlite3_column_double(somas, 2) + sqlite3_column_double(somas, 3);
    // IMMEDIATE takes the write lock at the start, so any wait for another connection happens here
    // and not at the first write.
    bruto::executar(gBruto, "BEGIN IMMEDIATE");
    // Run twice: first to clear rows an earlier pass may have left under this machine number, then
    // at the end to remove those just written. The number must match the gsNumeroHD set in main.
    sqlite3_stmt* apagar = bruto::preparar(gBruto, "DELETE FROM RelatorioProduto WHERE NumeroHD = 'HD-BENCH-ESTOQUE'");
    bruto::passo(gBruto, apagar);
    sqlite3_stmt* produtos = bruto::preparar(
        gBruto, "SELECT p.ProdutoID, p.Codigo, p.Descricao, p.ValorReais, u.Simbologia, f.Codigo, "
                "p.SituacaoTributaria FROM ((Produto p INNER JOIN UnidadeMedida u ON u.UnidadeMedidaID = "
                "p.UnidadeMedidaID) INNER JOIN SubGrupoProduto s ON s.SubGrupoProdutoID = p.SubGrupoProdutoID) LEFT "
                "JOIN ClassificacaoFiscal f ON f.ClassificacaoFiscalID = p.ClassificacaoFiscalID WHERE "
                "p.ControlarEstoque = 1 ORDER BY p.Codigo");
    sqlite3_stmt* inserir = bruto::preparar(
        gBruto, "INSERT INTO RelatorioProduto (Sequencia, Codigo, Descricao, ValorReais, Simbologia, QuantidadeAtual, "
                "ClassificacaoNcm, SituacaoTributariaICMS, NumeroHD) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                "'HD-BENCH-ESTOQUE')");
    int sequencia = 0;
    while (sqlite3_step(produtos) == SQLITE_ROW) {
        sqlite3_bind_int(inserir, 1, ++sequencia);
        // Columns 1 to 4 go to parameters 2 to 5, since Sequencia takes the first. Parameter 6 is
        // the balance, so the last two columns shift by two, to 7 and 8. sqlite3_bind_value copies
        // each value with its type, including the NULL classification the LEFT JOIN can produce.
        for (int c = 1; c <= 4; ++c) sqlite3_bind_value(inserir, c + 1, sqlite3_column_value(produtos, c));
        // A product absent from the sums gets a new map entry of 0, so it is still written with a
        // zero quantity.
        sqlite3_bind_double(inserir, 6, saldo[long(sqlite3_column_int64(produtos, 0))]);
        for (int c = 5; c <= 6; ++c) sqlite3_bind_value(inserir, c + 2, sqlite3_column_value(produtos, c));
        bruto::passo(gBruto, inserir);
    }
    sqlite3_stmt* ler = bruto::preparar(gBruto, "SELECT Codigo, Descricao, ClassificacaoNcm, SituacaoTributariaICMS, "
                                                "ValorReais, Simbologia, QuantidadeAtual FROM RelatorioProduto WHERE "
                                                "NumeroHD = 'HD-BENCH-ESTOQUE' ORDER BY Codigo, Sequencia");
    int linhas = 0;
    while (sqlite3_step(ler) == SQLITE_ROW) ++linhas;
    bruto::passo(gBruto, apagar);
    for (sqlite3_stmt* s : {somas, apagar, produtos, inserir, ler}) sqlite3_finalize(s);
    bruto::executar(gBruto, "COMMIT");
    return linhas;
}

// The rows with each text cut as the layout cuts it: the same layout with nothing to fit.
report::Dados textosQueCabem(const report::Dados& d, report::Relatorio& r)
{
    report::Dados cabem(d.colunas());
    // indexOf gives -1 for a missing column, which no c in the loop below equals, so such a column
    // is simply left alone.
    const int produto = d.colunas().indexOf(QStringLiteral("Produto"));
    const int referencia = d.colunas().indexOf(QStringLiteral("Referencia"));
    double largura[2] = {0, 0};
    report::Fonte fonte = r.fontePadrao;
    for (const report::Controle& c : r.detalhe().controles()) {
        // The comma keeps both assignments under the if: the width and the font come from the same
        // control. The default font remains only when no control shows Produto.
        if (c.coluna == QLatin1String("Produto")) largura[0] = c.caixa.width(), fonte = c.fonte;
        if (c.coluna == QLatin1String("Referencia")) largura[1] = c.caixa.width();
    }
    for (int i = 0; i < d.quantidadeLinhas(); ++i) {
        QVariantList linha;
        for (int c = 0; c < d.quantidadeColunas(); ++c) {
            QVariant v = d.valor(i, c).variant();
            // Cutting with the control's own font and width is what makes the text fit; measured
            // otherwise, the floor would still include fitting work.
            if (c == produto) v = report::cortarTexto(fonte, v.toString(), largura[0]);
            if (c == referencia) v = report::cortarTexto(fonte, v.toString(), largura[1]);
            linha << v;
        }
        cabem.acrescentar(linha);
    }
    return cabem;
}

// Consumes the size options and closes the gaps in argv, so that Qt and the benchmark library see
// only the rest: with --completo and one benchmark flag, argc drops from 3 to 2. Options apply
// from left to right, so --produtos=8000 after --completo gives 8,000 products and 1,000,000
// lines, while before it the value is overwritten.
void lerTamanho(int& argc, char** argv, int& produtos, int& movimentos)
{
    int j = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--completo") == 0) {
            produtos = 50000;
            movimentos = 1000000;
        } else if (std::strncmp(argv[i], "--produtos=", 11) == 0) {
            // atoi yields 0 for text that is not a number, so the minimum also covers that case.
            // Three products are enough for one supplier transaction with distinct lines.
            produtos = std::max(3, std::atoi(argv[i] + 11));
        } else if (std::strncmp(argv[i], "--movimentos=", 13) == 0) {
            movimentos = std::max(kLinhasPorVenda, std::atoi(argv[i] + 13));
        } else {
            argv[j++] = argv[i];
        }
    }
    argc = j;
}

} // namespace

int main(int argc, char** argv)
{
    int produtos = 5000;
    int movimentos = 100000;
    lerTamanho(argc, argv, produtos, movimentos);
    QGuiApplication aplicacao(argc, argv); // the layout measures with the fonts
    benchmark::Initialize(&argc, argv);
    bench::Medianas medianas;
    try {
        // The fixture comes first because the raw connection opens the file it provides; both it
        // and janela must outlive the benchmarks.
        schema::teste::BaseDadosTeste base;
        ui::teste::JanelaPrincipalTeste janela;
        ui::definirServicos(&janela);
        gsNumeroHD = QStringLiteral("HD-BENCH-ESTOQUE");
        if (sqlite3_open(base.arquivo().toUtf8().constData(), &gBruto) != SQLITE_OK)
            throw std::runtime_error("não abriu");
        db::sqlite::registrarFuncoesTexto(gBruto);
        // Lets the raw connection wait up to five seconds for a lock held by another connection on
        // the file, instead of failing at once with SQLITE_BUSY.
        sqlite3_busy_timeout(gBruto, 5000);
        povoar(produtos, movimentos);
        std::printf("%d produtos, %d linhas de venda\n", produtos, movimentos);

        relatorios::FiltroInventario proprio;
        proprio.textoFinal = QStringLiteral("31/12/2024");
        proprio.ordem = relatorios::OrdemInventario::Referencia;
        // Copied after the date and the order are set, so both inventories differ only in the
        // third party.
        relatorios::FiltroInventario terceiro = proprio;
        terceiro.terceiroId = kFornecedor;
        terceiro.textoTerceiro = QStringLiteral("Distribuidora Goiânia Ltda");
        int linhasInventario = 0, linhasTerceiro = 0, linhasBruto = 0;
        double somaTerceiro = 0, somaPorProduto = 0;
        benchmark::RegisterBenchmark("BM_Inventario", [&](benchmark::State& s) {
            for (auto _ : s) linhasInventario = relatorios::msImprimirInventario(proprio, 1).dados.quantidadeLinhas();
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_InventarioTerceiro", [&](benchmark::State& s) {
            for (auto _ : s) linhasTerceiro = relatorios::msImprimirInventario(terceiro, 1).dados.quantidadeLinhas();
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_InventarioTerceiroBruto", [&](benchmark::State& s) {
            for (auto _ : s) linhasBruto = inventarioTerceiroBruto();
        })->Unit(benchmark::kMillisecond);
        // The sums alone: every product at once, and as the report took them before, one per
        // product (on at most 1,000 products, the figure before is that times the products / 1,000).
        const int amostra = std::min(produtos, 1000);
        benchmark::RegisterBenchmark("BM_SomasTerceiroDeUmaVez", [&](benchmark::State& s) {
            for (auto _ : s) {
                // Reset in each iteration, so the printed figure is the sum of one pass and does
                // not grow with the iteration count.
                somaTerceiro = 0;
                for (double v : calc::estoquesTerceiroAteData(kFornecedor, QDate(2024, 12, 31))) somaTerceiro += v;
            }
        })->Unit(benchmark::kMillisecond);
        // The 1000 in the name is fixed text; with fewer products the loop covers just those. A
        // single iteration is forced because each pass makes one call per product. At the default
        // 5,000 products, the full cost is five times this time.
        benchmark::RegisterBenchmark("BM_SomasTerceiroPorProduto/1000",
                                     [&](benchmark::State& s) {
                                         for (auto _ : s) {
                                             somaPorProduto = 0;
                                             for (int i = 1; i <= amostra; ++i)
                                                 somaPorProduto +=
                                                     gfCalcularEstoqueTerceiroAteData(kFornecedor, 100000 + i,
                                                                                      QDate(2024, 12, 31));
                                         }
                                     })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);

        relatorios::FiltroProducaoAnual anual;
        anual.ano = 2024;
        anual.ordem = relatorios::OrdemProducaoAnual::Alfabetica;
        // Filled by BM_SaidaAnualLinhas and read by the two layout benchmarks after it. A filter
        // that leaves out the first one hands them an empty table.
        report::Dados linhasAnual;
        benchmark::RegisterBenchmark("BM_SaidaAnualLinhas", [&](benchmark::State& s) {
            for (auto _ : s) linhasAnual = relatorios::msImprimirProducaoAnual(anual, 1).dados;
        })->Unit(benchmark::kMillisecond);
        auto rpt = relatorios::gfCriarRptSaidaProduto();
        int paginas = 0, paginasPiso = 0;
        benchmark::RegisterBenchmark("BM_SaidaAnualMontagem", [&](benchmark::State& s) {
            for (auto _ : s) paginas = rpt->gerar(linhasAnual).quantidadePaginas();
        })->Unit(benchmark::kMillisecond);
        report::Dados cabem;
        benchmark::RegisterBenchmark("BM_SaidaAnualMontagemPiso", [&](benchmark::State& s) {
            // Built outside the timed loop. The library may call this function several times while
            // it settles the iteration count, and the emptiness test avoids cutting the texts
            // again on each call.
            if (cabem.quantidadeLinhas() == 0) cabem = textosQueCabem(linhasAnual, *rpt);
            for (auto _ : s) paginasPiso = rpt->gerar(cabem).quantidadePaginas();
        })->Unit(benchmark::kMillisecond);
        // Everything captured by reference above lives in this block, so the run has to happen
        // here.
        benchmark::RunSpecifiedBenchmarks(&medianas);
        std::printf("\ninventário: %d linhas; de terceiro: %d linhas (SQL direto %d); somas %.2f de uma vez, %.2f "
                    "por produto (os primeiros 1.000)\n",
                    linhasInventario, linhasTerceiro, linhasBruto, somaTerceiro, somaPorProduto);
        std::printf("saída anual: %d linhas, %d páginas (piso %d)\n", linhasAnual.quantidadeLinhas(), paginas,
                    paginasPiso);
        // The names must match the registered ones exactly; each pair sets a report against its
        // floor from the same run.
        medianas.imprimirRazao("inventário de terceiro", "BM_InventarioTerceiro", "BM_InventarioTerceiroBruto", 2);
        medianas.imprimirRazao("saída anual, montagem", "BM_SaidaAnualMontagem", "BM_SaidaAnualMontagemPiso", 1.5);
        sqlite3_close(gBruto);
        // Withdrawn while janela still exists, as the block's end destroys it.
        ui::definirServicos(nullptr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
