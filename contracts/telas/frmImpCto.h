#pragma once
// The choice of the printed contract's side: the front or the back. The answer is left in
// gsParametro1: "Contrato", "Verso" or "Cancelar".
#include "platform/ui/formulario.h"

#include <array>

class QPushButton;
class QRadioButton;

class frmImpCto : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmImpCto(QWidget* pai = nullptr);

    std::array<QRadioButton*, 2> optOpcao{};
    std::array<QPushButton*, 2> btnOpcao{};

protected:
    void aoCarregar() override;
};
