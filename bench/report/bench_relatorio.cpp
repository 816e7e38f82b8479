// A 10,000-row banded report to PDF, beside its floor measured in the same run: the
// laid-out document's own texts and lines drawn by QPainter straight onto a QPdfWriter
// (same pdftotext output). Also the cost of reading the same rows from SQLite with the
// raw API and of laying them out alone.
#include "bench/comum/medianas.h"
#include "bench/comum/piso_pdf.h"
#include "platform/report/dados.h"
#include "platform/report/relatorio.h"
#include "platform/report/saidas.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Main's printed ratio label spells out 10000, so change both together.
constexpr int kLinhas = 10000;

// The static is filled by a lambda on the first call, and later calls return the same handle. An
// in-memory database belongs to its connection, so every reader has to go through here to see
// these rows.
sqlite3* banco()
{
    static sqlite3* bd = [] {
        sqlite3* b = nullptr;
        sqlite3_open(":memory:", &b);
        sqlite3_exec(b,
                     "CREATE TABLE RelatorioVenda (RelatorioVendaID INTEGER PRIMARY KEY, Vendedor TEXT, "
                     "Cliente TEXT, DataEmissao TEXT, Valor REAL, NumeroHD TEXT)",
                     nullptr, nullptr, nullptr);
        sqlite3_exec(b, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(b, "INSERT INTO RelatorioVenda VALUES (?, ?, ?, ?, ?, 'HD-1')", -1, &st, nullptr);
        for (int i = 1; i <= kLinhas; ++i) {
            // Integer division makes the groups: rows 1 to 499 get Vendedor 0, rows 500 to 999 get
            // Vendedor 1, and row 10000 alone gets Vendedor 20, so there are 21 names.
            const QByteArray vendedor = QStringLiteral("Vendedor %1").arg(i / 500).toUtf8();
            const QByteArray cliente = QStringLiteral("Cliente %1 Comércio Ltda").arg(i).toUtf8();
            sqlite3_bind_int(st, 1, i);
            // SQLITE_TRANSIENT makes SQLite copy the text, because both byte arrays die at the end
            // of this turn. The date below is a literal and needs no copy.
            sqlite3_bind_text(st, 2, vendedor.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 3, cliente.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 4, "2024-03-05", -1, SQLITE_STATIC);
            // Multiples of 1.25 are exact in binary, so the sums carry no rounding noise; the
            // whole column adds up to 62506250.
            sqlite3_bind_double(st, 5, i * 1.25);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(b, "COMMIT", nullptr, nullptr, nullptr);
        return b;
    }();
    return bd;
}

// Shared by the raw loop and lerDados, so both read the same rows; each reads columns 0 to 3 by
// position, so the order here matters. Sorting by key also keeps the rows of one Vendedor
// together, since i / 500 never decreases.
const char* kSelecao = "SELECT Vendedor, Cliente, DataEmissao, Valor FROM RelatorioVenda "
                       "WHERE NumeroHD = 'HD-1' ORDER BY RelatorioVendaID";

report::Dados lerDados()
{
    // These names are what montar's fields, group and sums refer to, and each row appended below
    // must list its values in the same order.
    report::Dados d({QStringLiteral("Vendedor"), QStringLiteral("Cliente"), QStringLiteral("DataEmissao"),
                     QStringLiteral("Valor")});
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(banco(), kSelecao, -1, &st, nullptr);
    // SQLite's text pointers last only until the next step, so each value is turned into a QString
    // before the loop moves on.
    while (sqlite3_step(st) == SQLITE_ROW)
        d.acrescentar({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                       QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))),
                       QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2))),
                       sqlite3_column_double(st, 3)});
    sqlite3_finalize(st);
    return d;
}

// Builds only the definition, without data. The layout, PDF and floor benchmarks and main's final
// check all call it, so a change here reaches both sides of the comparison.
void montar(report::Relatorio& r)
{
    using namespace report;
    r.titulo = QStringLiteral("Relatório de Vendas");
    Secao& cab = r.cabecalhoPagina();
    // The height has to hold the date, which ends at 300 + 250 = 550, and the rule drawn at 650.
    cab.altura = 700;
    cab.rotulo(QStringLiteral("lblTitulo"), {0, 0, 6000, 300}, QStringLiteral("RELATÓRIO DE VENDAS")).comNegrito();
    cab.especial(QStringLiteral("lblPagina"), {6000, 0, 3000, 250}, Especial::PaginaDeTotal, QStringLiteral("Página %p de %P"))
        .alinhado(Alinhamento::Direita);
    cab.especial(QStringLiteral("lblData"), {6000, 300, 1500, 250}, Especial::Data);
    cab.linha(QStringLiteral("linTopo"), {0, 650}, {9000, 650});
    Grupo& g = r.adicionarGrupo(QStringLiteral("Vendedor"), {QStringLiteral("Vendedor")});
    g.cabecalho().altura = 300;
    g.cabecalho().campo(QStringLiteral("txtVendedor"), {0, 0, 4000, 250}, QStringLiteral("Vendedor")).comNegrito();
    r.detalhe().altura = 250;
    r.detalhe().campo(QStringLiteral("txtCliente"), {300, 0, 4500, 250}, QStringLiteral("Cliente"));
    r.detalhe().campo(QStringLiteral("txtData"), {5000, 0, 1200, 250}, QStringLiteral("DataEmissao"), QStringLiteral("dd/MM/yyyy"));
    r.detalhe()
        .campo(QStringLiteral("txtValor"), {6500, 0, 2500, 250}, QStringLiteral("Valor"), QStringLiteral("###,###,##0.00"))
        .alinhado(Alinhamento::Direita);
    g.rodape().altura = 300;
    // Same rectangle, column and mask as txtValor, so the subtotal lines up under the values; 6500
    // + 2500 = 9000 is also the right end of the top rule.
    g.rodape().soma(QStringLiteral("fnSubtotal"), {6500, 0, 2500, 250}, QStringLiteral("Valor"), QStringLiteral("###,###,##0.00")).alinhado(Alinhamento::Direita);
    r.rodapeRelatorio().altura = 300;
    r.rodapeRelatorio()
        .soma(QStringLiteral("fnTotal"), {6500, 0, 2500, 250}, QStringLiteral("Valor"), QStringLiteral("###,###,##0.00"))
        .alinhado(Alinhamento::Direita);
    r.rodapePagina().altura = 300;
    r.rodapePagina().rotulo(QStringLiteral("lblZelk"), {0, 0, 6000, 250}, QStringLiteral("Vantorel"));
}

// Lower bound: the same rows through the raw SQLite API, values read and dropped.
void BM_LerLinhasSqliteBruto(benchmark::State& estado)
{
    // Called ahead of the loop so that creating and filling the table is not timed.
    banco();
    for (auto _ : estado) {
        sqlite3_stmt* st = nullptr;
        // Preparing and finalizing stay inside the loop, so their cost is part of each measured
        // read.
        sqlite3_prepare_v2(banco(), kSelecao, -1, &st, nullptr);
        double soma = 0;
        int linhas = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(st, 0));
            benchmark::DoNotOptimize(sqlite3_column_text(st, 1));
            benchmark::DoNotOptimize(sqlite3_column_text(st, 2));
            soma += sqlite3_column_double(st, 3);
            ++linhas;
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(soma);
        // Assigned, not added, so the counter shows the rows of one pass whatever the number of
        // iterations.
        estado.counters["linhas"] = linhas;
    }
}
BENCHMARK(BM_LerLinhasSqliteBruto)->Unit(benchmark::kMillisecond);

void BM_LerLinhasParaMemoria(benchmark::State& estado)
{
    banco();
    for (auto _ : estado) {
        report::Dados d = lerDados();
        benchmark::DoNotOptimize(d.quantidadeLinhas());
    }
}
BENCHMARK(BM_LerLinhasParaMemoria)->Unit(benchmark::kMillisecond);

void BM_MontarRelatorio(benchmark::State& estado)
{
    // Rows and definition are made once outside the loop, which leaves only gerar, and the release
    // of its document, in the measured time.
    const report::Dados d = lerDados();
    report::Relatorio r;
    montar(r);
    for (auto _ : estado) {
        report::Documento doc = r.gerar(d);
        estado.counters["paginas"] = doc.quantidadePaginas();
    }
}
BENCHMARK(BM_MontarRelatorio)->Unit(benchmark::kMillisecond);

// The whole path: rows from SQLite, layout, PDF file.
void BM_RelatorioPdf(benchmark::State& estado)
{
    QTemporaryDir pasta;
    // The directory and its file vanish when the function returns, which is why the size is read
    // at the end of this function and main writes its own copy for the text check.
    const QString pdf = pasta.filePath(QStringLiteral("vendas.pdf"));
    report::Relatorio r;
    montar(r);
    for (auto _ : estado) {
        const report::Dados d = lerDados();
        report::salvarPdf(r.gerar(d), pdf);
    }
    estado.counters["bytes"] = double(QFileInfo(pdf).size());
}
// One iteration per repetition gives seven separate samples, from which main's reporter takes the
// median; the floor is registered the same way.
BENCHMARK(BM_RelatorioPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

QString gPdfCaminho, gPdfPiso; // a file of each side, for pdftotext

// The floor: the same texts and lines in the same places, QPainter on QPdfWriter.
void BM_PisoQPainterPdf(benchmark::State& estado)
{
    report::Relatorio r;
    montar(r);
    // Reading and layout happen here, before timing starts, so the loop below measures drawing and
    // writing alone.
    const bench::PisoPdf piso(r.gerar(lerDados()));
    for (auto _ : estado)
        piso.gravar(gPdfPiso);
    estado.counters["paginas"] = piso.paginas();
}
BENCHMARK(BM_PisoQPainterPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

} // namespace

int main(int argc, char** argv)
{
    // Must come before the QGuiApplication, which picks its platform plugin when constructed. A
    // value already set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication aplicacao(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir pasta;
    gPdfCaminho = pasta.filePath(QStringLiteral("caminho.pdf"));
    gPdfPiso = pasta.filePath(QStringLiteral("piso.pdf"));
    bench::Medianas medianas;
    benchmark::RunSpecifiedBenchmarks(&medianas);
    benchmark::Shutdown();
    std::printf("\n");
    // A command-line filter can leave either benchmark out; then there is neither a ratio nor a
    // floor file to compare.
    if (medianas.repeticoes("BM_RelatorioPdf") && medianas.repeticoes("BM_PisoQPainterPdf")) {
        medianas.imprimirRazao("relatório de 10000 linhas em PDF / QPainter desenhando o mesmo", "BM_RelatorioPdf",
                               "BM_PisoQPainterPdf", 1.5);
        {
            report::Relatorio r;
            montar(r);
            report::salvarPdf(r.gerar(lerDados()), gPdfCaminho);
        }
        const QString caminho = bench::textoDoPdf(gPdfCaminho), piso = bench::textoDoPdf(gPdfPiso);
        // Two empty texts would compare equal, so an empty extraction counts as a mismatch.
        if (caminho.isEmpty() || caminho != piso)
            std::printf("ATENÇÃO: o texto dos dois PDFs (pdftotext) não confere\n");
        else
            std::printf("os dois PDFs têm o mesmo texto (pdftotext, %lld caracteres)\n", static_cast<long long>(caminho.size()));
    }
    return 0;
}
