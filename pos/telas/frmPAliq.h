#pragma once
// "Programação de Alíquotas": an ICMS rate programmed into the fiscal printer, unless the
// printer holds it already.
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmPAliq : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmPAliq(QWidget* pai = nullptr);

    QLabel* lblAliquota;
    QLineEdit* txtAliquota;
    QPushButton *btnGravar, *btnSair;

protected:
    void aoCarregar() override;

private:
    void gravar();
};
