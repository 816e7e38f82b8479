#pragma once
// "Gerenciador de Contas a Receber" / "a Pagar": the titles of the current unit by
// due date, party and status, the summary of open values by due-date band, and the
// entry to every other job of receivables or payables. One form serves both modes;
// the mode comes from gsParametro1 ("Receber" or "Pagar") when it loads.
#include "platform/ui/formulario.h"
#include "receivables/telas/campos_contas.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
namespace ui {
class CaixaMascara;
class Grade;
} // namespace ui

class frmGerenciadorContas : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmGerenciadorContas(QWidget* pai = nullptr);

    QLabel* lblConta = nullptr; // the mode
    QLineEdit* txtTelaID = nullptr;
    QLabel* lblDataInicio = nullptr;
    ui::CaixaMascara* txtDataInicio = nullptr;
    QLabel* lblDataFinal = nullptr;
    ui::CaixaMascara* txtDataFinal = nullptr;
    QPushButton* bntRaioNumero = nullptr; // the search
    contas::telas::CampoPessoa pessoa;
    QPushButton* btnLimparPessoa = nullptr;
    QGroupBox* fraSituacao = nullptr;
    QCheckBox* chkPrevisto = nullptr;
    QCheckBox* chkPago = nullptr;
    QCheckBox* chkAtrasado = nullptr;
    QCheckBox* chkNegociados = nullptr;
    ui::Grade* grdConta = nullptr;
    QGroupBox* fraProcessando = nullptr;
    QProgressBar* prgProcessando = nullptr;
    QLabel* lblProcessando = nullptr;
    QGroupBox* fraResumoFinanceiro = nullptr;
    QLabel* lblTotal = nullptr;
    QLabel* lblAtrasados = nullptr;
    QLabel* lblHoje = nullptr;
    QLabel* lblAmanha = nullptr;
    QLabel* lblAte7Dias = nullptr;
    QLabel* lbl15Dias = nullptr;
    QLabel* lbl30Dias = nullptr;
    QLabel* lbl30Apos = nullptr;
    QPushButton* btnGravar = nullptr; // "&Lançar"
    QPushButton* btnBaixar = nullptr;
    QGroupBox* fraTipoBaixa = nullptr;
    QRadioButton* optIndividual = nullptr;
    QRadioButton* optEmLote = nullptr;
    QPushButton* btnRenegociar = nullptr;
    QPushButton* btnImprimirLancamentos = nullptr;
    QGroupBox* fraTipoRelatorio = nullptr;
    QRadioButton* optLancamentos = nullptr;
    QRadioButton* frmBaixas = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    QString modo() const { return modo_; }
    // What the entry and settlement windows call when they close with "&Sair".
    void msMontarGridConta();
    void msConsultarValoresAberto();
    void msLimpar();

    long telaAcesso() const override;

protected:
    void aoCarregar() override;
    void aoAtivar() override;
    bool aoDescarregar() override;
    void aoTeclarFormulario(int& codigo, Qt::KeyboardModifiers modificadores) override;

private:
    bool mfConsistirFiltro();
    long senso() const;
    bool receber() const;
    // Screen numbers of the mode: receivables first.
    long tela(long plReceber, long plPagar) const { return receber() ? plReceber : plPagar; }
    void abrirModal(const char* nome, long plTela);
    void abrirRelatorio(const char* nome, long plTela);
    void zerarResumo();
    void configurarGrade();

    QString modo_;
};
