/*
 * Declares a form whose save reads three password boxes, each paired with the label that its
 * checks receive along with the box.
 */
#pragma once
// The logged-in user replaces his own password.
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmasenh : public ui::Formulario {
    Q_OBJECT
public:
    frmasenh();

    QLabel* lblAtual;
    QLineEdit* txt_atual;
    QLabel* lblNova;
    QLineEdit* txt_nova;
    QLabel* lblConf;
    QLineEdit* txt_conf;
    QPushButton* btnGravar;
    QPushButton* btnSair;

    void msLimpar();
    void msGravar();

protected:
    void aoCarregar() override;
};
