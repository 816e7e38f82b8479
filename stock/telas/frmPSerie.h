#pragma once
// "Controle de Séries do Produto/Item": picks exactly as many serials of a product as an exit
// line sells. The caller puts the product text in gsParametro1, the product in glParametro1,
// the quantity in glParametro3 and the sale's party in glParametro4; the transaction loaded in
// the transaction form is read from its number. "Requisitar" hands back the ids joined by ","
// in gsParametro3 and the numbers joined by "/" in gsParametro2; "Sair" hands back nothing.
#include "platform/ui/formulario.h"

class QLabel;
class QPushButton;
namespace ui {
class Grade;
}

class frmPSerie : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmPSerie(QWidget* pai = nullptr);

    QLabel* lblProduto;
    ui::Grade* grdProduto;
    QPushButton* btnRequisitar;
    QPushButton* btnSair;

    // The transaction loaded in the transaction form (0 when none).
    static long transacaoDaVenda();

protected:
    void aoCarregar() override;

private:
    void msMontarGrid();
    void marcar();
    void requisitar();

    long produto_ = 0;
    long quantidade_ = 0;
    long pessoa_ = 0;
    long transacao_ = 0;
};
