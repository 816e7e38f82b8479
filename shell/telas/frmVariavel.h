#pragma once
// Picks one marker of the invoice observation texts; it goes back in gsParametro1.
#include "platform/ui/formulario.h"

class QPushButton;
namespace ui {
class Grade;
}

class frmVariavel : public ui::Formulario {
    Q_OBJECT
public:
    frmVariavel();
    ui::Grade* grdVariavel;
    QPushButton* btnRequisitar;
    QPushButton* btnSair;

    void msConfigurarGridVariavel();
    void msMontarGrid();
    void msRequisitar();

protected:
    void aoCarregar() override;
};
