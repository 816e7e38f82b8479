#pragma once
// "Parcela Contrato": due date, value and cheque of one previewed installment. Opened
// modal with glParametro1 = the installment, glParametro2 = its number, glParametro3 =
// the contract; "&Sair" leaves glParametro1 and glParametro2 at 0.
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
}

class frmConPa : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmConPa(QWidget* pai = nullptr);

    QLabel *panParcela, *lblDataVencimento, *lblValorParcela;
    ui::CaixaMascara* txtDataVencimento;
    QLineEdit *txtValorParcela, *txtBanco, *txtNumeroAgencia, *txtNumeroCheque;
    QPushButton *btnGravar, *btnSair;

protected:
    void aoCarregar() override;

private:
    void msGravar();
    long parcela_ = 0, contrato_ = 0;
};
