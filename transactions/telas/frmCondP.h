#pragma once
// The register of payment conditions. The window's state goes to and from
// transacoes::CondicaoPagamento; the load, the checks against other conditions
// and the save are the core's.
#include "platform/ui/formulario.h"
#include "transactions/condicao_pagamento.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace ui {
class CaixaMascara;
class Combo;
class GrupoOpcoes;
} // namespace ui

class frmCondP : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmCondP(QWidget* pai = nullptr);

    QLabel* lblTipoPagamento;
    ui::Combo* cmbTipoPagamento;
    QLabel* lblDescricao;
    ui::Combo* cmbDescricao;
    QGroupBox* fraEntrada;
    ui::GrupoOpcoes* optEntrada; // 0 "Sem Entrada", 1 "Com Entrada (%)", 2 "Com Entrada no valor das Parcelas"
    ui::CaixaMascara* txtPercentualEntrada;
    QLabel* lblQuantidade;
    QLineEdit* txtQuantidade;
    QLabel* lblPeriodo;
    QLineEdit* txtPeriodo;
    QLabel* lblDias;
    QLabel* lblDiasPrimeira;
    QLineEdit* txtDiasPrimeira;
    QGroupBox* fraJuros;
    ui::GrupoOpcoes* optTipoJuros; // 0 "Sem Juros", 1 "Juros Simples", 2 "Juros Compostos"
    QGroupBox* fraTaxa;
    ui::CaixaMascara* txtTaxa;
    QGroupBox* fraMulta;
    ui::CaixaMascara* txtPercMulta;
    QGroupBox* fraBaixa;
    QCheckBox* chkBaixa;
    QLabel* lblBaixa;
    ui::GrupoOpcoes* optConta; // 0 "Caixa", 1 "Conta Corrente"
    ui::Combo* cmbConta;
    QPushButton* btnBuscarConta;
    QGroupBox* fraConvenio;
    QLabel* lblConvenio;
    ui::Combo* cboConvenio;
    QGroupBox* fraPagamento;
    ui::Combo* cmbPagamento;
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    // The condition loaded (0: a new one).
    long condicaoCarregada() const;

    void msLimpar();
    void msMontar();
    void msMontarComboPagamento();
    bool mfConsistir();
    bool mfVerificarDuplicidade();
    bool mfVerificarCondicaoDinheiro();

protected:
    void aoCarregar() override;

private:
    void montarLayout();
    void ligarEventos();
    void aplicarEntrada(int piIndice);
    void aplicarJuros(int piIndice);
    void aplicarBaixa();
    void aplicarTipoPagamento();
    void listarContas();
    void abrirCadastroConta();
    void mostrarDias();
    void gravar();
    void excluir();
    transacoes::CondicaoPagamento lerTela() const;
    bool consistirContaBaixa();
};
