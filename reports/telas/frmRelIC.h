#pragma once
// Inventory at average cost: the sub-group, stock-controlled products only, the start of the
// entries' window and the date of the stock.
#include "platform/ui/formulario.h"
#include "reports/inventario_custo_medio.h"
#include "reports/telas/filtros_estoque.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace ui {
class CaixaMascara;
} // namespace ui

class frmRelIC : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmRelIC(QWidget* pai = nullptr);

    filtros::ParRegistro grupo;
    ui::GrupoOpcoes* optGrupo = nullptr;
    ui::Combo* cmbGrupo = nullptr;
    QCheckBox* chkControlarEstoque = nullptr;
    QLabel* lblDataInicial = nullptr;
    ui::CaixaMascara* txtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    ui::CaixaMascara* txtDataFinal = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    bool mfConsistirFiltros();
    relatorios::FiltroCustoMedio filtro() const;
    void msImprimir();
    void btnImprimir_Click();

protected:
    void aoCarregar() override;
};
