#include "apoio.h"
#include "platform/report/erro.h"
#include "platform/report/impressora.h"
#include "platform/report/relatorio.h"
#include "platform/report/saidas.h"
#include "platform/ui/teste/roteiro.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;

namespace {

class SaidasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { teste::garantirAplicacao(); }

    void SetUp() override
    {
        r.titulo = QStringLiteral("Relatório de Ocorrências");
        r.orientacao = Orientacao::Paisagem;
        r.cabecalhoPagina().altura = 600;
        r.cabecalhoPagina().rotulo(QStringLiteral("lblTitulo"), {0, 0, 8000, 300}, QStringLiteral("Relatório de Ocorrências"));
        r.cabecalhoPagina().especial(QStringLiteral("lblPagina"), {10000, 0, 3000, 250}, Especial::PaginaDeTotal,
                                     QStringLiteral("Página %p de %P"));
        r.cabecalhoPagina().linha(QStringLiteral("linTopo"), {0, 550}, {13900, 550});
        r.detalhe().altura = 250;
        r.detalhe().campo(QStringLiteral("txtNome"), {0, 0, 4000, 250}, QStringLiteral("Nome"));
        r.detalhe().campo(QStringLiteral("txtData"), {4500, 0, 1500, 250}, QStringLiteral("Data"), QStringLiteral("dd/MM/yyyy"));
        r.detalhe()
            .campo(QStringLiteral("txtValor"), {7000, 0, 2000, 250}, QStringLiteral("Valor"), QStringLiteral("###,###,##0.00"))
            .alinhado(Alinhamento::Direita);
        dados = Dados({QStringLiteral("Nome"), QStringLiteral("Data"), QStringLiteral("Valor")});
        dados.acrescentar({QStringLiteral("João & <Filhos>"), QStringLiteral("2024-03-05"), 1234.5});
        dados.acrescentar({QStringLiteral("Maria Antônia"), QStringLiteral("2024-03-06"), 10.0});
    }

    Relatorio r;
    Dados dados;
    QTemporaryDir pasta;
};

TEST_F(SaidasTest, HtmlUtf8ComTodasAsPaginasSobrescrevendoOArquivo)
{
    const QString caminho = pasta.filePath(QStringLiteral("Daily_Report.htm"));
    {
        QFile velho(caminho);
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write(QByteArray(100000, 'x'));
    }
    for (int i = 0; i < 60; ++i)
        dados.acrescentar({QStringLiteral("Cliente %1").arg(i), QStringLiteral("2024-04-01"), double(i)});
    const Documento d = r.gerar(dados);
    ASSERT_EQ(d.quantidadePaginas(), 2);
    salvarHtml(d, caminho);

    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_FALSE(bytes.contains("xxxxxxxxxx"));
    const QString h = QString::fromUtf8(bytes);
    EXPECT_TRUE(h.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    EXPECT_TRUE(h.contains(QStringLiteral("Relatório de Ocorrências")));
    EXPECT_TRUE(h.contains(QStringLiteral("João &amp; &lt;Filhos&gt;")));
    EXPECT_TRUE(h.contains(QStringLiteral("05/03/2024")));
    EXPECT_TRUE(h.contains(QStringLiteral("1.234,50")));
    EXPECT_TRUE(h.contains(QStringLiteral("Página 1 de 2")));
    EXPECT_TRUE(h.contains(QStringLiteral("Página 2 de 2")));
    EXPECT_TRUE(h.contains(QStringLiteral("Cliente 59")));
    EXPECT_LT(h.indexOf(QStringLiteral("Maria Antônia")), h.indexOf(QStringLiteral("Cliente 0<")));
    EXPECT_EQ(h.count(QStringLiteral("class=\"pagina\"")), 2);
}

TEST_F(SaidasTest, VisualizacaoPassaPeloSeamComAsPaginasDoRelatorio)
{
    EXIGIR_FERRAMENTA("pdftotext");
    EXIGIR_FERRAMENTA("pdfinfo");
    const QString pdf = pasta.filePath(QStringLiteral("previa.pdf"));
    const Documento d = r.gerar(dados);
    {
        ui::teste::Roteiro roteiro;
        roteiro.esperarVisualizacao(false, pdf).comTitulo(QStringLiteral("Relatório de Ocorrências"));
        EXPECT_FALSE(visualizar(d));
    }
    const QString texto = teste::textoDoPdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Maria Antônia")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 1 de 1")));
    // The pages keep their landscape paper: A4 turned, 842 x 595 points.
    EXPECT_EQ(teste::tamanhosDasPaginasDoPdf(pdf), QList<QSize>{QSize(842, 595)});
}

TEST_F(SaidasTest, PdfComOPapelDoRelatorioEFalhaDeGravacaoAvisada)
{
    EXIGIR_FERRAMENTA("pdfinfo");
    const QString pdf = pasta.filePath(QStringLiteral("relatorio.pdf"));
    salvarPdf(r.gerar(dados), pdf);
    EXPECT_EQ(teste::paginasDoPdf(pdf), 1);
    EXPECT_THROW(salvarPdf(r.gerar(dados), pasta.filePath(QStringLiteral("nao/existe/x.pdf"))), ErroRelatorio);
}

TEST_F(SaidasTest, ImprimirSemImpressoraOuCanceladoNaoImprime)
{
    definirCatalogoImpressoras([] { return QList<InfoImpressora>(); });
    const Documento d = r.gerar(dados);
    EXPECT_THROW(imprimir(d), ErroRelatorio);
    {
        ui::teste::Roteiro roteiro;
        roteiro.esperarImpressora(false);
        EXPECT_FALSE(imprimir(d, true));
    }
    definirCatalogoImpressoras({});
}

} // namespace
