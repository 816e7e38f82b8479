#pragma once
// "Analise do gráfico": an empty grid and a button that closes the window; nothing opens it.
#include "platform/ui/formulario.h"

class QPushButton;

namespace ui {
class Grade;
}

class frmAnaGraf : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmAnaGraf(QWidget* pai = nullptr);

    ui::Grade* grdAnalise = nullptr;
    QPushButton* btnSair = nullptr;
};
