#pragma once
// "Devolução de Cheques e Titulo Negociado": the return of a negotiated title by its buyer,
// with the charges under a chart entry and the debit out of a cash box or current account.
// Saving again replaces the return; "&Excluir" removes it and the title is negotiated again.
#include "platform/ui/formulario.h"
#include "treasury/devolucao_titulos.h"
#include "treasury/telas/campos_caixa.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
class GrupoOpcoes;
} // namespace ui

class frmDevTi : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmDevTi(QWidget* pai = nullptr);

    QLabel* lblNumero;
    QLineEdit* txtNumero;
    QPushButton* bntRaioNumero;
    QPushButton* btnBinoculoNumero;
    QLabel* lblLancamento;
    QLineEdit* txtLancamento;
    QPushButton* btnRaioLancamento;
    QLabel* panCliente;
    QLabel* panComprador;
    QLabel* panCentroCusto;
    QLabel* panSituacao;
    QLabel* panTipoDocumento;
    QLabel* panDataEmissao;
    QLabel* panDataVencimento;
    QLabel* panDataNegociacao;
    QLabel* panValorTitulo;
    QLabel* panValorDebito;
    QGroupBox* fraDebito;
    ui::GrupoOpcoes* optConta; // 0 "Bancos/Conta Corrente", 1 "Conta Caixa"
    QLabel* lblConta;
    ui::Combo* cmbConta;
    QPushButton* btnBuscarConta;
    QLabel* lblDataTransacao;
    ui::CaixaMascara* txtDataTransacao;
    QLabel* lblValorEncargos;
    ui::CaixaMascara* txtValorEncargos;
    QLabel* lblPlano;
    ui::Combo* cmbPlano;
    QPushButton* btnListarPlano;
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    void msLimparTela();
    void msMontarTituloNegociado(const tesouraria::TituloNegociado& t);
    long tituloCarregado() const { return titulo_.lancamentoId; }

protected:
    void aoCarregar() override;

private:
    void carregarPeloNumero();
    void carregarPeloId();
    void pesquisarTitulo();
    void escolherPlano();
    bool mfConsistirDevolucao();
    void gravar();
    void excluir();
    tesouraria::ContaFinanceira contaEscolhida() const;

    // The account combo serves both kinds; its options are numbered as the screen shows them.
    tesouraria::telas::CampoConta conta_;
    tesouraria::TituloNegociado titulo_;
};
