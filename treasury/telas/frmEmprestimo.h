/*
 * Holds the screen state of one loan contract: the input widgets, the grid of installments and the
 * number of the contract on screen. Widgets and the calculating, checking and clearing methods are
 * public, while saving, deleting, printing and searching stay private to the form. The screen is
 * turned into a tesouraria::Emprestimo by lerTela, and id_ is readable from outside through
 * contratoCarregado.
 */
#pragma once
// "Capital de Giro / Emprestimos": one loan or working-capital contract (the creditor, the
// account credited, the figures the creditor gives and the chart accounts), its installments
// and the printed contract. The core writes the contract and its titles in one transaction.
#include "platform/ui/formulario.h"
#include "receivables/telas/campos_contas.h"
#include "treasury/emprestimos.h"
#include "treasury/telas/campos_caixa.h"

// Forward declarations are enough for members held as pointers. credor and conta_ are held by
// value, so their headers have to be included above.
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
class Grade;
class GrupoOpcoes;
} // namespace ui

class frmEmprestimo : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmEmprestimo(QWidget* pai = nullptr);

    QGroupBox* fraCliente;
    contas::telas::CampoPessoa credor; // txtCliente, btnRaioCliente, cmbCliente
    QPushButton* btnBuscarCliente;
    QLabel* lblCusto;
    ui::Combo* cmbCusto;
    QLabel* lblNumero;
    QLineEdit* txtNumero;
    QPushButton* bntRaioNumero;
    QPushButton* btnBinoculoNumero;
    QLabel* lblDataTransacao;
    ui::CaixaMascara* txtDataTransacao;
    ui::GrupoOpcoes* optConta;
    QCheckBox* chkBaixa;
    QLabel* lblTipo;
    ui::Combo* cmbTipo;
    QLabel* lblDescricao;
    QLineEdit* txtDescricao;
    QLabel* lblNumeroContrato;
    QLineEdit* txtNumeroContrato;
    QLabel* lblConta;
    ui::Combo* cmbConta;
    QLabel* lblValorCredito;
    ui::CaixaMascara* txtValorCredito;
    ui::Combo* cmbPlanoReceita;
    QLabel* lblJuros;
    QLabel* panJuros;
    ui::Combo* cmbPlanoDespesasJuros;
    QLabel* lblEmprestimo;
    QLabel* panEmprestimo;
    ui::Combo* cmbPlanoDespesasTotal;
    QLabel* lblQuantidadeParcelas;
    QLineEdit* txtQuantidadeParcelas;
    QLabel* lblTaxaJurosReal;
    QLabel* panTaxaJurosReal;
    QLabel* lblValorParcela;
    ui::CaixaMascara* txtValorParcela;
    QLabel* lblDataPrimeiroVencimento;
    ui::CaixaMascara* txtDataPrimeiroVencimento;
    QLabel* lblDias;
    QLineEdit* txtDias;
    ui::Grade* grdPagar;
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnImprimir;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    void msLimpar();
    void msCalcular();
    bool mfConsistirContrato();
    void msMontar();
    // Gives 0 on a newly constructed form, as id_ starts there.
    long contratoCarregado() const { return id_; }

protected:
    void aoCarregar() override;

private:
    void listarFixas();
    void msConfigurarGridPagar();
    void msMontarGridParcelas();
    void gravar();
    void excluir();
    void imprimir();
    void pesquisar();
    bool consistirTipo();
    // Being const, it cannot change id_ or conta_; the caller receives its own copy of the
    // contract.
    tesouraria::Emprestimo lerTela() const;
    qint16 permissao() const;

    tesouraria::telas::CampoConta conta_;
    // Number of the contract on screen, with 0 as the starting value.
    long id_ = 0;
};
