#pragma once
// "Configuração de Impressora de Código de Barras": the label program of this workstation.
#include "platform/ui/formulario.h"

class QLabel;
class QPushButton;

class frmConCB : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmConCB(QWidget* pai = nullptr);

    QPushButton* btnBuscarMotivo;
    QLabel* panDataFutura;
    QPushButton* btnGravar;
    QPushButton* btnSair;

protected:
    void aoCarregar() override;

private:
    void escolher();
    void gravar();
};
