// The key events a Brazilian (ABNT2) keyboard sends on the desktop for each character.
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include "platform/ui/teste/tela.h"

namespace ui::teste {

namespace {

struct Tecla {
    int tecla = Qt::Key_unknown;
    bool shift = false;
    bool altGr = false;
};

// The key of a character typed without a dead key; Key_unknown when it needs one.
Tecla teclaDoCaractere(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'a' && u <= u'z') return {Qt::Key_A + (u - u'a')};
    if (u >= u'A' && u <= u'Z') return {Qt::Key_A + (u - u'A'), true};
    if (u >= u'0' && u <= u'9') return {Qt::Key_0 + (u - u'0')};
    switch (u) {
    case u' ': return {Qt::Key_Space};
    case u'!': return {Qt::Key_Exclam, true};
    case u'@': return {Qt::Key_At, true};
    case u'#': return {Qt::Key_NumberSign, true};
    case u'$': return {Qt::Key_Dollar, true};
    case u'%': return {Qt::Key_Percent, true};
    case u'&': return {Qt::Key_Ampersand, true};
    case u'*': return {Qt::Key_Asterisk, true};
    case u'(': return {Qt::Key_ParenLeft, true};
    case u')': return {Qt::Key_ParenRight, true};
    case u'-': return {Qt::Key_Minus};
    case u'_': return {Qt::Key_Underscore, true};
    case u'=': return {Qt::Key_Equal};
    case u'+': return {Qt::Key_Plus, true};
    case u',': return {Qt::Key_Comma};
    case u'<': return {Qt::Key_Less, true};
    case u'.': return {Qt::Key_Period};
    case u'>': return {Qt::Key_Greater, true};
    case u';': return {Qt::Key_Semicolon};
    case u':': return {Qt::Key_Colon, true};
    case u'/': return {Qt::Key_Slash};
    case u'?': return {Qt::Key_Question, true};
    case u'\'': return {Qt::Key_Apostrophe};
    case u'"': return {Qt::Key_QuoteDbl, true};
    case u'[': return {Qt::Key_BracketLeft};
    case u'{': return {Qt::Key_BraceLeft, true};
    case u']': return {Qt::Key_BracketRight};
    case u'}': return {Qt::Key_BraceRight, true};
    case u'\\': return {Qt::Key_Backslash};
    case u'|': return {Qt::Key_Bar, true};
    case u'ç': return {Qt::Key_Ccedilla};
    case u'Ç': return {Qt::Key_Ccedilla, true};
    // AltGr with the digits, "=", "[", "]", Q, W and E
    case u'¹': return {Qt::Key_onesuperior, false, true};
    case u'²': return {Qt::Key_twosuperior, false, true};
    case u'³': return {Qt::Key_threesuperior, false, true};
    case u'£': return {Qt::Key_sterling, false, true};
    case u'¢': return {Qt::Key_cent, false, true};
    case u'¬': return {Qt::Key_notsign, false, true};
    case u'§': return {Qt::Key_section, false, true};
    case u'ª': return {Qt::Key_ordfeminine, false, true};
    case u'º': return {Qt::Key_masculine, false, true};
    case u'°': return {Qt::Key_degree, false, true};
    default: return {};
    }
}

// The dead key of an accented letter (with Shift where the keyboard wants it) and its letter.
bool teclaMorta(QChar c, Tecla& morta, QChar& letra)
{
    const QString d = c.decomposition();
    if (c.decompositionTag() != QChar::Canonical || d.size() != 2) return false;
    letra = d.at(0);
    switch (d.at(1).unicode()) {
    case 0x0301: morta = {Qt::Key_Dead_Acute}; break;
    case 0x0300: morta = {Qt::Key_Dead_Grave, true}; break;
    case 0x0303: morta = {Qt::Key_Dead_Tilde}; break;
    case 0x0302: morta = {Qt::Key_Dead_Circumflex, true}; break;
    case 0x0308: morta = {Qt::Key_Dead_Diaeresis, true}; break;
    default: return false;
    }
    return true;
}

void enviar(QWidget* alvo, QEvent::Type tipo, int tecla, Qt::KeyboardModifiers mod, const QString& texto)
{
    QKeyEvent e(tipo, tecla, mod, texto);
    QApplication::sendEvent(alvo, &e);
}

// Where the keyboard's events go: the focused control (a combo's own, not its line edit).
QWidget* destino(QWidget* controle)
{
    QWidget* f = QApplication::focusWidget();
    return f ? f : controle;
}

} // namespace

void digitarTeclado(QWidget* controle, const QString& texto, Composicao composicao)
{
    focar(controle);
    QPointer<QWidget> vivo(controle);
    for (const QChar c : texto) {
        if (!vivo) return;
        QWidget* alvo = destino(controle);
        Tecla t = teclaDoCaractere(c);
        QString textoTecla(c);
        Tecla morta;
        QChar letra;
        const bool composta = t.tecla == Qt::Key_unknown && teclaMorta(c, morta, letra);
        if (!composta && t.tecla == Qt::Key_unknown) {
            ADD_FAILURE() << "caractere sem tecla no teclado ABNT2: U+" << std::hex << int(c.unicode());
            continue;
        }
        if (composta) {
            // The dead key types nothing by itself.
            const Qt::KeyboardModifiers m = morta.shift ? Qt::ShiftModifier : Qt::NoModifier;
            if (morta.shift) enviar(alvo, QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier, {});
            enviar(alvo, QEvent::KeyPress, morta.tecla, m, {});
            enviar(alvo, QEvent::KeyRelease, morta.tecla, m, {});
            if (morta.shift) enviar(alvo, QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier, {});
            const Tecla base = teclaDoCaractere(letra);
            if (composicao == Composicao::MetodoEntrada) {
                QInputMethodEvent ime;
                ime.setCommitString(textoTecla);
                QApplication::sendEvent(alvo, &ime);
                const Qt::KeyboardModifiers mb = base.shift ? Qt::ShiftModifier : Qt::NoModifier;
                enviar(alvo, QEvent::KeyRelease, base.tecla, mb, textoTecla);
                continue;
            }
            t = base;
            t.tecla = c.toUpper().unicode(); // Qt names a Latin-1 letter's key by its capital
        }
        Qt::KeyboardModifiers m = Qt::NoModifier;
        if (t.shift) {
            enviar(alvo, QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier, {});
            m |= Qt::ShiftModifier;
        }
        if (t.altGr) enviar(alvo, QEvent::KeyPress, Qt::Key_AltGr, m, {});
        enviar(alvo, QEvent::KeyPress, t.tecla, m, textoTecla);
        enviar(alvo, QEvent::KeyRelease, t.tecla, m, textoTecla);
        if (t.altGr) enviar(alvo, QEvent::KeyRelease, Qt::Key_AltGr, m, {});
        if (t.shift) enviar(alvo, QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier, {});
    }
    processarEventos();
}

} // namespace ui::teste
