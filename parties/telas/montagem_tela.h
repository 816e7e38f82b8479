#pragma once
// Building blocks of the party screens: a control made with its object name,
// which the tests and the screen's own code find it by.
#include <QLabel>
#include <QString>
#include <QWidget>

namespace pessoas {

template <class W>
W* criar(QWidget* pai, const char* nome)
{
    auto* w = new W(pai);
    w->setObjectName(QLatin1String(nome));
    return w;
}

inline QLabel* rotulo(QWidget* pai, const char* nome, const char* texto)
{
    auto* l = criar<QLabel>(pai, nome);
    l->setText(QString::fromUtf8(texto));
    return l;
}

} // namespace pessoas
