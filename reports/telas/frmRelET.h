#pragma once
// Barcode labels of one product: the workstation's label program, or the report engine.
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class Combo;
}

class frmRelET : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmRelET(QWidget* pai = nullptr);

    QLabel* lblProduto = nullptr;
    ui::Combo* cmbProduto = nullptr;
    QLabel* lblQuantidade = nullptr;
    QLineEdit* txtQuantidade = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    bool mfConsistirFiltros();
    void msImprimir();
    void btnImprimir_Click();
    void cmbProduto_Click();

protected:
    void aoCarregar() override;
};
