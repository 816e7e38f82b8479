#include "platform/ui/teclado.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QInputMethodEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <vector>

#include "platform/ui/formulario.h"

namespace ui {

namespace {

// The other keys of the Brazilian (ABNT2) keyboard, by the character Qt reports:
// shifted digits give their digit's key, as the keyboard's own codes do.
int codigoTeclaAbnt2(int k)
{
    switch (k) {
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_Dead_Diaeresis:
    case Qt::Key_diaeresis: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    case Qt::Key_Ccedilla: return 186;
    case Qt::Key_Equal: return 187;
    case Qt::Key_Less: return 188;
    case Qt::Key_Underscore: return 189;
    case Qt::Key_Greater: return 190;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 191;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 192;
    case Qt::Key_Question: return 193;
    case Qt::Key_Dead_Acute:
    case Qt::Key_Dead_Grave:
    case Qt::Key_acute:
    case Qt::Key_QuoteLeft: return 219;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 220;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 221;
    case Qt::Key_Dead_Tilde:
    case Qt::Key_Dead_Circumflex:
    case Qt::Key_AsciiTilde:
    case Qt::Key_AsciiCircum: return 222;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 226;
    default: break;
    }
    // An accented letter that came as one key: the code of its letter's key.
    if (k >= Qt::Key_Agrave && k <= Qt::Key_THORN) {
        const QString base = QChar(char16_t(k)).decomposition();
        if (!base.isEmpty() && base.at(0) >= u'A' && base.at(0) <= u'Z')
            return base.at(0).unicode();
    }
    return 0;
}

} // namespace

int codigoTecla(const QKeyEvent& e)
{
    const int k = e.key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return 'A' + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return (e.modifiers() & Qt::KeypadModifier) ? 96 + (k - Qt::Key_0) : '0' + (k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        return tecla::F1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return tecla::Backspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return tecla::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return tecla::Enter;
    case Qt::Key_Shift: return tecla::Shift;
    case Qt::Key_Control: return tecla::Ctrl;
    case Qt::Key_Alt: return tecla::Alt;
    case Qt::Key_Escape: return tecla::Esc;
    case Qt::Key_Space: return tecla::Espaco;
    case Qt::Key_PageUp: return tecla::PageUp;
    case Qt::Key_PageDown: return tecla::PageDown;
    case Qt::Key_End: return tecla::End;
    case Qt::Key_Home: return tecla::Home;
    case Qt::Key_Left: return tecla::Esquerda;
    case Qt::Key_Up: return tecla::Cima;
    case Qt::Key_Right: return tecla::Direita;
    case Qt::Key_Down: return tecla::Baixo;
    case Qt::Key_Insert: return tecla::Insert;
    case Qt::Key_Delete: return tecla::Delete;
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return (e.modifiers() & Qt::KeypadModifier) ? 107 : 187;
    case Qt::Key_Minus: return (e.modifiers() & Qt::KeypadModifier) ? 109 : 189;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Period: return (e.modifiers() & Qt::KeypadModifier) ? 110 : 190;
    case Qt::Key_Slash: return (e.modifiers() & Qt::KeypadModifier) ? 111 : 193;
    default: break;
    }
    return codigoTeclaAbnt2(k);
}

int codigoCaractere(const QKeyEvent& e)
{
    switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    default: break;
    }
    const QString t = e.text();
    if (t.isEmpty() || t.at(0).unicode() < 32)
        return 0; // Tab and control combinations type nothing
    return t.at(0).unicode();
}

namespace {

// One per control: runs its hooks in the order they were added.
class Ganchos : public QObject {
public:
    explicit Ganchos(QWidget* controle) : QObject(controle), controle_(controle)
    {
        controle->installEventFilter(this);
    }

    static Ganchos* de(QWidget* controle)
    {
        for (QObject* filho : controle->children())
            if (auto* g = dynamic_cast<Ganchos*>(filho))
                return g;
        return new Ganchos(controle);
    }

    std::vector<AoTeclar> teclar;
    std::vector<AoDigitar> digitar;
    std::vector<std::function<void()>> focar;
    std::vector<std::function<void()>> perderFoco;

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (alvo != controle_ || reenviando_)
            return false;
        const bool foco = e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut;
        if (foco && controle_->window()->property(kPropriedadeJanelaDestruida).toBool()) return false;
        switch (e->type()) {
        case QEvent::KeyPress: return tecla(static_cast<QKeyEvent*>(e));
        case QEvent::InputMethod: return composicao(static_cast<QInputMethodEvent*>(e));
        case QEvent::FocusIn:
            for (const auto& f : std::vector(focar))
                f();
            return false;
        case QEvent::FocusOut:
            for (const auto& f : std::vector(perderFoco))
                f();
            return false;
        default: return false;
        }
    }

private:
    bool tecla(QKeyEvent* e)
    {
        QPointer<QWidget> vivo(controle_);
        int codigo = codigoTecla(*e);
        // A key without a code of its own (ª, º, §...) is seen as 0, which only
        // a handler turning a real code into 0 means as "swallow it".
        const bool temCodigo = codigo != 0;
        for (const auto& t : std::vector(teclar)) {
            t(codigo, e->modifiers());
            if (!vivo)
                return true;
            if (codigo == 0 && temCodigo)
                return true;
        }
        const int original = codigoCaractere(*e);
        if (original == 0)
            return false;
        int c = original;
        for (const auto& d : std::vector(digitar)) {
            d(c);
            if (!vivo)
                return true;
            if (c == 0)
                return true;
        }
        if (c != original) {
            // The handler changed the character: type the new one instead.
            QKeyEvent outro(QEvent::KeyPress, 0, e->modifiers(), QString(QChar(c)));
            reenviando_ = true;
            QCoreApplication::sendEvent(controle_, &outro);
            reenviando_ = false;
            return true;
        }
        return false;
    }

    // A dead key's composition (ã, é...) arrives as committed text, not as a
    // key: its characters go through the typing hooks as typed ones do.
    bool composicao(QInputMethodEvent* e)
    {
        if (digitar.empty() || e->commitString().isEmpty())
            return false;
        QPointer<QWidget> vivo(controle_);
        QString texto;
        for (const QChar ch : e->commitString()) {
            int c = ch.unicode();
            for (const auto& d : std::vector(digitar)) {
                d(c);
                if (!vivo)
                    return true;
                if (c == 0)
                    break;
            }
            if (c != 0)
                texto += QChar(char16_t(c));
        }
        if (texto == e->commitString())
            return false;
        QInputMethodEvent outro(e->preeditString(), e->attributes());
        outro.setCommitString(texto, e->replacementStart(), e->replacementLength());
        reenviando_ = true;
        QCoreApplication::sendEvent(controle_, &outro);
        reenviando_ = false;
        return true;
    }

    QWidget* controle_;
    bool reenviando_ = false;
};

// Where the focus may go: the form the control belongs to, or its window.
QWidget* escopoDoFoco(QWidget* w)
{
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (qobject_cast<Formulario*>(p))
            return p;
        if (p->isWindow())
            return p;
    }
    return w;
}

bool aceitaTab(QWidget* w, QWidget* escopo)
{
    return w && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && escopo->isAncestorOf(w);
}

} // namespace

void aoTeclar(QWidget* controle, AoTeclar tratador)
{
    if (controle)
        Ganchos::de(controle)->teclar.push_back(std::move(tratador));
}

void aoDigitar(QWidget* controle, AoDigitar tratador)
{
    if (controle)
        Ganchos::de(controle)->digitar.push_back(std::move(tratador));
}

void aoFocar(QWidget* controle, std::function<void()> tratador)
{
    if (controle)
        Ganchos::de(controle)->focar.push_back(std::move(tratador));
}

void aoPerderFoco(QWidget* controle, std::function<void()> tratador)
{
    if (controle)
        Ganchos::de(controle)->perderFoco.push_back(std::move(tratador));
}

void selecionarTexto(QWidget* controle)
{
    if (auto* l = qobject_cast<QLineEdit*>(controle)) {
        l->setSelection(0, int(l->displayText().size()));
    } else if (auto* c = qobject_cast<QComboBox*>(controle)) {
        if (c->lineEdit())
            c->lineEdit()->selectAll();
    } else if (auto* s = qobject_cast<QAbstractSpinBox*>(controle)) {
        s->selectAll();
    } else if (auto* t = qobject_cast<QTextEdit*>(controle)) {
        t->selectAll();
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(controle)) {
        p->selectAll();
    }
}

void selecionarAoFocar(QWidget* controle)
{
    QPointer<QWidget> alvo(controle);
    aoFocar(controle, [alvo] {
        if (!alvo)
            return;
        selecionarTexto(alvo);
        // A mouse click that gave the focus would place the cursor after us.
        QTimer::singleShot(0, alvo, [alvo] {
            if (alvo && alvo->hasFocus())
                selecionarTexto(alvo);
        });
    });
}

bool pressionarBotao(QAbstractButton* botao)
{
    if (!botao || !botao->isEnabled() || !botao->isVisible())
        return false;
    botao->setFocus(Qt::OtherFocusReason);
    botao->click();
    return true;
}

void enterPressiona(QWidget* controle, QAbstractButton* botao)
{
    QPointer<QAbstractButton> alvo(botao);
    aoDigitar(controle, [alvo](int& c) {
        if (c == tecla::Enter && alvo)
            pressionarBotao(alvo);
    });
}

void focarProximo(QWidget* de, bool adiante)
{
    if (!de)
        de = QApplication::focusWidget();
    if (!de)
        return;
    QWidget* escopo = escopoDoFoco(de);
    QWidget* w = de;
    for (;;) {
        w = adiante ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == de)
            return;
        if (aceitaTab(w, escopo)) {
            w->setFocus(adiante ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

void enviarTab()
{
    QTimer::singleShot(0, qApp, [] { focarProximo(); });
}

} // namespace ui
