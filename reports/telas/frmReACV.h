#pragma once
// Quarterly purchase and sale analysis: the first month, quantity or money (with IPI), the
// sub-group, the client of the sales, the supplier of the purchases and the report's order.
#include "platform/ui/formulario.h"
#include "reports/analise_trimestral.h"
#include "reports/telas/filtros_estoque.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

class frmReACV : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmReACV(QWidget* pai = nullptr);

    QLabel* lblMesInicial = nullptr;
    ui::CaixaMascara* txtMesInicial = nullptr;
    QLabel* lblMesFinal = nullptr;
    QLabel* panMesFinal = nullptr;
    ui::GrupoOpcoes* optTipoRelatorio = nullptr; // 0 "Quantidade", 1 "Reais R$"
    QCheckBox* chkIPI = nullptr;
    filtros::ParRegistro grupo;
    filtros::ParRegistro cliente;
    filtros::ParRegistro fornecedor;
    ui::Combo* cmbGrupo = nullptr;
    ui::Combo* cboCliente = nullptr;
    ui::Combo* cmbFornecedor = nullptr;
    QCheckBox* chkExibir = nullptr;
    ui::GrupoOpcoes* optOrdem = nullptr; // 0 "Referência", 1 "Alfabetica", 2 "Quantidade"
    QProgressBar* pgbBarra = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    bool mfConsistirFiltros();
    relatorios::FiltroAnaliseTrimestral filtro() const;
    void msImprimir();
    void btnImprimir_Click();

protected:
    void aoCarregar() override;
};
