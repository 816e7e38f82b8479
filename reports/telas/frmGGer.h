#pragma once
// Management analysis: monthly totals of sales, of services or of both side by side, drawn as a
// chart and printed as a picture.
#include "platform/ui/formulario.h"
#include "reports/graficos_financeiros.h"
#include "reports/telas/graficos_gerenciais.h"

class QChart;
class QChartView;
class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace ui {
class CaixaMascara;
class Combo;
} // namespace ui

class frmGGer : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmGGer(QWidget* pai = nullptr);

    QLabel* lblTipoGrafico = nullptr;
    ui::Combo* cboTipoGrafico = nullptr;
    QLabel* lblDataInicial = nullptr;
    ui::CaixaMascara* txtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    ui::CaixaMascara* txtDataFinal = nullptr;
    ui::CaixaMascara* txtDtInicial = nullptr; // never shown: the full dates of the months
    ui::CaixaMascara* txtDtFinal = nullptr;
    QPushButton* btnProcessaGrafico = nullptr;
    QGroupBox* fraOpcoes = nullptr;
    QCheckBox* chkLegenda = nullptr;
    QCheckBox* chkUnidadeOperacional = nullptr;
    QGroupBox* fraProcesso = nullptr;
    QProgressBar* prgProgresso = nullptr;
    QChartView* chtGrafico = nullptr;
    QGroupBox* fraModeloGrafico = nullptr;
    ui::Combo* cmbModeloGrafico = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    QChart* grafico() const;
    void msLimpar();
    bool mfConsistirFiltros();
    void btnProcessaGrafico_Click();

protected:
    void aoCarregar() override;

private:
    void escolherAnalise();
    void desenharAnalise(relatorios::AnaliseGerencial analise);
    void redesenhar();

    graficos::Desenho desenho_; // what the chart shows, redrawn on a model change
};
