#include "platform/ui/controles.h"

#include "platform/ui/combo.h"
#include "platform/ui/grupos.h"

#include <QCheckBox>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace ui {

QLabel* rotulo(const char* nome, const QString& texto, QWidget* pai)
{
    auto* l = criar<QLabel>(nome, pai);
    l->setText(texto);
    return l;
}

QPushButton* botao(const char* nome, const QString& texto, QWidget* pai)
{
    auto* b = criar<QPushButton>(nome, pai);
    b->setText(texto);
    b->setAutoDefault(false);
    return b;
}

QLineEdit* caixa(const char* nome, QWidget* pai, int tamanho)
{
    auto* t = criar<QLineEdit>(nome, pai);
    if (tamanho > 0)
        t->setMaxLength(tamanho);
    return t;
}

QLineEdit* caixaSenha(const char* nome, QWidget* pai)
{
    auto* t = caixa(nome, pai);
    t->setEchoMode(QLineEdit::Password);
    return t;
}

QCheckBox* marca(const char* nome, const QString& texto, QWidget* pai)
{
    auto* c = criar<QCheckBox>(nome, pai);
    c->setText(texto);
    return c;
}

Combo* lista(const char* nome, QWidget* pai)
{
    auto* c = new Combo(pai, false);
    c->setObjectName(QLatin1String(nome));
    return c;
}

QGroupBox* moldura(const char* nome, const QString& titulo, QWidget* pai)
{
    auto* f = criar<QGroupBox>(nome, pai);
    f->setTitle(titulo);
    new QVBoxLayout(f);
    return f;
}

void opcoes(GrupoOpcoes* grupo, const char* nome, const QStringList& textos, QWidget* pai)
{
    for (int i = 0; i < textos.size(); ++i) {
        auto* o = new QRadioButton(textos[i], pai);
        o->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(nome)).arg(i + 1));
        grupo->adicionar(i + 1, o);
        empilharWidget(o);
    }
}

QTreeView* arvorePastas(QWidget* pai, QFileSystemModel*& modelo)
{
    modelo = new QFileSystemModel(pai);
    modelo->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    modelo->setRootPath(QString());
    auto* arvore = criar<QTreeView>("Dir1", pai);
    arvore->setModel(modelo);
    for (int c = 1; c < modelo->columnCount(); ++c)
        arvore->hideColumn(c);
    return arvore;
}

QWidget* empilharWidget(QWidget* w)
{
    if (w && w->parentWidget() && w->parentWidget()->layout())
        w->parentWidget()->layout()->addWidget(w);
    return w;
}

void focarSePuder(QWidget* w)
{
    if (w && w->isVisible() && w->isEnabled())
        w->setFocus();
}

} // namespace ui
