#pragma once
// "Pesquisa de Estoque por Cliente": what a customer's goods stand at on a base date, one row per
// product and grid variant. It writes nothing.
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
class Grade;
} // namespace ui

class frmCtrBenefPesqEC : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmCtrBenefPesqEC(QWidget* pai = nullptr);

    QLabel *lblCodigoCliente, *lblDataFinal;
    QLineEdit* txtCodigoCliente;
    QPushButton* btnRaioCodigoCliente;
    ui::Combo* cmbCliente; // Tag: PessoaID
    ui::CaixaMascara* txtDataFinal;
    ui::Grade* grdEstoque;
    QPushButton *btnImprimir, *btnLimpar, *btnSair;

    void msMontarGrid();
    void msLimpar();

protected:
    void aoCarregar() override;
};
