#pragma once
// "Consulta Pacote e Kit's de Venda": the modal list of the kits that have items. "&Requisitar"
// or a double-click hands the kit back in glParametro1 and its grid text in gsParametro1;
// "&Sair" empties gsParametro1.
#include "platform/ui/formulario.h"

class QPushButton;
namespace ui {
class Grade;
}

class frmCoPacte : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmCoPacte(QWidget* pai = nullptr);

    ui::Grade* grdPacote;
    QPushButton* btnRequisitar;
    QPushButton* btnSair;

    void msMontarGridPacote();

protected:
    void aoCarregar() override;

private:
    void requisitar();
};
