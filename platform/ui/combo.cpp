#include "platform/ui/combo.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"
#include "platform/ui/tratadores.h"

namespace ui {

namespace {

int gUltimaTecla = 0;
std::function<void(int)>& espelho()
{
    static std::function<void(int)> f;
    return f;
}

} // namespace

Combo::Combo(QWidget* pai, bool editavel) : QComboBox(pai)
{
    setEditable(editavel);
    if (editavel) {
        // What the user types stays as typed: no completion, no new items.
        setInsertPolicy(QComboBox::NoInsert);
        setCompleter(nullptr);
        // Leaving the text (or opening the list) must not pick the item whose
        // text it matches, and Enter must not either.
        disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
        disconnect(lineEdit(), &QLineEdit::returnPressed, this, nullptr);
        connect(lineEdit(), &QLineEdit::textEdited, this, &Combo::aoEditar);
    }
    setMaxVisibleItems(12);
    connect(this, &QComboBox::currentIndexChanged, this, &Combo::aoMudarIndice);
    connect(this, &QComboBox::activated, this, &Combo::aoAtivar);
}

int Combo::adicionarItem(const QString& texto, long dado)
{
    const bool editavel = isEditable();
    const QString digitado = editavel ? lineEdit()->text() : QString();
    const int antes = currentIndex();
    silenciar_ = true;
    addItem(texto, QVariant::fromValue<qlonglong>(dado));
    // Adding to an empty list must not choose the new item.
    if (antes == -1 && currentIndex() != -1) {
        setCurrentIndex(-1);
        if (editavel) lineEdit()->setText(digitado);
    }
    silenciar_ = false;
    return count() - 1;
}

long Combo::dadoItem(int indice) const
{
    if (indice < 0 || indice >= count()) return 0;
    return long(itemData(indice).toLongLong());
}

void Combo::limpar()
{
    silenciar_ = true;
    if (isEditable()) {
        const QString digitado = lineEdit()->text();
        const int cursor = lineEdit()->cursorPosition();
        clear();
        lineEdit()->setText(digitado);
        lineEdit()->setCursorPosition(cursor);
    } else {
        clear();
    }
    silenciar_ = false;
}

void Combo::definirIndice(int i)
{
    if (i < -1 || i >= count()) return;
    setCurrentIndex(i);
}

long Combo::dadoSelecionado() const { return dadoItem(currentIndex()); }

void Combo::definirTexto(const QString& t)
{
    if (isEditable()) {
        setEditText(t);
        return;
    }
    const int i = findText(t, Qt::MatchExactly);
    if (i >= 0) setCurrentIndex(i);
}

QString Combo::tag() const { return ui::tag(this); }
void Combo::definirTag(const QString& valor) { ui::definirTag(this, valor); }
void Combo::definirTag(long valor) { ui::definirTag(this, valor); }

int Combo::ultimaTecla() { return gUltimaTecla; }

void Combo::definirUltimaTecla(int codigo)
{
    gUltimaTecla = codigo;
    if (espelho()) espelho()(codigo);
}

bool Combo::navegandoComSetas() { return gUltimaTecla == tecla::Cima || gUltimaTecla == tecla::Baixo; }

void Combo::definirEspelhoUltimaTecla(std::function<void(int)> f) { espelho() = std::move(f); }

void Combo::showPopup()
{
    definirUltimaTecla(0);
    executarTratador([this] { emit abrindoLista(); });
    mudouDesdeAtivacao_ = false;
    QComboBox::showPopup();
}

void Combo::keyPressEvent(QKeyEvent* e)
{
    definirUltimaTecla(codigoTecla(*e));
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter never picks an item by its text; some combos take it as a click.
        e->accept();
        if (enterClica_) executarTratador([this] { emit clique(); });
        return;
    }
    QComboBox::keyPressEvent(e);
}

void Combo::aoMudarIndice(int)
{
    if (silenciar_) return;
    mudouDesdeAtivacao_ = true;
    executarTratador([this] { emit clique(); });
}

void Combo::aoAtivar(int)
{
    // The user chose the item that was already chosen: still a click.
    if (!mudouDesdeAtivacao_ && !silenciar_) executarTratador([this] { emit clique(); });
    mudouDesdeAtivacao_ = false;
}

void Combo::aoEditar(const QString& t)
{
    if (currentIndex() == -1) return;
    // A typed text is not a choice from the list.
    const int cursor = lineEdit()->cursorPosition();
    silenciar_ = true;
    setCurrentIndex(-1);
    lineEdit()->setText(t);
    lineEdit()->setCursorPosition(cursor);
    silenciar_ = false;
}

} // namespace ui
