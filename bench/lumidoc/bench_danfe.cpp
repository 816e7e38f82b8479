// The DANFE of a 990-item NF-e to PDF, beside its floor measured in the same run: the
// DANFE's own texts, lines, boxes and bars in the same places drawn by QPainter straight
// onto a QPdfWriter (same pdftotext output). Also the engine laying out and writing 990
// plain text rows, and the pages per second.
#include "bench/comum/medianas.h"
#include "bench/comum/piso_pdf.h"
#include "docprint/imprime_danfe.h"
#include "platform/registro/registro.h"
#include "platform/report/relatorio.h"
#include "platform/report/saidas.h"
#include "platform/ui/dialogos.h"

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Measures how much the report engine adds to the bare cost of drawing a large DANFE. The first
// benchmark lays the document out once as a preview, keeps it in gDanfe and then times the PDF
// output; the second redraws that kept document, so it depends on the first having run before it.
// Both write to paths set by main, which afterwards prints the ratio of their medians and compares
// the text of the two files. The third benchmark stands alone and times the engine on plain rows.
constexpr int kItens = 990;

// The 60-item fixture with its items repeated up to 990.
QString notaGrande(const QTemporaryDir& pasta)
{
    QFile f(QStringLiteral(TV_DADOS_DANFE "/venda_60_itens.xml"));
    f.open(QIODevice::ReadOnly);
    QString xml = QString::fromUtf8(f.readAll());
    // The items are taken to be the one stretch between the first "<det " and "<total>".
    const qsizetype inicio = xml.indexOf(QStringLiteral("<det ")), fim = xml.indexOf(QStringLiteral("<total>"));
    const QStringList dets = xml.mid(inicio, fim - inicio).split(QStringLiteral("</det>"), Qt::SkipEmptyParts);
    QString todos;
    static const QRegularExpression numero(QStringLiteral("nItem=\"\\d+\""));
    // Cycles through the fixture's items and renumbers them from 1 to 990, so with 60 items the
    // 61st is a copy of the first with nItem="61". The split removed the closing tag, which is put
    // back here.
    for (int i = 0; i < kItens; ++i)
        todos += QString(dets.at(i % dets.size())).replace(numero, QStringLiteral("nItem=\"%1\"").arg(i + 1)) + QStringLiteral("</det>");
    const QString caminho = pasta.filePath(QStringLiteral("nota990.xml"));
    QFile s(caminho);
    s.open(QIODevice::WriteOnly);
    // Only the items change: the header and the totals stay those of the fixture.
    s.write((xml.left(inicio) + todos + xml.mid(fim)).toUtf8());
    return caminho;
}

// Keeps the page count of the preview.
class Contador : public lumidoc::SaidaImpressao {
public:
    void imprimir(const report::Documento&) override {}
    void visualizar(const report::Documento& d) override
    {
        paginas = d.quantidadePaginas();
        // Kept so that the floor can draw exactly what the engine laid out.
        documento = d;
    }
    int paginas = 0;
    report::Documento documento;
};

// Answers every dialog at once with Ok, nothing or an empty path, so that no message can stop a
// run waiting for a user.
class SemDialogos : public ui::Dialogos {
public:
    ui::Resposta mensagem(const QString&, ui::Botoes, ui::Icone, const QString&, int) override { return ui::Resposta::Ok; }
    std::optional<QString> entrada(const QString&, const QString&, const QString&) override { return std::nullopt; }
    QString escolherArquivoAbrir(const QString&, const QString&, const QString&) override { return {}; }
    QString escolherArquivoSalvar(const QString&, const QString&, const QString&) override { return {}; }
    QString escolherPasta(const QString&, const QString&) override { return {}; }
    int exibirModal(QDialog&) override { return 0; }
    void beep() override {}
};

QString gPdfDanfe, gPdfPiso; // the last file of each side, for pdftotext
report::Documento gDanfe;     // the DANFE as the preview got it

void BM_Danfe990ItensPdf(benchmark::State& estado)
{
    QTemporaryDir pasta;
    const QString xml = notaGrande(pasta);
    registro::Registro r(pasta.filePath(QStringLiteral("registro.json")));
    r.regravarChave(QStringLiteral("nfe"), {{QStringLiteral("DanfeLogo"), QString()}, {QStringLiteral("TotalizarCfop"), QStringLiteral("0")}});
    SemDialogos dialogos;
    ui::definirDialogos(&dialogos);
    Contador saida;
    // An untimed preview, which supplies the page count and the document for the floor. The timed
    // loop below asks only for the PDF.
    lumidoc::ImprimeDanfe({xml, std::nullopt, lumidoc::kSaidaVisualizacao, false, {}}, r, saida);
    gDanfe = saida.documento;
    for (auto _ : estado)
        if (!lumidoc::ImprimeDanfe({xml, gPdfDanfe, lumidoc::kSaidaPdf, false, {}}, r, saida))
            estado.SkipWithError("DANFE falhou");
    // The dialogs object is local, so the global pointer must let go of it before the function
    // returns.
    ui::definirDialogos(nullptr);
    estado.counters["paginas"] = saida.paginas;
    // The pages of one iteration are multiplied by the iterations and divided by the time: 20
    // pages in half a second show as 40 per second.
    estado.counters["paginas_por_s"] = benchmark::Counter(saida.paginas, benchmark::Counter::kIsIterationInvariantRate);
}
// Seven repetitions of a single iteration give seven separate samples for the median used in main.
BENCHMARK(BM_Danfe990ItensPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

// The floor: the DANFE's primitives, drawn alone.
void BM_PisoQPainterDanfe(benchmark::State& estado)
{
    // Empty when a filter left the DANFE benchmark out or its preview produced no pages.
    if (gDanfe.paginas.empty()) {
        estado.SkipWithError("o DANFE não foi montado");
        return;
    }
    // Built outside the loop, so that only the drawing and writing are timed.
    const bench::PisoPdf piso(gDanfe);
    for (auto _ : estado)
        piso.gravar(gPdfPiso);
    estado.counters["paginas"] = piso.paginas();
}
BENCHMARK(BM_PisoQPainterDanfe)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

// Floor: 990 rows of plain text, one line each, on A4 portrait, to PDF.
void BM_990LinhasSimplesPdf(benchmark::State& estado)
{
    using namespace report;
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("linhas.pdf"));
    Dados d({QStringLiteral("texto")});
    for (int i = 0; i < kItens; ++i)
        d.acrescentar({QStringLiteral("Produto de teste número %1 - embalagem econômica").arg(i)});
    Relatorio r;
    // The row height and the field height are the same, so each record takes exactly one line of
    // text.
    r.detalhe().altura = twipsDeUnidades96(11);
    r.detalhe().campo(QStringLiteral("txt"), {0, 0, 9000, twipsDeUnidades96(11)}, QStringLiteral("texto"));
    int paginas = 0;
    // Layout and PDF writing are both timed; filling the data and defining the report are not.
    for (auto _ : estado) {
        const Documento doc = r.gerar(d);
        paginas = doc.quantidadePaginas();
        salvarPdf(doc, pdf);
    }
    estado.counters["paginas"] = paginas;
}
BENCHMARK(BM_990LinhasSimplesPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must come before the application object, which loads its platform plugin on construction. A
    // platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication aplicacao(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Lives until the end of main, because the PDFs are read again after the benchmarks finish.
    QTemporaryDir pasta;
    gPdfDanfe = pasta.filePath(QStringLiteral("danfe.pdf"));
    gPdfPiso = pasta.filePath(QStringLiteral("piso.pdf"));
    bench::Medianas medianas;
    benchmark::RunSpecifiedBenchmarks(&medianas);
    benchmark::Shutdown();
    std::printf("\n");
    // A filter may have left one of the two out, and then there is nothing to compare.
    if (medianas.repeticoes("BM_Danfe990ItensPdf") && medianas.repeticoes("BM_PisoQPainterDanfe")) {
        medianas.imprimirRazao("DANFE de 990 itens em PDF / QPainter desenhando as mesmas primitivas",
                               "BM_Danfe990ItensPdf", "BM_PisoQPainterDanfe", 2.0);
        const QString danfe = bench::textoDoPdf(gPdfDanfe), piso = bench::textoDoPdf(gPdfPiso);
        // Empty text counts as a mismatch, since two failed extractions would otherwise look
        // equal.
        if (danfe.isEmpty() || danfe != piso)
            std::printf("ATENÇÃO: o texto dos dois PDFs (pdftotext) não confere\n");
        else
            std::printf("os dois PDFs têm o mesmo texto (pdftotext, %lld caracteres)\n", static_cast<long long>(danfe.size()));
    }
    return 0;
}
