#pragma once
// "Lista dos lançamentos financeiros gerados nas parcelas.": the installments a
// renegotiation generated (glParametro2) for its client (glParametro1), with their
// current situation. Read-only.
#include "platform/ui/formulario.h"

class QLabel;
class QPushButton;
namespace ui {
class Grade;
}

class frmRenegociarParcela : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmRenegociarParcela(QWidget* pai = nullptr);

    ui::Grade* grdTitGerado = nullptr;
    QLabel* panTotalTitulos = nullptr;
    QPushButton* btnFechar = nullptr;

    void msLimpar();

protected:
    void aoCarregar() override;
    void aoAtivar() override;

private:
    void msConfigurarGridTitGerado();
    void msMontarGridTitulosGerados();
};
