#pragma once
// "Contratos": the contract record of the current unit, its objects (work group "Objetos"),
// its installment preview and its approval into receivables.
#include "contracts/clausulas_contrato.h"
#include "contracts/contrato.h"
#include "parties/contrato_participantes.h"
#include "platform/ui/formulario.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace ui {
class Abas;
class CaixaMascara;
class Combo;
class Grade;
class GrupoOpcoes;
} // namespace ui

class frmContr : public ui::Formulario, public AtualizacaoParticipantes {
    Q_OBJECT
public:
    explicit frmContr(QWidget* pai = nullptr);

    enum Aba { kDadosGerais = 0, kAtividades, kObjetos, kClausulas, kResumoFinanceiro };
    ui::Abas* SSTab1;

    // "Dados Gerais"
    QLabel* lblNumero;
    QLineEdit* txtNumero;
    QPushButton *bntRaioNumero, *btnBinoculoNumero;
    QLabel* lblDataTransacao;
    ui::CaixaMascara* txtDataTransacao;
    std::array<QLabel*, 3> lblPessoa{};
    std::array<QLineEdit*, 3> txtCodigoPessoa{}, txtPessoa{};
    std::array<ui::Combo*, 3> cmbPessoa{};
    std::array<QPushButton*, 3> btnRaioCodigoPessoa{}, btnRaioPessoa{}, btnBuscarPessoa{};
    QLabel *lblSituacao, *lblProjeto, *lblCusto, *lblTipoPagamento, *lblPeriodicidade;
    ui::Combo *cmbSituacao, *cmbProjeto, *cmbCusto, *cmbTipoPagamento, *cmbPeriodicidade;
    QPushButton *btnBuscarProjeto, *btnBuscarPeriodicidade, *btnBuscarLocalContrato, *btnVisualizar;
    ui::GrupoOpcoes *optTipoContrato, *optDiaVencimento;
    QLabel* panLocalContrato;
    QLabel *lblParcelas, *lblDataPrimeiraParcela, *lblDataInicial, *lblDataFinal, *lblValorContrato, *lblAdiantamento;
    QLineEdit *txtParcelas, *txtValorContrato, *txtAdiantamento;
    ui::CaixaMascara *txtDataPrimeiraParcela, *txtDataInicial, *txtDataFinal;
    QPlainTextEdit* txtObservacao;
    QLabel *lblTotaldeAtividades, *lblTotalAtividades, *lblResumo, *lblTotalParticipantes;
    QPushButton *btnGravar, *btnExcluir, *btnLimpar;

    // "Objetos "
    QLabel* lblObjeto;
    ui::Combo* cmbObjeto;
    QPushButton* btnBuscarObjeto;
    std::array<QLabel*, 12> lblCampo{};
    std::array<QLineEdit*, 12> txtCampo{};
    QLabel *lblDataInstalacao, *lblNotaFiscalComodato, *lblSistema, *lblServico, *lblValorServico,
        *lblQuantidadeServico;
    ui::CaixaMascara *txtDataInstalacao, *txtDataDesinstalacao;
    QLineEdit *txtNotaFiscalComodato, *txtSistema, *txtServico, *txtValorServico, *txtQuantidadeServico,
        *txtValorPropocional, *txtOutrasInformacoes, *txtTransacaoObjeto;
    QPushButton *btnRaioServico, *btnBuscarServico;
    ui::Combo* cmbServico;
    QLabel *lblValorTotal, *panPercentualISS, *panValorISS;
    ui::Grade* grdObjeto;
    QPushButton *btnGravarObjeto, *btnExcluirObjeto, *btnLimparObjeto;

    // "Atividades "
    QLabel *lblAtividade, *lblLocal, *lblProfessor;
    ui::Combo *cmbAtividade, *cmbLocal, *cmbProfessor;
    QPushButton *btnBuscarUnidade_0, *btnBuscarLocal, *btnBuscarProfessor;
    QGroupBox *fraAtividade, *fraDiaSemana, *fraHorario;
    std::array<QCheckBox*, 8> chkDia{};
    ui::CaixaMascara *txtHoraInicial, *txtHoraFinal;
    QLineEdit *txtValorVenda, *txtValorCusto;
    QLabel* lblValorContrato_1;
    ui::Grade* grdAtividade;
    QPushButton *btnGravarAtividades, *btnExcluirAtividades, *btnLimparAtividades, *btnParticipantes;

    // "Cláusulas Contratuais"
    std::array<QLabel*, 3> lblJornada{};
    std::array<ui::CaixaMascara*, 3> txtJornada{}; // txtJornadaSegundaSexta, txtJornadaSabado, txtJornadaDomingoFeriado
    QLabel *panClausulaCliente, *panCliausulaResponsavel, *panCliausulaValorContrato, *panCliausulaAdiantamento,
        *panCliausulaPrimeiraParcela, *panCliausulaDataInicial, *panCliausulaDataFinal, *lblControleInterno;
    QLineEdit* txtControleInterno;
    QPlainTextEdit* txtClausulas;
    QPushButton *btnGravarClausulas, *btnImprimirClausulas, *btnLimparClausulas;

    // "Resumo Financeiro"
    QLabel *lblResumoNumeroContrato, *lblResumoCondicoes, *lblResumoPeriodicidade, *lblResumoValorContrato,
        *lblResumoVigenciaInicial, *lblResumoVigenciaFinal, *lblResumoCliente, *lblResumoResponsavel,
        *lblResumoTotalAtividade, *lblResumoTotalParticipantes, *lblValorContratoResumo;
    ui::Grade* grdPagamento;
    QPushButton* btnImprimir;

    std::array<QPushButton*, 5> btnSair{};

    long grupo() const { return grupo_; }
    long contrato() const { return contrato_; }

    void msMontarTela();
    bool mfFormatarTipoContrato();
    void msMontar();
    bool mfConsistirContrato();
    void msLimpar();
    void msMontarResumoFinanceiro() override;
    void msMontarGridAtividade() override;
    void msConfigurarGridPagamento();
    void msMontarGridPagamento();
    void mfAtualizaValorContrato();
    void msMontarObjeto();
    void msConfigurarGridAtividade();
    void msLimparAtividade();
    void msCarregarAtividade(long plContratoAtividadeId);
    void msLimparObjeto();
    bool mfConsistirObjeto();
    void msMontarClausulas();
    bool mfConsistirClausulas();
    bool msAlterarClausulas();
    void msLimparClausulas();
    void msImprimirContrato();
    void msImprimirVerso();

protected:
    void aoCarregar() override;
    void aoAtivar() override;
    bool aoDescarregar() override;

private:
    void montarDadosGerais(QWidget* aba);
    void montarObjetos(QWidget* aba);
    void montarAtividades(QWidget* aba);
    void ligarAtividades();
    void aoGravarAtividade();
    void aoExcluirAtividade();
    void montarResumo(QWidget* aba);
    void montarClausulas(QWidget* aba);
    void carregarClausulas(const contratos::Contrato& c);
    contratos::ClausulasContrato lerClausulas() const;
    contratos::Contrato contratoImpresso() const;
    void aoGravarClausulas();
    void ligarDadosGerais();
    void ligarObjetos();
    void escolherPessoa(int i);
    void habilitarResponsavel(bool pbHabilitar);
    void aoGravar();
    void aprovarOuReprovar(long plSituacao);
    void aoGravarObjeto();
    void aoExcluirObjeto();
    void msMontarCaracteristica(long plTipo);
    void carregarObjeto(long plObjetoId);
    void escolherServico(long plServico, bool pbDoCodigo);
    void calcularObjeto();
    void msImprimirParcelas();
    void abrirParcela();
    contratos::Contrato lerTela() const;
    qint16 permissao() const { return qint16(tag().toInt()); }

    long grupo_ = 0;
    long contrato_ = 0;
    long atividade_ = 0; // fraAtividade's tag: the ContratoAtividadeID being edited
};
