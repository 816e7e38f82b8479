/*
 * Checks the HTML and PDF outputs by generating the sample report, saving it and examining the
 * result. The HTML test reads the file back and looks for escaped, formatted and paginated text.
 * The PDF test counts pages and then provokes a write failure.
 */
#include "apoio.h"
#include "platform/report/erro.h"
#include "platform/report/saidas.h"
#include "saidas_amostra.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace report;
using report::teste::SaidasTest;

namespace {

TEST_F(SaidasTest, HtmlUtf8ComTodasAsPaginasSobrescrevendoOArquivo)
{
    const QString caminho = pasta.filePath(QStringLiteral("Daily_Report.htm"));
    {
        QFile velho(caminho);
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        // Makes the old file long, so that old bytes would remain after the new HTML if saving did
        // not truncate it.
        velho.write(QByteArray(100000, 'x'));
    }
    // With the two sample rows this makes 62 rows of 250 twips, or 15500 twips, which spreads over
    // two pages.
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
    // Appended rows must come after the sample rows, in the order of dados.
    EXPECT_LT(h.indexOf(QStringLiteral("Maria Antônia")), h.indexOf(QStringLiteral("Cliente 0<")));
    EXPECT_EQ(h.count(QStringLiteral("class=\"pagina\"")), 2);
}

TEST_F(SaidasTest, PdfComOPapelDoRelatorioEFalhaDeGravacaoAvisada)
{
    EXIGIR_FERRAMENTA("pdfinfo");
    const QString pdf = pasta.filePath(QStringLiteral("relatorio.pdf"));
    salvarPdf(r.gerar(dados), pdf);
    EXPECT_EQ(teste::paginasDoPdf(pdf), 1);
    // The folder nao/existe was never created inside pasta, so the file cannot be opened.
    EXPECT_THROW(salvarPdf(r.gerar(dados), pasta.filePath(QStringLiteral("nao/existe/x.pdf"))), ErroRelatorio);
}

} // namespace
