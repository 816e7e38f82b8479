#pragma once
// The four withholding texts that service invoices print (one row of
// MensagemRetencao, edited in place).
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmMsnRe : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmMsnRe(QWidget* pai = nullptr);

    QLabel* lblIss;
    QLineEdit* txtIss;
    QLabel* lblInss;
    QLineEdit* txtInss;
    QLabel* lblPis;
    QLineEdit* txtPis;
    QLabel* lblIrrf;
    QLineEdit* txtIrrf;
    QPushButton* btnGravar;
    QPushButton* btnSair;

    void msMontar();
    bool mfConsistir();

protected:
    void aoCarregar() override;

private:
    void gravar();
};
