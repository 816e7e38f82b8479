#pragma once
// "Lista de número de série por Cliente x Produto": picks one serial of a product that belongs
// to a client, for a service order's equipment. The caller fills the heading panProduto and
// the hidden fields txtProduto and txtCliente; "Requisitar" (or a double click) hands back the
// row's ProdutoSerieID in glParametro5 and its number in gsParametro2; "Sair" hands back nothing.
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class Grade;
}

class frmPSerieOS : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmPSerieOS(QWidget* pai = nullptr);

    QLabel* panProduto;
    QLineEdit *txtProduto, *txtCliente;
    ui::Grade* grdProduto;
    QPushButton *btnRequisitar, *btnSair;

protected:
    void aoCarregar() override;
    void aoAtivar() override;

private:
    void msMontarGrid();
    void requisitar();
};
