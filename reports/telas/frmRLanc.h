/*
 * Gathers the filter controls of the titles listing as public pointers, null until assigned, so
 * code outside the class can reach each widget directly. The choices leave the form through two
 * const methods, filtro() and textos(), which return their results by value. Loading, unloading
 * and the access number are supplied to the ui::Formulario base through protected overrides.
 */
#pragma once
// Receivables and payables listing: the titles of the current unit by a date kind and period,
// situation, party, seller or buyer, card administrator, account, cost centre and document kind.
// gsParametro1 ("Receber" or other) chooses the mode and glTelaID the screen checked.
#include "platform/ui/formulario.h"
#include "reports/lancamentos_relatorio.h"

// The class holds pointers only, so forward declarations are enough here; code that calls methods
// on these widgets has to include their full headers.
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class CaixaMascara;
class Combo;
class GrupoOpcoes;
} // namespace ui

class frmRLanc : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmRLanc(QWidget* pai = nullptr);

    QLabel* lblLancamento = nullptr;
    QGroupBox* framaDataTransacao = nullptr;
    QLabel* lblDataInicial = nullptr;
    ui::CaixaMascara* txtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    ui::CaixaMascara* txtDataFinal = nullptr;
    QGroupBox* frameFiltro = nullptr;
    ui::GrupoOpcoes* optFiltro = nullptr;
    QGroupBox* frameSituacao = nullptr;
    QCheckBox* chkAtrasado = nullptr;
    QCheckBox* chkPago = nullptr;
    QCheckBox* chkPrevisto = nullptr;
    QCheckBox* chkNegociados = nullptr;
    QCheckBox* chkCancelados = nullptr;
    QGroupBox* frameSenso = nullptr;
    ui::GrupoOpcoes* optSenso = nullptr;
    QLabel* lblCliente = nullptr;
    ui::Combo* cmbCliente = nullptr;
    QLineEdit* txtCliente = nullptr;
    QPushButton* btnRaioCliente = nullptr;
    QPushButton* btnLimparPessoa = nullptr;
    QLabel* lblVendedor = nullptr;
    ui::Combo* cmbVendedor = nullptr;
    QLineEdit* txtVendedor = nullptr;
    QPushButton* btnRaioVendedor = nullptr;
    QPushButton* btnLimparVendedor = nullptr;
    QLabel* lblAdmCartao = nullptr;
    ui::Combo* cmbAdmCartao = nullptr;
    QPushButton* btnAdmCartao = nullptr;
    QGroupBox* fraPlano = nullptr;
    ui::Combo* cmbPlano = nullptr;
    QPushButton* btnLimparPlano = nullptr;
    // A QGroupBox despite its lbl prefix, so its caption is read with title() and not with text().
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
    relatorios::FiltroLancamentos filtro() const;
    relatorios::TextosLancamentos textos() const;
    void msImprimirLancamento();
    void btnImprimir_Click();

protected:
    void aoCarregar() override;
    bool aoDescarregar() override;
    long telaAcesso() const override;

private:
    // Holds 106 from construction until something assigns another number; each form instance has
    // its own copy.
    long tela_ = 106;
};
