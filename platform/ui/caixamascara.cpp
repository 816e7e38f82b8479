#include "platform/ui/caixamascara.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>

namespace ui {

namespace {

std::function<QString(const QString&, const QString&)>& formatador()
{
    static std::function<QString(const QString&, const QString&)> f;
    return f;
}

// Characters with a meaning of their own in Qt's input masks.
bool especialNoQt(QChar c) { return QStringLiteral("AaNnXx90Dd#HhBb><!\\;[]{}").contains(c); }

} // namespace

CaixaMascara::CaixaMascara(QWidget* pai) : QLineEdit(pai) {}

CaixaMascara::CaixaMascara(const QString& m, QWidget* pai) : QLineEdit(pai) { definirMascara(m); }

QSize CaixaMascara::minimumSizeHint() const
{
    const QSize base = QLineEdit::minimumSizeHint();
    if (vazio_.isEmpty()) return base;
    QString exemplo = vazio_;
    exemplo.replace(prompt_, QLatin1Char('0'));
    const QMargins texto = textMargins();
    const QMargins conteudo = contentsMargins();
    // QLineEdit keeps a small margin on each side of its text and room for the cursor.
    const int largura = fontMetrics().horizontalAdvance(exemplo) + texto.left() + texto.right() + conteudo.left()
                        + conteudo.right() + 2 * 2 + 1;
    QStyleOptionFrame opcao;
    initStyleOption(&opcao);
    const QSize total = style()->sizeFromContents(QStyle::CT_LineEdit, &opcao, QSize(largura, base.height()), this);
    return QSize(qMax(base.width(), total.width()), base.height());
}

void CaixaMascara::definirMascara(const QString& m)
{
    mascara_ = m;
    lugares_.clear();
    vazio_.clear();
    if (m.isEmpty()) {
        setInputMask(QString());
        clear();
        return;
    }
    QString qt;
    auto lugar = [&](QChar codigoQt) {
        qt += codigoQt;
        lugares_.append(true);
        vazio_ += prompt_;
    };
    auto literal = [&](QChar c) {
        if (especialNoQt(c)) qt += QLatin1Char('\\');
        qt += c;
        lugares_.append(false);
        vazio_ += c;
    };
    for (int i = 0; i < m.size(); ++i) {
        const QChar c = m.at(i);
        switch (c.unicode()) {
        case '#':
        case '9': lugar(QLatin1Char('0')); break;
        case 'A':
        case 'a': lugar(QLatin1Char('n')); break;
        case '?': lugar(QLatin1Char('a')); break;
        case '&':
        case 'C': lugar(QLatin1Char('x')); break;
        case '>':
        case '<': qt += c; break;
        case '\\':
            if (i + 1 < m.size()) literal(m.at(++i));
            break;
        default: literal(c);
        }
    }
    setInputMask(qt + QLatin1Char(';') + prompt_);
    clear();
}

void CaixaMascara::definirCaracterePrompt(QChar prompt)
{
    prompt_ = prompt;
    if (!mascara_.isEmpty()) {
        const QString t = textoSemMascara();
        definirMascara(mascara_);
        if (!t.isEmpty()) definirTexto(t);
    }
}

QString CaixaMascara::texto() const { return mascara_.isEmpty() ? QLineEdit::text() : displayText(); }

void CaixaMascara::definirTexto(const QString& t)
{
    if (mascara_.isEmpty()) {
        setText(t);
        if (!hasFocus()) aplicarFormato();
        return;
    }
    if (t.isEmpty() || t == vazio_) {
        clear();
        return;
    }
    // Places: each takes the next character; a prompt leaves the place empty.
    // Separators of the mask in the text are taken as they come.
    QString montado;
    int j = 0;
    for (int i = 0; i < lugares_.size(); ++i) {
        if (!lugares_[i]) {
            montado += vazio_.at(i);
            if (j < t.size() && t.at(j) == vazio_.at(i)) ++j;
            continue;
        }
        if (j < t.size()) {
            const QChar c = t.at(j++);
            montado += (c == prompt_) ? QLatin1Char(' ') : c;
        } else {
            montado += QLatin1Char(' ');
        }
    }
    setText(montado);
}

QString CaixaMascara::textoSemMascara() const
{
    if (mascara_.isEmpty()) return QLineEdit::text();
    const QString d = displayText();
    QString r;
    for (int i = 0; i < d.size() && i < lugares_.size(); ++i)
        if (lugares_[i] && d.at(i) != prompt_) r += d.at(i);
    return r;
}

QString CaixaMascara::textoVazio() const { return vazio_; }

bool CaixaMascara::vazia() const { return textoSemMascara().trimmed().isEmpty(); }

void CaixaMascara::definirFormato(const QString& f)
{
    formato_ = f;
    if (!hasFocus()) aplicarFormato();
}

void CaixaMascara::definirFormatador(std::function<QString(const QString&, const QString&)> f)
{
    formatador() = std::move(f);
}

void CaixaMascara::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // Focus that no click placed (a failed check giving it back, the window
    // coming back) leaves the cursor where it was, maybe past the last place,
    // where typed characters are lost: it goes back to the first blank place.
    if (mascara_.isEmpty() || hasSelectedText() || e->reason() == Qt::MouseFocusReason) return;
    const int lugar = primeiroLugarVazio();
    if (lugar >= 0 && cursorPosition() > lugar) setCursorPosition(lugar);
}

int CaixaMascara::primeiroLugarVazio() const
{
    const QString d = displayText();
    for (int i = 0; i < d.size() && i < lugares_.size(); ++i)
        if (lugares_[i] && d.at(i) == prompt_) return i;
    return -1;
}

bool CaixaMascara::nadaDigitadoAntes(int piPosicao) const
{
    const QString d = displayText();
    for (int i = 0; i < piPosicao && i < d.size() && i < lugares_.size(); ++i)
        if (lugares_[i] && d.at(i) != prompt_) return false;
    return true;
}

void CaixaMascara::keyPressEvent(QKeyEvent* e)
{
    // A click in the middle of a box with nothing typed before it leaves the cursor there; the
    // characters typed start at the first place, as the clerk reads the box from its left.
    const QString t = e->text();
    if (!mascara_.isEmpty() && !hasSelectedText() && !t.isEmpty() && t.at(0).isPrint()
        && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const int lugar = primeiroLugarVazio();
        if (lugar >= 0 && cursorPosition() > lugar && nadaDigitadoAntes(cursorPosition())) setCursorPosition(lugar);
    }
    QLineEdit::keyPressEvent(e);
}

void CaixaMascara::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    aplicarFormato();
}

void CaixaMascara::aplicarFormato()
{
    if (!mascara_.isEmpty() || formato_.isEmpty() || !formatador() || QLineEdit::text().isEmpty()) return;
    const QString formatado = formatador()(QLineEdit::text(), formato_);
    if (formatado != QLineEdit::text()) setText(formatado);
}

} // namespace ui
