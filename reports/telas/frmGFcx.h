#pragma once
// Cash-flow chart: the daily running balance of a due-date period, from the balance of the
// chosen cash boxes and bank accounts, drawn and printed as a picture.
#include "platform/ui/formulario.h"
#include "reports/graficos_financeiros.h"
#include "reports/telas/graficos_gerenciais.h"

class QChart;
class QChartView;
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

class frmGFcx : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmGFcx(QWidget* pai = nullptr);

    QLabel* lblDataInicial = nullptr;
    ui::CaixaMascara* txtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    ui::CaixaMascara* txtDataFinal = nullptr;
    QPushButton* btnProcessaGrafico = nullptr;
    QGroupBox* frameContaC = nullptr;
    QGroupBox* frameContaB = nullptr;
    // optConta(0) and (1) choose among the cash boxes, (2) and (3) among the bank accounts.
    ui::GrupoOpcoes* optContaCaixa = nullptr;
    ui::GrupoOpcoes* optContaBanco = nullptr;
    ui::Combo* cmbCaixa = nullptr;
    QPushButton* btnPesquisarCaixa = nullptr;
    ui::Combo* cmbBanco = nullptr;
    QPushButton* btnPesquisarBanco = nullptr;
    QCheckBox* chkUnidadeOperacional = nullptr;
    QLabel* lblSaldoInicial = nullptr;
    QLabel* lblSaldoFinal = nullptr;
    QChartView* chtGrafico = nullptr;
    QGroupBox* fraModeloGrafico = nullptr;
    ui::Combo* cmbModeloGrafico = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    QRadioButton* optConta(int indice) const;
    QChart* grafico() const;
    void msLimpar();
    bool mfConsistirFiltros();
    relatorios::FiltroFluxoCaixa filtro() const;
    void btnProcessaGrafico_Click();

protected:
    void aoCarregar() override;

private:
    void redesenhar();

    graficos::Desenho desenho_; // what the chart shows, redrawn on a model change
    bool limpando_ = false;     // the options marked by the window draw nothing
};
