#include "platform/ui/cores.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace ui {

namespace {

// Inputs paint their field with Base; everything else its surface with Window.
bool ehCampo(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

} // namespace

QColor corDeValor(long valorBGR)
{
    return QColor(int(valorBGR & 0xFF), int((valorBGR >> 8) & 0xFF), int((valorBGR >> 16) & 0xFF));
}

long valorDeCor(const QColor& cor)
{
    return long(cor.red()) | (long(cor.green()) << 8) | (long(cor.blue()) << 16);
}

void definirCorTexto(QWidget* w, const QColor& cor)
{
    if (!w)
        return;
    QPalette p = w->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::WindowText, cor);
        p.setColor(g, QPalette::Text, cor);
        p.setColor(g, QPalette::ButtonText, cor);
    }
    w->setPalette(p);
}

void definirCorRotulo(QWidget* rotulo, const QColor& cor)
{
    if (!rotulo)
        return;
    QPalette p = rotulo->palette();
    p.setColor(QPalette::WindowText, cor);
    rotulo->setPalette(p);
}

QColor corTexto(const QWidget* w)
{
    if (!w)
        return {};
    return w->palette().color(QPalette::Active, ehCampo(w) ? QPalette::Text : QPalette::WindowText);
}

void definirCorFundo(QWidget* w, const QColor& cor)
{
    if (!w)
        return;
    QPalette p = w->palette();
    const QPalette::ColorRole papel = ehCampo(w) ? QPalette::Base : QPalette::Window;
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(g, papel, cor);
    w->setPalette(p);
    if (!ehCampo(w))
        w->setAutoFillBackground(true);
}

QColor corFundo(const QWidget* w)
{
    if (!w)
        return {};
    return w->palette().color(QPalette::Active, ehCampo(w) ? QPalette::Base : QPalette::Window);
}

QColor corFundoCampo() { return QApplication::palette().color(QPalette::Active, QPalette::Base); }

} // namespace ui
