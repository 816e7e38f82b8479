#pragma once
// The chart-of-accounts picker: a modal tree of the whole chart; a double
// click on an account puts its PlanoContaID into glParametro1 and closes.
// "Retornar" closes and leaves glParametro1 as it was.
#include "platform/ui/formulario.h"

class QLabel;
class QPushButton;
namespace ui {
class Arvore;
class Combo;
} // namespace ui

class frmPPlan : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmPPlan(QWidget* pai = nullptr);

    QLabel* lblSelecionar;
    ui::Arvore* trvPlano;
    QPushButton* btnSair;

protected:
    void aoCarregar() override;

private:
    void escolher();
};

namespace tesouraria {

// What a caller of the picker does: the caption and guidance, glParametro1 at 0,
// the picker shown modally; then the account chosen is read with the caller's
// direction into its field (description as text, id as tag, its list emptied),
// or the field ends empty when the account has another direction. Leaving with
// "Retornar" changes nothing. True when an account was chosen.
bool gfEscolherPlanoConta(const QString& psTitulo, const QString& psOrientacao, int piSenso, ui::Combo* poCampo);

} // namespace tesouraria
