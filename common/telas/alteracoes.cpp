/*
 * Notes whether the user has edited anything in a window and asks what to do when it closes.
 * vigiar connects the controls it finds to one flag, choosing signals that Qt sends for user
 * action, or testing the focus where no such signal exists. The closing question consults that
 * flag. Exceptions must be registered before vigiar runs, since a control already connected stays
 * connected.
 */
#include "common/telas/alteracoes.h"

#include "common/globais.h"
#include "platform/ui/dialogos.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace comum {

void VigiaAlteracoes::ignorar(QWidget* controle) { ignorados_.insert(controle); }

void VigiaAlteracoes::soDigitacao(QWidget* combo) { soDigitacao_.insert(combo); }

void VigiaAlteracoes::vigiar(QWidget* raiz)
{
    // True once per live control, so a repeated vigiar connects nothing twice.
    const auto novo = [this](QObject* o) {
        if (vigiados_.contains(o) || ignorados_.contains(o)) return false;
        vigiados_.insert(o);
        // A later control may be created at the same address and would otherwise pass for one
        // already watched.
        connect(o, &QObject::destroyed, this, [this, o] { vigiados_.remove(o); });
        return true;
    };
    for (QLineEdit* c : raiz->findChildren<QLineEdit*>()) {
        // An editable combo's own box counts for the combo.
        if (auto* combo = qobject_cast<QComboBox*>(c->parentWidget()); combo && ignorados_.contains(combo)) continue;
        if (novo(c)) connect(c, &QLineEdit::textEdited, this, &VigiaAlteracoes::marcar);
    }
    // The soDigitacao_ test leaves out just the choice from the list; an editable combo's inner
    // QLineEdit was connected above, so typing still counts.
    for (QComboBox* c : raiz->findChildren<QComboBox*>())
        if (!soDigitacao_.contains(c) && novo(c)) connect(c, &QComboBox::activated, this, &VigiaAlteracoes::marcar);
    for (QAbstractButton* c : raiz->findChildren<QAbstractButton*>())
        if (c->isCheckable() && novo(c)) connect(c, &QAbstractButton::clicked, this, &VigiaAlteracoes::marcar);
    // Text areas tell no typing from filling: what changes while the user is in them is his.
    for (QPlainTextEdit* c : raiz->findChildren<QPlainTextEdit*>())
        if (novo(c))
            connect(c, &QPlainTextEdit::textChanged, this, [this, c] {
                if (c->hasFocus()) marcar();
            });
    for (QTextEdit* c : raiz->findChildren<QTextEdit*>())
        if (novo(c))
            connect(c, &QTextEdit::textChanged, this, [this, c] {
                if (c->hasFocus()) marcar();
            });
}

bool gfLiberarSaidaComAlteracoes(VigiaAlteracoes& poVigia, const std::function<bool()>& pfGravar)
{
    return gfLiberarSaidaComAlteracoes(poVigia.alterado(), pfGravar);
}

bool gfLiberarSaidaComAlteracoes(bool pbAlterado, const std::function<bool()>& pfGravar)
{
    if (!pbAlterado) return true;
    switch (ui::dialogos().mensagem(QString::fromUtf8(ksPerguntaAlteracoes), ui::Botoes::SimNaoCancelar,
                                    ui::Icone::Pergunta, gsUsuario)) {
    case ui::Resposta::Nao: return true;
    // pfGravar must hold a function, and its answer decides whether the window may close.
    case ui::Resposta::Sim: return pfGravar();
    default: return false;
    }
}

} // namespace comum
