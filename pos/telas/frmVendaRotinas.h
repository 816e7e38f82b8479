#pragma once
// "Rotinas Especiais" of the express sale: the way to its configuration. The fiscal-coupon
// routines are shown without an action: the express sale prints no coupon.
#include "platform/ui/formulario.h"

#include <QList>

class QPushButton;

class frmVendaRotinas : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmVendaRotinas(QWidget* pai = nullptr);

    QPushButton *btnConfiguracao, *btnSair;
    QList<QPushButton*> btnRotinasFiscais; // F3 to F10

protected:
    void aoCarregar() override;
    void aoTeclarFormulario(int& codigo, Qt::KeyboardModifiers modificadores) override;
};
