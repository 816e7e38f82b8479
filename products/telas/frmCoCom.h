#pragma once
// "Consulta por Compatibilidade": the products for which a chosen item is registered
// as a compatible replacement. The reference of the row last clicked goes back in
// gsParametro1 (empty after "&Sair" or when no row was clicked).
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class Combo;
class Grade;
} // namespace ui

class frmCoCom : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmCoCom(QWidget* pai = nullptr);

    QLineEdit* txtItemCom;
    QPushButton* btnRaioItemCom;
    QLabel* lblItemCom;
    ui::Combo* cmbItemCom;
    ui::Grade* grdCompatibilidade;
    QPushButton* btnRequisitar;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    void msLimparCompatibilidade();
    void msConfigurarGridCompatibilidade();
    void msMontarGridCompatibilidade();

protected:
    void aoCarregar() override;

private:
    void aoClicarItem();
    void buscarPorReferencia();
};

// Opens the lookup as the transaction form does and answers the reference chosen.
QString gfConsultarCompatibilidade();
