#pragma once
// Helpers of the report tests: the offscreen Gui application and the outside
// tools that read back what was produced (pdftotext, pdftoppm, zbarimg).
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

namespace report::teste {

void garantirAplicacao();
bool temFerramenta(const QString& nome);
// pdftotext -layout of the whole file.
QString textoDoPdf(const QString& caminho);
int paginasDoPdf(const QString& caminho);
// The size in points of every page, in order (pdfinfo), rounded to whole points.
QList<QSize> tamanhosDasPaginasDoPdf(const QString& caminho);
// One page (1 = the first) rasterised by pdftoppm at the resolution given; null when it failed.
QImage paginaDoPdf(const QString& caminho, int pagina, int dpi);
// Every symbol zbarimg finds on the pages rasterised at 300 dpi, as "TYPE:data".
QStringList barrasDoPdf(const QString& caminho);

} // namespace report::teste

#define EXIGIR_FERRAMENTA(nome)                                  \
    do {                                                         \
        if (!report::teste::temFerramenta(QStringLiteral(nome))) \
            GTEST_SKIP() << nome << " is not installed";         \
    } while (0)
