#pragma once
// "Controle de Cheques": one received or issued cheque with its bank data, issuer and the
// settlements it paid. Opened modally by the cheque list (full size, with the settlements)
// and by the settlement screen (cheque data only), which ties its settlement to the key the
// window leaves in glParametro2 after a save. It writes with its opener's permission.
#include "platform/ui/formulario.h"
#include "receivables/controle_cheque.h"
#include "treasury/controle_cheque.h"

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

class frmChequ : public ui::Formulario, public contas::ReceptorChequeBaixa {
    Q_OBJECT
public:
    explicit frmChequ(QWidget* pai = nullptr);

    QLabel* lblPessoa;
    ui::Combo* cmbCliente;
    QGroupBox* fraDados;
    ui::GrupoOpcoes* optTipo; // 0 "Próprio", 1 "Terceiro"
    QLabel* lblDataEmissao;
    ui::CaixaMascara* txtDataEmissao;
    QLabel* lblValorCheque;
    ui::CaixaMascara* txtValorCheque;
    QLabel* lblEmitente;
    QLineEdit* txtEmitente;
    QLabel* lblCnpjCpf;
    ui::CaixaMascara* txtCnpjCpf;
    QLabel* lblDI;
    QLineEdit* txtDI;
    QLabel* lblTelefone;
    QLineEdit* txtTelefone;
    QLabel* lblBanco;
    QLineEdit* txtBanco;
    QLabel* lblAgencia;
    QLineEdit* txtAgencia;
    QLabel* lblConta;
    QLineEdit* txtConta;
    QLabel* lblCheque;
    QLineEdit* txtCheque;
    QLabel* lblVencimento;
    ui::CaixaMascara* txtVencimento;
    QLabel* lblCompensacao;
    ui::CaixaMascara* txtCompensacao;
    QLineEdit* txtObservacao;
    QGroupBox* fraLancamentos;
    ui::Grade* grdLancamento;
    QPushButton* btnBuscarTitulos;
    QPushButton* btnExcluirTitulo;
    QLabel* panValorVinculado;
    QLineEdit* txtLancamento; // hidden: the settlement clicked in the grid
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    // From the cheque list: the direction, the cheque (0 for a new one) and the list's permission.
    void abrirDaLista(bool pbRecebido, long plChequeId, qint16 piPermissao);
    // From the settlement screen: a new cheque pre-filled from the settlement, its party fixed.
    void prepararChequeBaixa(const contas::ChequeDaBaixa& pdCheque) override;
    long chequeAtual() const { return cheque_; }

    void msLimpar();
    void msMontar();
    void msMontarLancamentos();

protected:
    void aoCarregar() override;

private:
    void definirDirecao(bool recebido);
    void aplicarEmitente(bool naGravacao);
    bool mfConsistir();
    tesouraria::Cheque chequeDaTela() const;
    void gravar();
    void excluir();
    void buscarTitulos();
    void excluirTitulo();
    void configurarGrade();

    long cheque_ = 0;
    bool recebido_ = true;
    bool financeiro_ = false; // opened by the settlement screen
    qint16 permissao_ = 0;
};
