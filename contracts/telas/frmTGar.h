#pragma once
// "Termos de Garantia": the ten lines of warranty terms the service documents print.
#include "platform/ui/formulario.h"

#include <array>

class QLineEdit;
class QPushButton;

class frmTGar : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmTGar(QWidget* pai = nullptr);

    std::array<QLineEdit*, 10> txtTermo{};
    QPushButton* btnGravar;
    QPushButton* btnSair;

    void msMontar();
    int msAlterar();

protected:
    void aoCarregar() override;
};
