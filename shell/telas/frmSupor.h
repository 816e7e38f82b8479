#pragma once
// Support contacts of the installation, the version and the program's log of this run.
#include "platform/ui/formulario.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmSupor : public ui::Formulario {
    Q_OBJECT
public:
    frmSupor();
    QLabel* lblMsn;
    QLabel* lblEmail;
    QLabel* lblFone;
    QLabel* lblSistema;
    QPlainTextEdit* txtDiario; // read only: what the program logged, for whoever helps
    QPushButton* btnOk;

protected:
    void aoCarregar() override;
};
