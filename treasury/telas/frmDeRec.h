#pragma once
// "Desconto de Títulos - Recebimentos": the buyer's credits of one discount operation, into a
// cash box or a current account. Opened modally by the discount screen only, whose write
// permission it uses.
#include "platform/ui/formulario.h"
#include "treasury/desconto_recebimentos.h"
#include "treasury/telas/campos_caixa.h"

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

class frmDeRec : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmDeRec(QWidget* pai = nullptr);

    QGroupBox* fraConta;
    ui::GrupoOpcoes* optConta; // 0 "Caixa", 1 "Conta Corrente"
    QLabel* lblContaCreditada;
    ui::Combo* cmbContaCreditada;
    QLabel* lblDataCredito;
    ui::CaixaMascara* txtDataCredito;
    QLabel* lblTipo;
    ui::Combo* cmbTipo;
    QLabel* lblNumeroDocumento;
    QLineEdit* txtNumeroDocumento;
    QGroupBox* fraHistorico;
    QLabel* lblDescricao;
    QLineEdit* txtDescricao;
    QLabel* lblSituacao;
    ui::Combo* cmbSituacao;
    QLabel* lblValorRecebido;
    ui::CaixaMascara* txtValorRecebido;
    QLabel* panTitulosNegociados;
    QLabel* panDesconto;
    QLabel* panValorLiquido;
    QLabel* panValorCreditado;
    ui::Grade* grdRecebimentos;
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    // The write permission of the opener.
    void definirPermissao(qint16 piPermissao) { permissao_ = piPermissao; }
    void msLimpar();
    void msMontarGridRecebimentos();
    long creditoCarregado() const { return creditoId_; }

protected:
    void aoCarregar() override;
    void aoTeclarFormulario(int& codigo, Qt::KeyboardModifiers modificadores) override;

private:
    void msMontarTotais();
    void msConfigurargrdRecebimentos();
    void msPegaLancamentoCredita(long plLancamentoId);
    void msMontarComboSituacao();
    bool mfConsistirRecebimento();
    void gravar();
    void excluir();
    void sair();
    void historicoPadrao();

    tesouraria::telas::CampoConta conta_;
    long operacao_ = 0;
    long comprador_ = 0;
    long centroCusto_ = 0;
    long creditoId_ = 0;
    double liquido_ = 0;
    double creditado_ = 0;
    qint16 permissao_ = 0;
};

// Opens the credits of the operation modally with the opener's write permission.
void gfReceberDesconto(long plOperacao, long plComprador, long plCentroCusto, qint16 piPermissao);
