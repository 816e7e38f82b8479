#pragma once
// What the user changed in a window since its record was loaded, cleared or saved, and
// the question a window closed with such changes asks: gravar, deixar ou continuar.
#include <QObject>
#include <QSet>
#include <functional>

class QWidget;

namespace comum {

class VigiaAlteracoes : public QObject {
    Q_OBJECT
public:
    explicit VigiaAlteracoes(QObject* pai = nullptr) : QObject(pai) {}

    // Watches the edit controls under raiz as they stand now (again: only the new ones).
    // Only what the user types, picks or ticks counts; what the program fills does not.
    void vigiar(QWidget* raiz);
    // A control whose changes are no edit of the record (the number that loads one).
    void ignorar(QWidget* controle);
    // An editable combo whose choice from its list loads a record: only typing in it counts.
    void soDigitacao(QWidget* combo);
    bool alterado() const { return alterado_; }
    // After a load, a clearing or a save.
    void esquecer() { alterado_ = false; }

private:
    void marcar() { alterado_ = true; }
    QSet<QObject*> vigiados_;
    QSet<QObject*> ignorados_;
    QSet<QObject*> soDigitacao_;
    bool alterado_ = false;
};

// The text of the question (the dialog's title is the user, as for the other questions).
inline constexpr const char* ksPerguntaAlteracoes = "Os dados foram alterados e não foram gravados.\r"
                                                    "Deseja gravar as alterações antes de sair?";

// Closing a window: nothing changed, or "Não", lets it close; "Sim" runs gravar, which
// answers whether it saved (a refusal or a failed write keeps the window open with what
// it said); "Cancelar" keeps it open.
bool gfLiberarSaidaComAlteracoes(VigiaAlteracoes& poVigia, const std::function<bool()>& pfGravar);
// The same for a window whose edits several watchers follow.
bool gfLiberarSaidaComAlteracoes(bool pbAlterado, const std::function<bool()>& pfGravar);

} // namespace comum
