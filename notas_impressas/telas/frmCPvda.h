#pragma once
// "Layout de Pedido de Venda": where and how each field of the printed sales order prints
// (CoordenadaPedido, one set for the whole database).
#include "platform/ui/formulario.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class Grade;
}

class frmCPvda : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmCPvda(QWidget* pai = nullptr);

    ui::Grade* grdAcesso;
    QLabel *panCampo, *panGrupoPedido, *lblGrupoPedido, *lblTamanho, *lblLinha, *lblColuna, *lblOrdem;
    QLineEdit *txtGrupoPedido, *txtTamanho, *txtLinha, *txtColuna, *txtOrdem;
    QCheckBox *chkNegrito, *chkOmitir;
    QPushButton *btnDetalhe, *btnGravar, *btnSairProduto;

    void msMontarGrid();
    void msMontarGrupoPedido(long plGrupo);
    void msLimpar();
    void msAlterar();

protected:
    void aoCarregar() override;

private:
    void msMontarPainel(int piLinha);
    qint16 permissao() const { return qint16(tag().toInt()); }
};
