#pragma once
// "Tamanho da Nota Fiscal": the paper the operating unit's invoices print on, the printer's own
// or one of a given height and width in twips. Opened by the layout editor, whose write
// permission it carries.
#include "platform/ui/formulario.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace ui {
class GrupoOpcoes;
}

class frmPNF : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmPNF(QWidget* pai = nullptr);

    QGroupBox* fraPrinc;
    ui::GrupoOpcoes* optTipo;
    QLabel *lblAltura, *lblLargura;
    QLineEdit *txtAltura, *txtLargura;
    QPushButton *btnGravar, *btnSairProduto;

    void msMontar();
    void msAlterar();

protected:
    void aoCarregar() override;

private:
    void msHabilitarTamanho(bool pbEspecifica);
    long tipo_ = 0;
    qint16 permissao_ = 0;
};
