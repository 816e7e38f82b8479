/*
 * Checks the cursor-driven printer by letting it print into a Gravador and then reading back the
 * recorded jobs, pages and primitives. Text, lines, boxes and bars gather on the current page
 * until encerrarDocumento closes the job, so the assertions on recorded content come after that
 * call. Positions and paper sizes are in twips, font sizes in points. The tests without the
 * fixture cover the choice of the current printer, driven by a catalogue set for the whole
 * process, and the mapping of Windows font names to installed families.
 */
#include "platform/report/tests/apoio.h"
#include "platform/report/erro.h"
#include "platform/report/impressao/impressora.h"

#include <QFontInfo>
#include <gtest/gtest.h>

using namespace report;

namespace {

// GoogleTest builds a new fixture for each test, so position, font, paper and recorded jobs do not
// carry over from one test to the next.
class ImpressoraTest : public ::testing::Test {
protected:
    // Qt needs an application object before fonts can be measured; this runs once, before the
    // first test of the suite.
    static void SetUpTestSuite() { teste::garantirAplicacao(); }
    Gravador gravador;
    // Holds a pointer to gravador, so gravador must stay declared first: it is then built before
    // the printer and destroyed after it.
    Impressora imp{&gravador};
};

TEST_F(ImpressoraTest, TextoNaPosicaoComAFonteELinhaSeguinte)
{
    imp.definirNomeFonte(QStringLiteral("Courier New"));
    imp.definirTamanhoFonte(10);
    imp.CurrentX = 500;
    imp.CurrentY = 600;
    imp.imprimir(QStringLiteral("TESTE DE IMPRESSÃO"));
    // Printing ends the line: X returns to 0 and Y goes down one line height, which is where the
    // row of dashes must land.
    EXPECT_EQ(imp.CurrentX, 0);
    EXPECT_NEAR(imp.CurrentY, 600 + imp.alturaTexto(), 1e-9);
    imp.imprimir(QString(50, QLatin1Char('-')));
    imp.definirNegrito(true);
    imp.definirTamanhoFonte(12);
    imp.CurrentX = 4200;
    imp.CurrentY = 10000;
    imp.imprimir(QStringLiteral("23790.00000 00000.000000"));
    imp.encerrarDocumento();

    const auto ts = gravador.textos();
    ASSERT_EQ(ts.size(), 3u);
    EXPECT_EQ(ts[0].texto.texto, QStringLiteral("TESTE DE IMPRESSÃO"));
    EXPECT_EQ(ts[0].texto.posicao, QPointF(500, 600));
    EXPECT_EQ(ts[0].texto.fonte.nome, QStringLiteral("Courier New"));
    EXPECT_EQ(ts[0].texto.fonte.tamanho, 10);
    EXPECT_FALSE(ts[0].texto.fonte.negrito);
    EXPECT_EQ(ts[1].texto.posicao.x(), 0);
    EXPECT_NEAR(ts[1].texto.posicao.y(), 600 + alturaLinha(ts[0].texto.fonte), 1e-9);
    EXPECT_EQ(ts[2].texto.posicao, QPointF(4200, 10000));
    EXPECT_TRUE(ts[2].texto.fonte.negrito);
    EXPECT_EQ(ts[2].texto.fonte.tamanho, 12);
    EXPECT_EQ(gravador.trabalhosEncerrados(), 1);
    // Positions count from the printable area, not the paper's corner.
    ASSERT_EQ(gravador.ultimoTrabalho().paginas.size(), 1u);
    EXPECT_TRUE(gravador.ultimoTrabalho().paginas[0].origemAreaImprimivel);
    // The line height is ascent plus descent: 1.117 of the size for Arial and its twin.
    imp.definirNomeFonte(QStringLiteral("Arial"));
    // 10 points are 200 twips, and 200 x 1.117 gives the 223.4 expected below.
    imp.definirTamanhoFonte(10);
    imp.definirNegrito(false);
    EXPECT_NEAR(imp.alturaTexto(), 223.4, 1.0);
}

TEST_F(ImpressoraTest, PaginasSaoFeitasSoQuandoAlgoSeImprime)
{
    // paginas is the page count of the last job alone, which is why two slips sent as separate
    // jobs expect 1 page and 2 jobs.
    const struct {
        const char* caso;
        std::function<void(Impressora&)> roteiro;
        int paginas;
        int trabalhos;
    } casos[] = {
        {"nothing printed sends nothing", [](Impressora& i) { i.encerrarDocumento(); }, 0, 0},
        {"new page right before the end adds no page",
         [](Impressora& i) { i.imprimir(QStringLiteral("a")); i.novaPagina(); i.encerrarDocumento(); }, 1, 1},
        {"one invoice per page",
         [](Impressora& i) {
             for (int n = 0; n < 3; ++n) {
                 i.imprimir(QStringLiteral("nota"));
                 i.novaPagina();
             }
             i.encerrarDocumento();
         },
         3, 1},
        {"two new pages in a row leave a blank page",
         [](Impressora& i) { i.imprimir(QStringLiteral("a")); i.novaPagina(); i.novaPagina(); i.imprimir(QStringLiteral("b")); i.encerrarDocumento(); }, 3, 1},
        {"one job per slip",
         [](Impressora& i) { i.imprimir(QStringLiteral("1")); i.encerrarDocumento(); i.imprimir(QStringLiteral("2")); i.encerrarDocumento(); }, 1, 2},
    };
    for (const auto& c : casos) {
        // The recorder is emptied but the printer is shared by the cases, so each script has to
        // close its own document or its pages would run into the next case.
        gravador.limpar();
        c.roteiro(imp);
        EXPECT_EQ(gravador.trabalhosEncerrados(), c.trabalhos) << c.caso;
        if (c.trabalhos > 0) {
            EXPECT_EQ(int(gravador.ultimoTrabalho().paginas.size()), c.paginas) << c.caso;
        }
    }
    // A new page puts the position back at the top left.
    imp.CurrentX = 300;
    imp.CurrentY = 900;
    // The position resets at once, but the page number waits for the next print: still 1 after
    // this call, 2 once "x" is printed.
    imp.novaPagina();
    EXPECT_EQ(imp.CurrentX, 0);
    EXPECT_EQ(imp.CurrentY, 0);
    EXPECT_EQ(imp.pagina(), 1);
    imp.imprimir(QStringLiteral("x"));
    EXPECT_EQ(imp.pagina(), 2);
    imp.encerrarDocumento();
}

TEST_F(ImpressoraTest, PapelPersonalizadoEmTwipsEDesenhos)
{
    // Height comes first here, then width, the reverse of Papel{11906, 8000} below.
    imp.definirPapelPersonalizado(8000, 11906);
    EXPECT_EQ(imp.codigoPapel(), kPapelPersonalizado);
    EXPECT_EQ(imp.largura(), 11906);
    EXPECT_EQ(imp.altura(), 8000);
    imp.linha(500, 6850, 10500, 6850);
    imp.retangulo(500, 14700, 515, 15450, Qt::black, true);
    // Interleaved 2 of 5 encodes digits in pairs: these ten are accepted, while the three of "123"
    // further down are refused.
    imp.codigoBarras(Simbologia::Interleaved2de5, QStringLiteral("1234567890"), 650, 14700, 15, 750);
    imp.novaPagina();
    // Set after novaPagina, so the page already drawn keeps its custom paper and only the second
    // one is A4.
    imp.definirPapelA4();
    imp.imprimir(QStringLiteral("A4"));
    imp.encerrarDocumento();

    const Documento& d = gravador.ultimoTrabalho();
    ASSERT_EQ(d.paginas.size(), 2u);
    EXPECT_EQ(d.paginas[0].papel, (Papel{11906, 8000}));
    EXPECT_EQ(d.paginas[1].papel, kPapelA4);
    const auto& itens = d.paginas[0].blocos.at(0).itens;
    ASSERT_EQ(itens.size(), 3u);
    EXPECT_EQ(std::get<Traco>(itens[0]).linha, QLineF(500, 6850, 10500, 6850));
    EXPECT_TRUE(std::get<Caixa>(itens[1]).preenchida);
    const Barras& b = std::get<Barras>(itens[2]);
    EXPECT_EQ(b.origem, QPointF(650, 14700));
    EXPECT_EQ(b.larguraModulo, 15);
    EXPECT_EQ(b.codigo.dados, QStringLiteral("1234567890"));
    // Invalid data is refused before anything is drawn.
    EXPECT_THROW(imp.codigoBarras(Simbologia::Interleaved2de5, QStringLiteral("123"), 0, 0, 15, 750), ErroRelatorio);
    imp.encerrarDocumento();
}

TEST(ImpressorasInstaladas, EscolhaDaImpressoraAtual)
{
    // A fixed list keeps the test independent of the machine's printers. The flag marks the
    // default, so Matricial is current until another is chosen.
    definirCatalogoImpressoras([] {
        return QList<InfoImpressora>{{QStringLiteral("Laser"), QStringLiteral("HP LaserJet"), false},
                                     {QStringLiteral("Matricial"), QStringLiteral("Epson LX"), true},
                                     {QStringLiteral("PDF"), QStringLiteral("cups-pdf"), false}};
    });
    EXPECT_EQ(impressorasInstaladas().size(), 3);
    EXPECT_EQ(nomeImpressoraAtual(), QStringLiteral("Matricial"));
    // The match ignores case, and the name reported afterwards is the catalogue's spelling, not
    // the caller's.
    EXPECT_TRUE(definirImpressoraAtual(QStringLiteral("laser")));
    EXPECT_EQ(nomeImpressoraAtual(), QStringLiteral("Laser"));
    // An unknown name is refused and leaves the earlier choice in place.
    EXPECT_FALSE(definirImpressoraAtual(QStringLiteral("Outra")));
    EXPECT_EQ(nomeImpressoraAtual(), QStringLiteral("Laser"));

    // With no printers listed, the Laser chosen above is no longer reported. A printer object can
    // still be built; the error comes when it prints.
    definirCatalogoImpressoras([] { return QList<InfoImpressora>(); });
    EXPECT_TRUE(nomeImpressoraAtual().isEmpty());
    Impressora semImpressora;
    EXPECT_THROW(semImpressora.imprimir(QStringLiteral("x")), ErroRelatorio);
    // The catalogue outlives the test, so the test's own list is taken out again here.
    definirCatalogoImpressoras({});
}

// The Liberation families share the advance widths of their Windows counterparts, so text keeps
// its width when one replaces the other. The test needs the Liberation and DejaVu fonts installed.
TEST(Fontes, NomesDoWindowsUsamAsGemeasMetricas)
{
    teste::garantirAplicacao();
    EXPECT_EQ(familiaInstalada(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(familiaInstalada(QStringLiteral("Times New Roman")), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(familiaInstalada(QStringLiteral("Courier New")), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(familiaInstalada(QStringLiteral("DejaVu Sans")), QStringLiteral("DejaVu Sans"));
    // QFontInfo tells which family Qt really matched, where QFont would only repeat the one
    // requested.
    EXPECT_EQ(QFontInfo(fonteQt({QStringLiteral("Arial"), 10})).family(), QStringLiteral("Liberation Sans"));
    EXPECT_TRUE(fontesDaImpressora().contains(QStringLiteral("Liberation Sans")));
}

} // namespace
