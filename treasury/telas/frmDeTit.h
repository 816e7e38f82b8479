#pragma once
// "Desconto de Cheques e Titulos": one discount operation (negotiation date, buyer, cost
// centre, the chart entry charged with the discount, the titles, the discount and the
// automatic settlement), its buyer's credits ("&Receber") and its report ("&Imprimir").
#include "platform/ui/formulario.h"
#include "receivables/telas/campos_contas.h"
#include "treasury/desconto_titulos.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
class Grade;
} // namespace ui

class frmDeTit : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmDeTit(QWidget* pai = nullptr);

    QLabel* lblNumero;
    QLineEdit* txtNumero;
    QPushButton* bntRaioNumero;
    QPushButton* btnBinoculoNumero;
    QLabel* lblDataTransacao;
    ui::CaixaMascara* txtDataTransacao;
    QGroupBox* fraComprador;
    contas::telas::CampoPessoa comprador; // txtCliente, btnRaioCliente, cmbCliente
    QPushButton* btnBuscarCliente;
    QLabel* lblCusto;
    ui::Combo* cmbCusto;
    QGroupBox* fraPlano;
    QLabel* lblPlano;
    ui::Combo* cmbPlano;
    QPushButton* btnBuscarPlano;
    QGroupBox* fraTitulos;
    ui::Grade* gridTitulos;
    QPushButton* btnGravarTitulo;
    QPushButton* btnExcluirTitulo;
    QCheckBox* chkBaixa;
    QLabel* lblValorDesconto;
    ui::CaixaMascara* txtValorDesconto;
    QLabel* lblTitulosNegociados;
    QLabel* panTitulosNegociados;
    QLabel* panValorLiquido;
    QLabel* lblMediaJuros;
    QLabel* lblDias;
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnReceber;
    QPushButton* btnImprimir;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    void msLimpar();
    void msMontar(long plOperacao);
    void msCalculaTotais();
    long operacaoCarregada() const { return operacao_.id; }

protected:
    void aoCarregar() override;

private:
    void listarCentros();
    void msConfigurarGridTitulos();
    void adicionarTitulo();
    void excluirTitulo();
    void acrescentarLinha(const tesouraria::TituloDescontado& t);
    bool mfConsistirTituloDuplicatado(long plLancamentoId) const;
    void mfCalculaMediaJuros();
    void mfCalculaMediaDias();
    void mfRecalculaDias();
    bool mfConsistirDesconto();
    void carregarPeloNumero();
    void pesquisarOperacao();
    void gravar();
    void excluir();
    void receber();
    void imprimir();
    double total() const;
    double desconto() const;
    tesouraria::OperacaoDesconto lerTela() const;
    qint16 permissao() const;

    tesouraria::OperacaoDesconto operacao_;       // the loaded keys; id 0 for a new operation
    QList<tesouraria::TituloDescontado> titulos_; // one per grid row
};
