#include "platform/ui/controles.h"

#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grupos.h"
#include "platform/ui/tag.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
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
    if (tamanho > 0) t->setMaxLength(tamanho);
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

QGroupBox* molduraGrade(const char* nome, const QString& titulo, QWidget* pai, QGridLayout*& grade)
{
    auto* f = criar<QGroupBox>(nome, pai);
    f->setTitle(titulo);
    grade = new QGridLayout(f);
    return f;
}

QLabel* painel(const char* nome, QWidget* pai, Qt::Alignment alinhamento, int larguraMinima)
{
    auto* p = rotulo(nome, QString(), pai);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Sunken);
    if (alinhamento) p->setAlignment(alinhamento);
    if (larguraMinima > 0) p->setMinimumWidth(larguraMinima);
    return p;
}

QHBoxLayout* linhaBotoes(std::initializer_list<QPushButton*> botoes)
{
    auto* linha = new QHBoxLayout;
    linha->addStretch();
    for (QPushButton* b : botoes) linha->addWidget(b);
    return linha;
}

QHBoxLayout* linhaCampo(std::initializer_list<QWidget*> controles)
{
    auto* linha = new QHBoxLayout;
    for (QWidget* w : controles) linha->addWidget(w, qobject_cast<QPushButton*>(w) ? 0 : 1);
    return linha;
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
    for (int c = 1; c < modelo->columnCount(); ++c) arvore->hideColumn(c);
    return arvore;
}

QWidget* empilharWidget(QWidget* w)
{
    if (w && w->parentWidget() && w->parentWidget()->layout()) w->parentWidget()->layout()->addWidget(w);
    return w;
}

void focarSePuder(QWidget* w)
{
    if (!w || !w->isVisible() || !w->isEnabled()) return;
    // After a message box the control's window may not be the active one again:
    // the focus would be set where no key arrives. A modal window still open keeps the keys.
    QWidget* janela = w->window();
    QWidget* modal = QApplication::activeModalWidget();
    if (!janela->isActiveWindow() && (!modal || modal == janela)) janela->activateWindow();
    w->setFocus();
}

void mostrarCampo(QLineEdit* c, const QString& v) { c->setText(v); }
void lerCampo(const QLineEdit* c, QString& v) { v = c->text().trimmed(); }
void mostrarCampo(CaixaMascara* c, const QString& v) { c->definirTexto(v); }
void lerCampo(const CaixaMascara* c, QString& v) { v = c->textoSemMascara(); }
void mostrarCampo(QLabel* c, const QString& v) { c->setText(v); }
void lerCampo(const QLabel* c, QString& v) { v = c->text(); }
void mostrarCampo(Combo* c, const QString& v) { c->definirTexto(v); }
void lerCampo(const Combo* c, QString& v) { v = c->texto(); }
void mostrarCampo(QCheckBox* c, bool v) { c->setChecked(v); }
void lerCampo(const QCheckBox* c, bool& v) { v = c->isChecked(); }
void mostrarCampo(QPlainTextEdit* c, const QString& v) { c->setPlainText(v); }
void lerCampo(const QPlainTextEdit* c, QString& v) { v = c->toPlainText(); }

void definirTagCampo(Combo* c, long v) { c->definirTag(v); }
long tagCampo(const Combo* c) { return c->tag().toLong(); }
void definirTagCampo(QObject* c, long v) { definirTag(c, v); }
long tagCampo(const QObject* c) { return tag(c).toLong(); }

void habilitarVinculado(QWidget* w, bool habilitado)
{
    if (w) w->setEnabled(habilitado);
}

} // namespace ui
