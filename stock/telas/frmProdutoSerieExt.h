#pragma once
// "Número de Série Externo": the external serials of one product (glParametro1) in every
// unit, all of them, the sold ones or those in stock. It writes nothing.
#include "platform/ui/formulario.h"

class QPushButton;
namespace ui {
class Grade;
class GrupoOpcoes;
} // namespace ui

class frmProdutoSerieExt : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmProdutoSerieExt(QWidget* pai = nullptr);

    ui::GrupoOpcoes* optFiltro; // 1 "Todos", 2 "Vendidos", 3 "Estoque"
    ui::Grade* grdNS;
    QPushButton* btnImprimir;
    QPushButton* btnSair;

    void msMontarGrid();

protected:
    void aoCarregar() override;

private:
    long produto_ = 0;
};
