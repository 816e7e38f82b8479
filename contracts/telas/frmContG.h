/*
 * Declares a form with three tabs whose controls are public pointer members. The three private
 * builders montarDadosGerais, montarContratos and montarResumo each receive a tab page, create the
 * controls for it and store them in these members. Most of the pointers have no initializer, so a
 * tab's builder has to run before any method reads its controls. Two ids, grupo_ and contrato_,
 * tell which group and which participant contract are current; both start at 0 and are readable
 * from outside through grupo() and contrato().
 */
#pragma once
// "Extra Projetos": a contract group (one activity for a company) and the contracts of its
// participants, each with its installment preview. Receivables come only from approving the
// contracts in the contract register.
#include "contracts/grupos_contrato.h"
#include "platform/ui/formulario.h"

#include <array>

// Forward declarations are enough here because the class holds these types only through pointers;
// a source file that calls their methods must include the real headers.
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class Abas;
class CaixaMascara;
class Combo;
class Grade;
} // namespace ui

class frmContG : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmContG(QWidget* pai = nullptr);

    // The values also index btnSair, so they must stay contiguous from 0, and a fourth tab would
    // need a larger array.
    enum Aba { kDadosGerais = 0, kContratos, kResumoFinanceiro };
    ui::Abas* SSTab1;

    // "Dados Gerais" (the group); cmbPessoa 0 "Empresa", 1 "Vendedor", 3 "Cliente" (the participant)
    QLabel *lblNumero, *lblDataTransacao, *lblSituacao;
    QLineEdit* txtNumero;
    QPushButton *bntRaioNumero, *btnBinoculoNumero;
    ui::CaixaMascara* txtDataTransacao;
    ui::Combo* cmbSituacao;
    // The person arrays are filled at 0, 1 and 3 only. Slot 2 keeps the nullptr given by the
    // braces, so a loop over the arrays must skip it or test the pointer.
    std::array<QLabel*, 4> lblPessoa{};
    std::array<QLineEdit*, 4> txtCodigoPessoa{}, txtPessoa{};
    std::array<ui::Combo*, 4> cmbPessoa{};
    std::array<QPushButton*, 4> btnRaioCodigoPessoa{}, btnRaioPessoa{}, btnBuscarPessoa{};
    QGroupBox *fraColaborador, *fraAtividade, *fraLocal, *fraDiaSemana, *fraHorario, *fraObservacao;
    QLabel* lblProfessor;
    QLineEdit *txtCodigoColaborador, *txtColaborador;
    ui::Combo *cmbProfessor, *cmbAtividade, *cmbLocal;
    QPushButton *btnBuscarProfessor, *btnBuscarAtividade, *btnBuscarLocal;
    std::array<QCheckBox*, 8> chkDia{};
    ui::CaixaMascara *txtHoraInicial, *txtHoraFinal;
    QLabel *lblValorVenda, *lblValorCusto;
    QLineEdit *txtValorVenda, *txtValorCusto, *txtObservacao;
    QLabel *lblTotalParticipantes, *lblValorContratos;
    QPushButton *btnGravar, *btnExcluir, *btnLimpar;

    // "Contratos"
    QLabel *lblPeriodicidade, *lblTipoPagamento, *lblParcelas, *lblDataPrimeiraParcela, *lblDataInicial, *lblDataFinal;
    ui::Combo *cmbPeriodicidade, *cmbTipoPagamento;
    QPushButton* btnBuscarPeriodicidade;
    QLineEdit *txtParcelas, *txtValorContrato;
    ui::CaixaMascara *txtDataPrimeiraParcela, *txtDataInicial, *txtDataFinal;
    QGroupBox *fraCliente, *fraValorContrato;
    QLabel* panLocalContrato;
    QPushButton *btnBuscarLocalContrato, *btnVisualizar;
    ui::Grade* grdContrato;
    QPushButton *btnGravarContrato, *btnExcluirContrato, *btnLimparContrato;

    // "Resumo Financeiro"
    QLabel *lblResumoCliente, *lblResumoResponsavel, *lblResumoNumeroContrato, *lblResumoCondicoes,
        *lblResumoPeriodicidade, *lblResumoValorContrato, *lblResumoVigenciaInicial, *lblResumoVigenciaFinal,
        *lblResumoTotalParticipantes, *lblResumoTotalAtividade;
    ui::Grade* grdPagamento;
    QPushButton* btnImprimir;

    // One button per tab, indexed by Aba. The tab builders read these slots without creating the
    // buttons, so they must be filled first.
    std::array<QPushButton*, 3> btnSair{};

    long grupo() const { return grupo_; }
    long contrato() const { return contrato_; }

    void msMontar();
    void msLimpar();
    void msLimparContrato();
    void msLimparResumoFinanceiro();
    void msMontarGridContrato();
    void msMontarGridPagamento();
    void msMontarResumoFinanceiro();

protected:
    void aoCarregar() override;

private:
    // The tabs (frmContG_layout.cpp).
    void montarDadosGerais(QWidget* aba);
    void montarContratos(QWidget* aba);
    void montarResumo(QWidget* aba);
    void ligarPessoas();
    void ligarGrupo();
    void ligarContrato();
    void escolherPessoa(int i);
    bool mfConsistirGrupo();
    bool mfConsistirContrato();
    contratos::GrupoContrato lerGrupo() const;
    void aoGravar();
    void aoGravarContrato();
    void carregarContrato(long plContratoId);
    void atualizarTotais();
    void habilitarPelaSituacao(long plSituacao);
    void abrirParcela();
    void msImprimirParcelas();
    // The permission travels in the form's tag. A tag that is not a number gives 0, and the cast
    // keeps only 16 bits, so 65537 would come out as 1.
    qint16 permissao() const { return qint16(tag().toInt()); }

    long grupo_ = 0;    // the number box's tag: 0 for a new group
    long contrato_ = 0; // the current participant contract, 0 for a new one
};
