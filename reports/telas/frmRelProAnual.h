/*
 * Declares the yearly output screen, whose public widget pointers stay null until the constructor
 * creates them. The filter is rebuilt from the widgets on each filtro call, so no separate copy of
 * the choices can fall out of date.
 */
#pragma once
// Annual product output: the year, quantity or value, other exits, the product filters and the
// order of the report.
#include "platform/ui/formulario.h"
#include "reports/producao_anual.h"
#include "reports/telas/filtros_estoque.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmRelProAnual : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmRelProAnual(QWidget* pai = nullptr);

    QLabel* lblAno = nullptr;
    QLineEdit* txtAno = nullptr;
    QRadioButton* optQuantidade = nullptr;
    QRadioButton* Option2 = nullptr; // "Valor de Saída"
    QCheckBox* chkConsiderar = nullptr;
    QCheckBox* chkControlarEstoque = nullptr;
    QCheckBox* chkExibir = nullptr;
    filtros::ParRegistro grupo;
    // Shares its widget with grupo, and so does cmbGrupo; neither is a separate control.
    ui::GrupoOpcoes* optGrupo = nullptr;
    ui::Combo* cmbGrupo = nullptr;
    QRadioButton* optCurvaABC = nullptr;
    QRadioButton* optAlfabetica = nullptr;
    QRadioButton* optReferencia = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    bool mfConsistirFiltros();
    // Expects a year already accepted by mfConsistirFiltros, since unreadable text would become 0.
    relatorios::FiltroProducaoAnual filtro() const;
    void msImprimir();
    void btnImprimir_Click();

protected:
    void aoCarregar() override;
};
