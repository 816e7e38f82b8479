// A picture painted in vectors (a chart) lands on the page where and as large as its box says,
// whatever the device's resolution, and its texts stay texts in the PDF.
#include "apoio.h"
#include "platform/report/documento.h"
#include "platform/report/saidas.h"

#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace report;

TEST(FiguraVetorial, OcupaACaixaDaPaginaEGuardaOsTextos)
{
    report::teste::garantirAplicacao();
    EXIGIR_FERRAMENTA("pdftoppm");
    EXIGIR_FERRAMENTA("pdftotext");
    // 400 x 100 units, grey, with a text of 20 units.
    QPicture desenho;
    {
        QPainter p(&desenho);
        p.fillRect(QRect(0, 0, 400, 100), QColor(128, 128, 128));
        QFont fonte(QStringLiteral("Liberation Sans"));
        fonte.setPixelSize(20);
        p.setFont(fonte);
        p.setPen(Qt::black);
        p.drawText(QPointF(20, 50), QStringLiteral("Saldo em Goiânia"));
    }
    desenho.setBoundingRect(QRect(0, 0, 400, 100));
    Figura figura;
    figura.destino = QRectF(1440, 2880, 400 * 15, 100 * 15); // 1 inch in, 2 down, at 96 units per inch
    figura.desenho = desenho;
    Pagina pagina;
    pagina.blocos.push_back({QStringLiteral("Grafico"), figura.destino, {figura}});
    Documento documento;
    documento.paginas.push_back(pagina);

    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("figura.pdf"));
    salvarPdf(documento, caminho);
    EXPECT_TRUE(report::teste::textoDoPdf(caminho).contains(QStringLiteral("Saldo em Goiânia")));

    const QImage imagem = report::teste::paginaDoPdf(caminho, 1, 72);
    ASSERT_FALSE(imagem.isNull());
    QRect cinza;
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            if (qGray(imagem.pixel(x, y)) < 200) cinza |= QRect(x, y, 1, 1);
    // 72 points per inch: from (72, 144), 300 x 75 points.
    EXPECT_NEAR(cinza.left(), 72, 2);
    EXPECT_NEAR(cinza.top(), 144, 2);
    EXPECT_NEAR(cinza.width(), 300, 2);
    EXPECT_NEAR(cinza.height(), 75, 2);
}

} // namespace
