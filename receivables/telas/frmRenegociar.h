/*
 * Declares the renegotiation window, its widgets and the state behind them. The widgets are public
 * and start as null until the constructor creates them. A caller shows the form, aoCarregar clears
 * it, and from then on the handlers set up by ligarControles drive the private steps. The loaded
 * number lives in a property of txtNumero and is read through numero(), while titulos_ mirrors the
 * grid.
 */
#pragma once
// "Renegociação de Títulos": a client's open and overdue receivables with their fine and
// daily interest on a base date, the chosen ones replaced by new installments of a payment
// condition; a stored renegotiation looked up, printed or deleted. The manager opens it
// modal in receivables mode.
#include "platform/ui/formulario.h"
#include "receivables/renegociacao.h"
#include "receivables/telas/campos_contas.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
class Grade;
} // namespace ui

class frmRenegociar : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmRenegociar(QWidget* pai = nullptr);

    QLabel* lblNumero = nullptr;
    QLineEdit* txtNumero = nullptr;
    QPushButton* bntRaioNumero = nullptr;
    QPushButton* btnBinoculoNumero = nullptr;
    QLabel* lblData = nullptr;
    ui::CaixaMascara* txtData = nullptr;
    QLabel* lblDataBase = nullptr;
    ui::CaixaMascara* txtDataBase = nullptr;
    // The client's fields as one group, created by criarCampoPessoa with the rules set in the
    // constructor.
    contas::telas::CampoPessoa pessoa;
    QPushButton* btnLimparPessoa = nullptr;
    QLabel* lblCusto = nullptr;
    ui::Combo* cmbCusto = nullptr;
    QCheckBox* chkTodosIndices = nullptr;
    QLabel* lblMulta = nullptr;
    ui::CaixaMascara* txtMulta = nullptr;
    QLabel* lblJuros = nullptr;
    ui::CaixaMascara* txtJuros = nullptr;
    QPushButton* btnAtualizarTitulos = nullptr;
    ui::Grade* grdTitAberto = nullptr;
    QLabel* panTotalAberto = nullptr;
    QLabel* lblTipoPagamento = nullptr;
    ui::Combo* cmbTipoPagamento = nullptr;
    QLabel* lblCondicoes = nullptr;
    ui::Combo* cmbCondicoes = nullptr;
    QLabel* lblDataVencimento = nullptr;
    // Enabled only for conditions with a single due date; validation and saving ignore it while
    // disabled.
    ui::CaixaMascara* txtDataVencimento = nullptr;
    QLabel* lblAcrescimo = nullptr;
    ui::Combo* cmbAcrescimo = nullptr;
    QLabel* lblDesconto = nullptr;
    ui::Combo* cmbDesconto = nullptr;
    QLabel* lblValorTotalTiulos = nullptr;
    QLabel* panValorTotalTiulos = nullptr;
    QLabel* panValorTotalJurosMulta = nullptr;
    QLabel* lblTxtDesconto = nullptr;
    ui::CaixaMascara* txtDesconto = nullptr;
    QLabel* panValorTotal = nullptr;
    QLabel* lblObs = nullptr;
    QLineEdit* txtObs = nullptr;
    QPushButton* btnBuscarGerados = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    void msMontar();
    // Replaces titulos_ and the grid together and drops the selection marks.
    void msMontarGridTitulos(const QList<long>& psSituacaoId, const QDate& pdtDataBase);
    void mfCalcularTotalNegociado();
    void ApurarValorTotal();
    void msImprimir();

    long telaAcesso() const override;

protected:
    void aoCarregar() override;

private:
    void ligarControles();
    bool mfConsistirIndices();
    bool mfConsistirNegociacao();
    void msGerar();
    void msExcluir();
    void msLimparFinanceiro();
    void msConfigurarGridTitAberto();
    void aplicarIndices();
    void travar();
    // Number of the stored negotiation on screen, or 0 for a new one.
    long numero() const;

    // Pagar or Receber, set in aoCarregar; it decides the access code.
    QString modo_;
    // Title i is on row i + 1, so sorting or removing rows in the grid alone would make the marks
    // point at other titles.
    QList<contas::TituloRenegociado> titulos_; // the grid's rows, in order
};
