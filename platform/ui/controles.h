#pragma once
// The builders of every screen's controls: each control is made with its object
// name, which the screen's own code and the tests find it by. Arguments go as in Qt
// (the text, then the parent), after the name.
#include <QString>
#include <QStringList>

class QCheckBox;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
class QWidget;

namespace ui {

class Combo;
class GrupoOpcoes;

template <class W>
W* criar(const char* nome, QWidget* pai)
{
    auto* w = new W(pai);
    w->setObjectName(QLatin1String(nome));
    return w;
}

QLabel* rotulo(const char* nome, const QString& texto, QWidget* pai);
// Enter presses it only when it has the focus.
QPushButton* botao(const char* nome, const QString& texto, QWidget* pai);
// tamanho: the longest text; 0 leaves the box's own limit.
QLineEdit* caixa(const char* nome, QWidget* pai, int tamanho = 0);
QLineEdit* caixaSenha(const char* nome, QWidget* pai);
QCheckBox* marca(const char* nome, const QString& texto, QWidget* pai);
// A fixed list (the user picks, does not type).
Combo* lista(const char* nome, QWidget* pai);
// A titled frame whose controls stack from top to bottom.
QGroupBox* moldura(const char* nome, const QString& titulo, QWidget* pai);
// Option buttons <nome>_1, <nome>_2, ... with the indices 1, 2, ..., stacked in the parent.
void opcoes(GrupoOpcoes* grupo, const char* nome, const QStringList& textos, QWidget* pai);
// The folder tree `Dir1` of the folder-choosing windows, over a model of drives and folders.
QTreeView* arvorePastas(QWidget* pai, QFileSystemModel*& modelo);

// Puts the control at the end of its parent's layout and gives it back.
QWidget* empilharWidget(QWidget* w);
template <class W>
W* empilhar(W* w)
{
    empilharWidget(w);
    return w;
}

// The focus to a control that can take it (shown and enabled); others are left alone.
void focarSePuder(QWidget* w);

} // namespace ui
