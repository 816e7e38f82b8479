// 1,000 bank slips to one PDF (each slip's nosso número, barcode and typed line composed,
// its page laid out, every page written), beside its floor measured in the same run: the
// slips' own texts, lines and bars in the same places drawn by QPainter straight onto a
// QPdfWriter (same pdftotext output).
#include "bench/comum/medianas.h"
#include "bench/comum/piso_pdf.h"
#include "collection/codigos_boleto.h"
#include "collection/pagina_boleto.h"
#include "platform/report/saidas.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Times the making of a thousand slips into one PDF and, as a floor, the bare drawing of the same
// primitives. The first benchmark leaves its laid-out document in a global, and the second redraws
// that document, so they have to run in the order they are registered. Each side writes its own
// file in a temporary folder. After the runs main prints the ratio and compares the text extracted
// from both files, which shows whether the two drew the same content.
constexpr int kBoletos = 1000;

// One slip of Itaú's portfolio 175, due on a day of 2026, with the nosso número given.
cobranca::ConteudoBoleto boletoDeTeste(int i)
{
    cobranca::DadosCodigoBoleto d;
    d.banco = QStringLiteral("341");
    d.carteira = QStringLiteral("175");
    d.agencia = QStringLiteral("0057");
    d.digitoAgencia = QStringLiteral("0");
    d.conta = QStringLiteral("12345");
    d.digitoConta = QStringLiteral("7");
    // Starts at 1 and is padded to eight digits: slip 0 gets "00000001" and slip 999 gets
    // "00001000".
    d.nossoNumero = QString::number(i + 1).rightJustified(8, QLatin1Char('0'));
    d.centavos = 10000 + 37 * i;
    // The remainder keeps the dates between 15 January and 10 November 2026. From slip 300 on they
    // repeat.
    d.vencimento = QDate(2026, 1, 15).addDays(i % 300);
    // The codes come from the same d that supplies the printed date, value and number below, so
    // the barcode and the text of a slip agree.
    const cobranca::CodigosBoleto c = cobranca::gfMontarCodigoBarras(d);
    cobranca::ConteudoBoleto b;
    b.lancamentoID = 5000 + i;
    b.banco = d.banco;
    b.codigoBanco = QStringLiteral("341-7");
    b.cedente = QStringLiteral("Comércio de Alimentos São Jorge Ltda");
    b.documentoCedente = QStringLiteral("CNPJ: 11.222.333/0001-81");
    b.agenciaCodigo = QStringLiteral("0057/12345-7");
    b.localPagamento = QStringLiteral("Até o vencimento, pagável em qualquer banco");
    b.vencimento = d.vencimento.toString(QStringLiteral("dd/MM/yyyy"));
    b.emissao = QStringLiteral("10/03/2025");
    b.processamento = b.emissao;
    b.numeroDocumento = QString::number(b.lancamentoID);
    b.especie = QStringLiteral("DM");
    b.aceite = QStringLiteral("N");
    b.nossoNumero = d.nossoNumero;
    b.textoNossoNumero = c.textoNossoNumero;
    b.carteira = d.carteira;
    // Built from whole cents, with no floating point. The cents are padded to two digits: slip 19
    // has 10703 cents and prints "107,03", not "107,3".
    b.valor = QString::number(d.centavos / 100) + QLatin1Char(',')
              + QString::number(d.centavos % 100).rightJustified(2, QLatin1Char('0'));
    b.sacado = QStringLiteral("José da Conceição");
    b.documentoSacado = QStringLiteral("CPF: 529.982.247-25");
    b.endereco = QStringLiteral("Praça da Sé, 108 - Loja 2 - Sé");
    b.cidade = QStringLiteral("São Paulo / SP");
    b.cep = QStringLiteral("01001-000");
    b.mensagens = {QStringLiteral("Obrigado pela preferência, Goiânia.")};
    b.limite = QStringLiteral("Não receber após 20/01/2026.");
    b.multa = QStringLiteral("Cobrar multa de R$ 20,00.");
    b.juros = QStringLiteral("Cobrar juros de R$ 0,33 ao dia.");
    b.instrucoes = {QStringLiteral("Não aceitar pagamento em cheque.")};
    b.linhaDigitavel = c.linhaDigitavel;
    b.codigoBarras = c.codigoBarras;
    return b;
}

QString gPdfBoletos, gPdfPiso; // the last file of each side, for pdftotext
report::Documento gBoletos;    // the document of the last run

void BM_MilBoletosPdf(benchmark::State& estado)
{
    for (auto _ : estado) {
        QList<cobranca::ConteudoBoleto> boletos;
        boletos.reserve(kBoletos);
        // The slips are composed inside the timed loop because their codes are part of the work
        // being measured.
        for (int i = 0; i < kBoletos; ++i) boletos << boletoDeTeste(i);
        gBoletos = cobranca::gfMontarBoletos(boletos);
        report::salvarPdf(gBoletos, gPdfBoletos);
    }
    estado.counters["paginas"] = gBoletos.quantidadePaginas();
}
BENCHMARK(BM_MilBoletosPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

// The floor: the slips' primitives, drawn alone.
void BM_PisoQPainterBoletos(benchmark::State& estado)
{
    // Happens when a filter on the command line leaves the first benchmark out: there is no
    // document to redraw.
    if (gBoletos.paginas.empty()) {
        estado.SkipWithError("os boletos não foram montados");
        return;
    }
    // Built once outside the loop, so that only the drawing and writing are timed.
    const bench::PisoPdf piso(gBoletos);
    for (auto _ : estado) piso.gravar(gPdfPiso);
    estado.counters["paginas"] = piso.paginas();
}
BENCHMARK(BM_PisoQPainterBoletos)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before QGuiApplication is constructed, which is when the platform plugin is
    // chosen. A value already given by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication aplicacao(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Deletes both PDFs when main ends, so their text is extracted before that.
    QTemporaryDir pasta;
    gPdfBoletos = pasta.filePath(QStringLiteral("boletos.pdf"));
    gPdfPiso = pasta.filePath(QStringLiteral("piso.pdf"));
    bench::Medianas medianas;
    benchmark::RunSpecifiedBenchmarks(&medianas);
    benchmark::Shutdown();
    std::printf("\n");
    // With a filter one side may not have run, and then there is neither a ratio nor a second file
    // to compare.
    if (medianas.repeticoes("BM_MilBoletosPdf") && medianas.repeticoes("BM_PisoQPainterBoletos")) {
        medianas.imprimirRazao("1.000 boletos em PDF / QPainter desenhando as mesmas primitivas", "BM_MilBoletosPdf",
                               "BM_PisoQPainterBoletos", 2.0);
        const QString boletos = bench::textoDoPdf(gPdfBoletos), piso = bench::textoDoPdf(gPdfPiso);
        // Empty text counts as a mismatch, since two failed extractions would otherwise compare as
        // equal.
        if (boletos.isEmpty() || boletos != piso)
            std::printf("ATENÇÃO: o texto dos dois PDFs (pdftotext) não confere\n");
        else
            std::printf("os dois PDFs têm o mesmo texto (pdftotext, %lld caracteres)\n",
                        static_cast<long long>(boletos.size()));
    }
    return 0;
}
