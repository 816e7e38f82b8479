#pragma once
// Colours as the system's forms give them (a whole number 0x00BBGGRR, so 500
// is red 244, green 1, blue 0) and the text and background colour of a control.
#include <QColor>

class QWidget;

namespace ui {

QColor corDeValor(long valorBGR);
long valorDeCor(const QColor& cor);

// Text colour of labels, frames, check boxes and inputs.
void definirCorTexto(QWidget* w, const QColor& cor);
// The caption colour of a field's label or frame in every state, as the field checks
// mark it (red on a failure, black on a pass).
void definirCorRotulo(QWidget* rotulo, const QColor& cor);
QColor corTexto(const QWidget* w);

// Background: the field area of inputs, the surface of labels and frames.
void definirCorFundo(QWidget* w, const QColor& cor);
QColor corFundo(const QWidget* w);

// The background of an enabled input (the system's window-background colour).
QColor corFundoCampo();

} // namespace ui
