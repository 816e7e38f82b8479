#pragma once
// Floating box of shortcut buttons to four windows of other subsystems.
#include "platform/ui/formulario.h"

class QPushButton;

class frmExtraBox : public ui::Formulario {
    Q_OBJECT
public:
    frmExtraBox();
    QPushButton* btnCheque;
    QPushButton* btnUnirVenda;
    QPushButton* btnWebIn;
    QPushButton* btnWebOut;
    QPushButton* Command[6]; // Command4 .. Command9: no action

protected:
    void aoCarregar() override;
};

// The toolbar button "btnMenuMovel": shows the box when hidden, hides it when shown.
void gfAlternarCaixaAtalhos();
