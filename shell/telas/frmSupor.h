#pragma once
// Support contacts of the installation and the version.
#include "platform/ui/formulario.h"

class QLabel;
class QPushButton;

class frmSupor : public ui::Formulario {
    Q_OBJECT
public:
    frmSupor();
    QLabel* lblMsn;
    QLabel* lblEmail;
    QLabel* lblFone;
    QLabel* lblSistema;
    QPushButton* btnOk;

protected:
    void aoCarregar() override;
};
