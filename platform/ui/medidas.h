#pragma once
// Sizes given in twips (1/1440 inch) turned into pixels with the screen's
// logical resolution, and back.
class QWidget;

namespace ui {

constexpr int kTwipsPorPolegada = 1440;

// w chooses the screen; without one the primary screen is used.
int twipsParaPixelsX(int twips, const QWidget* w = nullptr);
int twipsParaPixelsY(int twips, const QWidget* w = nullptr);
int pixelsParaTwipsX(int pixels, const QWidget* w = nullptr);

} // namespace ui
