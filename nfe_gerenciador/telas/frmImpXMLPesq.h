#pragma once
// The search of supplier-product links: hands the chosen link's number back in
// glParametro2 (0 when none).
#include "platform/ui/formulario.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace ui {
class Combo;
class Grade;
} // namespace ui

class frmImpXMLPesq : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmImpXMLPesq(QWidget* pai = nullptr);

    QRadioButton* optProcurar1 = nullptr; // "Referência"
    QRadioButton* optProcurar2 = nullptr; // "Fornecedor"
    QGroupBox* fraProcurar = nullptr;
    QLineEdit* txtProcurar = nullptr;
    QPushButton* btnProcurar = nullptr;
    ui::Combo* cmbCliente = nullptr;
    ui::Grade* grdGrade = nullptr;
    QPushButton* btnLimparPesq = nullptr;
    QPushButton* btnRequisitar = nullptr;
    QPushButton* btnSair = nullptr;

    void msListar();
    void msProcurar();

protected:
    void aoCarregar() override;

private:
    void aplicarOpcao();
    void devolver();
};
