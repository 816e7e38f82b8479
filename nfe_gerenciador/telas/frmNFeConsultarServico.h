#pragma once
// "Disponibilidade de Serviços": whether the authority's NF-e services answer with
// the current settings; checked when the window is shown and on "Verificar".
#include "platform/ui/formulario.h"

class QLabel;
class QPushButton;

class frmNFeConsultarServico : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmNFeConsultarServico(QWidget* pai = nullptr);

    QLabel* panRespostaSEFAZ = nullptr;
    QLabel* lblAguarde = nullptr;
    QPushButton* btnConsultaServico = nullptr;
    QPushButton* btnSairTop = nullptr;

    void msConsultar();

protected:
    void aoCarregar() override;
    void aoAtivar() override;
};
