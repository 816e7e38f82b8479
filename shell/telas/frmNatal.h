#pragma once
// Season's greetings card, shown at start-up late in December.
#include "platform/ui/formulario.h"

class QLabel;
class QPushButton;

class frmNatal : public ui::Formulario {
    Q_OBJECT
public:
    frmNatal();
    QPushButton* btnFecharCartao;

protected:
    void aoCarregar() override;
};
