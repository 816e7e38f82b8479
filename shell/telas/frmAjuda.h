#pragma once
// Real-time help: where to reach the support site.
#include "platform/ui/formulario.h"

class QLabel;
class QPushButton;

class frmAjuda : public ui::Formulario {
    Q_OBJECT
public:
    frmAjuda();
    QLabel* lblMsn;
    QLabel* lblZelk;
    QPushButton* btnOk;

protected:
    void aoCarregar() override;
};
