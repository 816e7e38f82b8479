#include "platform/ui/medidas.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace ui {

namespace {

double dpi(const QWidget* w, bool horizontal)
{
    if (w) return horizontal ? w->logicalDpiX() : w->logicalDpiY();
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        return horizontal ? tela->logicalDotsPerInchX() : tela->logicalDotsPerInchY();
    return 96.0;
}

int arredondar(double v) { return int(std::lround(v)); }

} // namespace

int twipsParaPixelsX(int twips, const QWidget* w) { return arredondar(twips * dpi(w, true) / kTwipsPorPolegada); }

int twipsParaPixelsY(int twips, const QWidget* w) { return arredondar(twips * dpi(w, false) / kTwipsPorPolegada); }

int pixelsParaTwipsX(int pixels, const QWidget* w) { return arredondar(pixels * kTwipsPorPolegada / dpi(w, true)); }

} // namespace ui
