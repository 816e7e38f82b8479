/*
 * Declares a report filter form split the way frmRelFi and frmRelIC are: a reset, a check of the
 * filters, a filtro() that packs the widgets into one value, and a print step beside the button
 * handler. Its one override is the aoCarregar hook of ui::Formulario.
 */
#pragma once
// Result statement screen: the period, synthetic or analytic, the accrual or cash regime, the
// stock valuation and the cost centre.
#include "platform/ui/formulario.h"
#include "reports/demonstracao_resultado.h"

// Forward declarations are enough for the pointers below; a source file that calls into these
// widgets has to include their full headers.
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ui {
class CaixaMascara;
class Combo;
class GrupoOpcoes;
} // namespace ui

class frmRelDF : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmRelDF(QWidget* pai = nullptr);

    QLabel* lblTitulo = nullptr;
    QGroupBox* framaDataTransacao = nullptr;
    QLabel* lblDataInicial = nullptr;
    ui::CaixaMascara* txtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    ui::CaixaMascara* txtDataFinal = nullptr;
    QGroupBox* fraTipo = nullptr;
    ui::GrupoOpcoes* optTipo = nullptr; // 0 "Sintético", 1 "Analítico"
    QGroupBox* fraRegime = nullptr;
    QRadioButton* optRegCompetencia = nullptr;
    QRadioButton* optRegCaixa = nullptr;
    QGroupBox* fraEstoque = nullptr;
    QCheckBox* DemonstrarEstoque = nullptr;
    QCheckBox* chkExibir = nullptr;
    QGroupBox* lblCusto = nullptr;
    ui::Combo* cmbCusto = nullptr;
    QPushButton* btnLimparCusto = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    bool mfConsistirFiltros();
    // Returned by value, so the caller holds its own filter object and not a reference into the
    // form.
    relatorios::FiltroDemonstracao filtro() const;
    void msImprimir();
    void btnImprimir_Click();

protected:
    void aoCarregar() override;
};
