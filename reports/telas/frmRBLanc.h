#pragma once
// Settlements listing: the settlements of the current unit's receivables or payables by a date
// kind and period, the account they went through, the account plan, cost centre, document kind
// and party. gsParametro1 ("Receber" or other) chooses the mode and glTelaID the screen checked.
#include "platform/ui/formulario.h"
#include "reports/baixas_relatorio.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class CaixaMascara;
class Combo;
class GrupoOpcoes;
} // namespace ui

class frmRBLanc : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmRBLanc(QWidget* pai = nullptr);

    QLabel* lblLancamento = nullptr;
    QGroupBox* framaDataTransacao = nullptr;
    QLabel* lblDataInicial = nullptr;
    ui::CaixaMascara* txtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    ui::CaixaMascara* txtDataFinal = nullptr;
    QGroupBox* frameFiltro = nullptr;
    ui::GrupoOpcoes* optFiltro = nullptr;
    QGroupBox* fraConta = nullptr;
    ui::GrupoOpcoes* optConta = nullptr;
    ui::Combo* cmbConta = nullptr;
    QPushButton* btnLimparConta = nullptr;
    QGroupBox* frameSenso = nullptr;
    ui::GrupoOpcoes* optSenso = nullptr;
    QLabel* lblCliente = nullptr;
    ui::Combo* cmbCliente = nullptr;
    QLineEdit* txtCliente = nullptr;
    QPushButton* btnRaioCliente = nullptr;
    QPushButton* btnLimparPessoa = nullptr;
    QGroupBox* fraPlano = nullptr;
    ui::Combo* cmbPlano = nullptr;
    QPushButton* btnLimparPlano = nullptr;
    QGroupBox* lblCusto = nullptr;
    ui::Combo* cmbCusto = nullptr;
    QPushButton* btnLimparCusto = nullptr;
    QLabel* lblTipoPagamento = nullptr;
    ui::Combo* cmbTipoPagamento = nullptr;
    QPushButton* btnLimparTipoPagamento = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    bool mfConsistirFiltros();
    relatorios::FiltroBaixas filtro() const;
    void msImprimirLancamento();
    void btnImprimir_Click();

protected:
    void aoCarregar() override;
    bool aoDescarregar() override;
    long telaAcesso() const override;

private:
    long tela_ = 107;
};
