#pragma once
// Financial cash flow screen: a due-date period, the layout, the cash boxes and bank accounts of
// the opening balance and whether the titles of every unit count.
#include "platform/ui/formulario.h"
#include "reports/fluxo_caixa.h"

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

class frmReFlx : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmReFlx(QWidget* pai = nullptr);

    QGroupBox* framaDataTransacao = nullptr;
    QLabel* lblDataInicial = nullptr;
    ui::CaixaMascara* txtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    ui::CaixaMascara* txtDataFinal = nullptr;
    QGroupBox* fraModelo = nullptr;
    ui::GrupoOpcoes* optTipoRelatorio = nullptr;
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
    QGroupBox* fraSaldoFinal = nullptr;
    QLabel* lblSaldoFinal = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    QRadioButton* optConta(int indice) const;
    void msLimpar();
    bool mfConsistirFiltros();
    relatorios::FiltroFluxoCaixa filtro() const;
    void msImprimir();
    void btnImprimir_Click();

protected:
    void aoCarregar() override;

private:
};
