#pragma once
// What the NF-e job windows share: the window base with its data panels and its
// go-on/stop buttons, the step lines with their success and error marks, and the
// answer area.
#include "platform/ui/formulario.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>

class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace nfe::telas {

// A framed caption the manager fills (panNFe, panChave, ...).
QLabel* painel(const char* nome, QWidget* pai);

struct Etapas {
    QList<QLabel*> linhas;
    QList<QLabel*> ok;   // imgOK1 ...
    QList<QLabel*> erro; // imgErro1 ... (empty when the window has none)

    void esconder();
};
// One line per text, each with imgOK<n> (and imgErro<n> when comErro).
Etapas criarEtapas(QWidget* pai, QGridLayout* grade, const QStringList& textos, bool comErro);

// The answer area: multi-line, one colour for all its text.
QLabel* areaResposta(const char* nome, QWidget* pai);
void definirResposta(QLabel* area, const QString& texto, bool vermelho);

// One row of a job window's data: its caption and the panel the caller fills.
struct CampoDados {
    QLabel** painel;
    const char* nome;
    const char* legenda;
};

// A job window: a window of its own, centred when it loads, whose caller fills its
// panels and shows it modally; "Continuar" and "Cancelar" (when it has them) tell
// the caller, through gbRetorno, whether to go on with the next NF-e.
class JanelaEtapas : public ui::Formulario {
    Q_OBJECT
public:
    QPushButton* btnProxima = nullptr;
    QPushButton* btnCancelar = nullptr;

protected:
    JanelaEtapas(const char* nome, const QString& titulo, QWidget* pai);

    QVBoxLayout* principal() const { return principal_; }
    // A caption and a panel per row, the panels made in dono.
    QGridLayout* montarDados(std::initializer_list<CampoDados> campos, QWidget* dono);
    void montarContinuarCancelar(const QString& continuar, const QString& cancelar);
    void aoCarregar() override;

private:
    QVBoxLayout* principal_;
};

} // namespace nfe::telas
