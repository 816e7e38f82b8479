#pragma once
// The user's experience level: beginners get the field checks' messages in a box.
#include "platform/ui/formulario.h"

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmExper : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmExper(QWidget* pai = nullptr);

    std::array<QRadioButton*, 2> optExperiencia{};
    QCheckBox* chkExibir = nullptr;
    QLabel* lblSistema = nullptr;
    QPushButton* btnContinuar = nullptr;
    QPushButton* btnSair = nullptr;

    void msMontar();
    void msAlterar();
    void msSair();

protected:
    void aoCarregar() override;
};
