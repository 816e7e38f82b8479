#pragma once
// "Abertura de Caixa": opens the point-of-sale screen, after the operator's validation.
#include "platform/ui/formulario.h"

class QPushButton;
namespace ui {
class Combo;
}

class frmAbert : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmAbert(QWidget* pai = nullptr);

    ui::Combo *cmbCaixa, *cmbOperador, *cmbTransportador, *cmbCliente;
    QPushButton *btnGravar, *btnLimpar, *btnSair;

protected:
    void aoCarregar() override;

private:
    void gravar();
};
