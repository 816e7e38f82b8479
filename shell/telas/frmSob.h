#pragma once
// About box: version and company.
#include "platform/ui/formulario.h"

class QLabel;
class QPushButton;

class frmSob : public ui::Formulario {
    Q_OBJECT
public:
    frmSob();
    QLabel* lblSistema;
    QLabel* tit_prop;
    QPushButton* btnOk;
    QPushButton* btnSuporte;

protected:
    void aoCarregar() override;
};

// "1." and the database version in three digits, as the about and support windows show it.
QString gfTextoVersaoBase();
