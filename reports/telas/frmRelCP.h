#pragma once
// Product composition: one composed product or all, one sub-group or all, and the layout with
// the components' stock.
#include "platform/ui/formulario.h"
#include "reports/composicao_relatorio.h"
#include "reports/telas/filtros_estoque.h"

class QCheckBox;
class QLabel;
class QPushButton;

class frmRelCP : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmRelCP(QWidget* pai = nullptr);

    QLabel* lblTitulo = nullptr;
    filtros::ParRegistro produto;
    filtros::ParRegistro grupo;
    ui::GrupoOpcoes* optProduto = nullptr;
    ui::Combo* cmbProduto = nullptr;
    ui::GrupoOpcoes* optGrupo = nullptr;
    ui::Combo* cmbGrupo = nullptr;
    QCheckBox* chkTipoRelatorio = nullptr;
    QLabel* panProcessar = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnSair = nullptr;

    bool mfConsistirFiltros();
    relatorios::FiltroComposicao filtro() const;
    void msImprimir();
    void btnImprimir_Click();

protected:
    void aoCarregar() override;
};
