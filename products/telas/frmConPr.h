#pragma once
// "Consulta de Produtos": the products offered in exits; the chosen one's bar code,
// trimmed, goes back in gsParametro1 (empty after "Sair" or with an empty list).
#include "platform/ui/formulario.h"

class QPushButton;
namespace ui {
class Grade;
}

class frmConPr : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmConPr(QWidget* pai = nullptr);

    ui::Grade* grdProduto;
    QPushButton* btnRequisitar;
    QPushButton* btnSair;

    void msConfigurarGridProduto();
    void msMontarGridProduto();

protected:
    void aoCarregar() override;

private:
    void requisitar();
};

// Opens the lookup as the cash screen does and answers the bar code chosen.
QString gfConsultarProdutoCodigoBarra();
