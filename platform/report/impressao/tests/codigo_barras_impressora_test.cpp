#include "platform/report/codigo_barras.h"
#include "platform/report/dispositivo.h"
#include "platform/report/impressao/impressora.h"
#include "platform/report/tests/apoio.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;

namespace {

const QString kBoleto = QStringLiteral("23797975500000370003381260007827139500006330");
const QString kChaveNfe = QStringLiteral("35240312345678000190550010000012341000012345");

TEST(CodigoBarras, ImpressosEmPdfSaoLidosPorUmLeitor)
{
    EXIGIR_FERRAMENTA("pdftoppm");
    EXIGIR_FERRAMENTA("zbarimg");
    teste::garantirAplicacao();
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("barras.pdf"));
    {
        DispositivoPdf destino(pdf);
        Impressora imp(&destino);
        // The bank slip's own geometry: narrow 15 twips, 750 high, 150 in from the left.
        imp.codigoBarras(Simbologia::Interleaved2de5, kBoleto, 500 + 150, 14550 + 150, 15, 750);
        imp.codigoBarras(Simbologia::Code128C, kChaveNfe, 650, 2000, 15, 700);
        imp.codigoBarras(Simbologia::Ean13, QStringLiteral("789100031550"), 650, 5000, 20, 1000);
        imp.encerrarDocumento();
    }
    const QStringList lidos = teste::barrasDoPdf(pdf);
    EXPECT_TRUE(lidos.contains(QStringLiteral("I2/5:") + kBoleto)) << lidos.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(lidos.contains(QStringLiteral("CODE-128:") + kChaveNfe)) << lidos.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(lidos.contains(QStringLiteral("EAN-13:7891000315507"))) << lidos.join(QLatin1Char(' ')).toStdString();
}

} // namespace
