#include "apoio.h"
#include "platform/report/imagem.h"
#include "platform/report/relatorio.h"
#include "platform/report/saidas.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace report;

namespace {

QByteArray jpegDe(const QImage& imagem)
{
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    imagem.save(&b, "JPEG", 95);
    return bytes;
}

TEST(Imagem, JpegLidoPelaLibjpegEDemaisFormatosPeloQt)
{
    teste::garantirAplicacao();
    QImage origem(300, 120, QImage::Format_RGB32);
    origem.fill(QColor(200, 30, 30));
    const QByteArray jpeg = jpegDe(origem);
    ASSERT_FALSE(jpeg.isEmpty());

    const QImage lida = lerJpeg(jpeg);
    ASSERT_FALSE(lida.isNull());
    EXPECT_EQ(lida.size(), QSize(300, 120));
    const QColor c = lida.pixelColor(150, 60);
    EXPECT_NEAR(c.red(), 200, 6);
    EXPECT_NEAR(c.green(), 30, 6);

    // A cut-off file gives no picture or the whole picture (libjpeg greys what is missing), never a crash.
    const QImage cortada = lerJpeg(jpeg.left(jpeg.size() / 3));
    EXPECT_TRUE(cortada.isNull() || cortada.size() == QSize(300, 120));
    // A file that is no picture and a missing file give no picture.
    EXPECT_TRUE(lerJpeg(QByteArray("\xFF\xD8garbage", 9)).isNull());
    EXPECT_TRUE(lerJpeg(QByteArray("BM")).isNull());
    EXPECT_TRUE(carregarImagem(QStringLiteral("/nao/existe.jpg")).isNull());

    QTemporaryDir pasta;
    const QString png = pasta.filePath(QStringLiteral("logo.bmp"));
    ASSERT_TRUE(origem.save(png, "BMP"));
    EXPECT_EQ(carregarImagem(png).size(), QSize(300, 120));
    // A FIFO or a device in the picture's place gives no picture, without waiting on it.
    const QString fifo = pasta.filePath(QStringLiteral("desenho.jpg"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_TRUE(carregarImagem(fifo).isNull());
    EXPECT_TRUE(carregarImagem(QStringLiteral("/dev/zero")).isNull());
}

TEST(Imagem, FiguraProporcionalDentroDaCaixa)
{
    teste::garantirAplicacao();
    QImage logo(400, 100, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    Relatorio r;
    r.cabecalhoRelatorio().altura = 2000;
    r.cabecalhoRelatorio().imagem(QStringLiteral("imgLogotipo"), {0, 0, 2000, 2000}, logo);
    const Documento d = r.gerar(Dados());
    const Figura& f = std::get<Figura>(d.paginas.at(0).blocos.at(0).itens.at(0));
    EXPECT_DOUBLE_EQ(f.destino.width(), 2000);
    EXPECT_DOUBLE_EQ(f.destino.height(), 500);
    EXPECT_EQ(f.destino.topLeft(), QPointF(1440, 1440));
}

} // namespace
