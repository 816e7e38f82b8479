#pragma once
// The register of employees, sellers, buyers, collaborators and responsible persons:
// the party and its roles ("Dados Gerais"), employment and bank data
// ("Complementares"), the commercial address ("Endereço"), and the lists of
// activities, education and firms answered for. Each tab saves on its own; every
// tab but the first needs a stored party.
#include "platform/ui/formulario.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace ui {
class CaixaMascara;
class Combo;
class Grade;
class GrupoOpcoes;
} // namespace ui
namespace pessoas {
class PainelEndereco;
}

class frmFunci : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmFunci(QWidget* pai = nullptr);

    long pessoaCarregada() const { return pessoaID_; }

    QLabel* lblTitulo;
    QTabWidget* SSTab1;

    // --- Dados Gerais ---
    ui::GrupoOpcoes* optTipoPessoa; // 0 Física, 1 Jurídica
    QLabel* lblCNPJ;
    ui::CaixaMascara* txtCNPJ;
    QPushButton* btnBuscarCNPJ;
    QLabel* lblRazao;
    ui::Combo* cmbRazao;
    QLabel* lblCodigo;
    QLineEdit* txtCodigo;
    QPushButton* btnBuscarCodigo;
    QLabel* lblFantasia;
    QLineEdit* txtFantasia;
    QLabel* lblIE;
    QLineEdit* txtIE;
    QLabel* lblCCM;
    QLineEdit* txtCCM;
    QLabel* lblContato;
    QLineEdit* txtContato;
    QLabel* lblEmail;
    QLineEdit* txtEmail;
    QLabel* lblAtividade;
    ui::Combo* cmbAtividade;
    QPushButton* btnBuscarAtividade;
    QGroupBox* fraSituacao;
    QCheckBox* chkDesabilitado;
    QGroupBox* fraClasse;
    QCheckBox* chkFuncionario;
    QCheckBox* chkColaborador;
    QCheckBox* chkComprador;
    QCheckBox* chkVendedor;
    QCheckBox* chkResponsavel;
    QGroupBox* fraFoto;
    QLabel* imgLogo;
    QPushButton* btnInserirFoto;
    QPushButton* btnExcluirFoto;
    QGroupBox* fraObservacao;
    QLineEdit* txtObservacao;
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnLimpar;
    QPushButton* btnSair;
    QPushButton* btnImprimir;

    // --- Complementares ---
    QGroupBox* fraDadosBancarios;
    QLabel* lblBanco;
    ui::Combo* cmbBanco;
    QPushButton* btnBuscarBanco;
    QLabel* lblAgencia;
    QLineEdit* txtAgencia;
    QLabel* lblNumeroConta;
    QLineEdit* txtNumeroConta;
    QGroupBox* fraContratacao;
    ui::GrupoOpcoes* optTipo; // 0 CLT, 1 Prestador
    QLabel* lblRegistro;
    QLineEdit* txtRegistro;
    QLabel* lblInscricao;
    ui::CaixaMascara* txtInscricao;
    QLabel* lblCusto;
    ui::Combo* cmbCusto;
    QLabel* lblDataAdmissao;
    ui::CaixaMascara* txtDataAdmissao;
    QLabel* lblDataDemissao;
    ui::CaixaMascara* txtDataDemissao;
    QLabel* lblCTPS;
    QLineEdit* txtCTPS;
    QLineEdit* txtSerieCTPS;
    QLabel* lblDataCTPS;
    ui::CaixaMascara* txtDataCTPS;
    QLabel* lblPercentualComissao;
    ui::CaixaMascara* txtPercentualComissao;
    QLabel* lblReservista;
    QLineEdit* txtReservista;
    QLabel* lblDataFerias;
    ui::CaixaMascara* txtDataFerias;
    QLabel* lblSexo;
    ui::Combo* cboSexo;
    QLabel* lblSalario;
    ui::CaixaMascara* txtSalario;
    QLabel* lblDataSalario;
    ui::CaixaMascara* txtDataSalario;
    QLabel* lblMotivo;
    ui::Combo* cboMotivo;
    QPushButton* btnBuscarMotivo;
    QLabel* lblInstrucao;
    ui::Combo* cmbInstrucao;
    QPushButton* btnBuscarInstrucao;
    QLabel* lblFuncao;
    ui::Combo* cmbFuncao;
    QPushButton* btnBuscarFuncao;
    QLabel* lblDataFuncao;
    ui::CaixaMascara* txtDataFuncao;
    QLabel* lblDataNascimento;
    ui::CaixaMascara* txtDataNascimento;
    QLabel* lblNDependente;
    QLineEdit* txtNDependente;
    QLabel* lblNaturalidade;
    QLineEdit* txtNaturalidade;
    QLineEdit* txtNaturalidadeUF;
    QLabel* lblTituloEleitor;
    QLineEdit* txtTituloEleitor;
    QLabel* lblZonaSecao;
    QLineEdit* txtTituloEleitorZona;
    QLineEdit* txtTituloEleitorSecao;
    QLabel* lblNCartaoVT;
    QLineEdit* txtNCartaoVT;
    QCheckBox* chkPortadorDeficiencia;
    QGroupBox* fraDeficiencia;
    QLineEdit* txtDeficiencia;
    QGroupBox* fraFiliacao;
    QLabel* lblMae;
    QLineEdit* txtMae;
    QLabel* lblPai;
    QLineEdit* txtPai;
    QPushButton* btnGravarComplemento;
    QPushButton* btnSairComplemento;

    // --- Endereço: the commercial address (its controls inside the panel) ---
    pessoas::PainelEndereco* endereco;

    // --- Atividades ---
    QLabel* lblAtividadeExercida; // holds the loaded row's key
    ui::Combo* cmbAtividadeExercida;
    QPushButton* btnBuscarAtividadeExercida;
    ui::Grade* grdAtividade;
    QPushButton* btnGravarAtividade;
    QPushButton* btnExcluirAtividade;
    QPushButton* btnLimparAtividade;
    QPushButton* btnSairAtividade;

    // --- Acadêmico ---
    QLabel* lblInstituicao;
    QLineEdit* txtInstituicao; // holds the loaded row's key
    QLabel* lblCurso;
    QLineEdit* txtCurso;
    QLabel* lblAnoConclusao;
    QLineEdit* txtAnoConclusao;
    ui::Grade* grdHistorico;
    QPushButton* btnGravarHistorico;
    QPushButton* btnExcluirHistorico;
    QPushButton* btnLimparHistorico;
    QPushButton* btnSairHistorico;

    // --- Empresas ---
    QLabel* lblEmpresa; // holds the loaded row's key
    ui::Combo* cmbEmpresa;
    ui::Grade* grdEmpresas;
    QPushButton* btnGravarEmpresa;
    QPushButton* btnExcluirEmpresa;
    QPushButton* btnLimparEmpresa;
    QPushButton* btnSairEmpresa;

    void msLimpar();
    void msMontar(long plPessoaID, const QString& psCodigo, const QString& psCpfCnpj);
    bool mfConsistirDados();
    bool mfVerificarCpfCnpjDuplicado();
    void msGravar();
    void msExcluir();

    void msLimparComplemento();
    void msMontarComplemento();
    bool mfConsistirComplemento();
    void msAlterarComplemento();

    void msLimparEndereco();
    void msMontarEndereco();
    bool mfConsistirEndereco();

    bool mfConsistirAtividade();
    bool mfVerificarAtividadeDuplicada();
    void msMontarAtividade(long plID);
    bool mfConsistirHistorico();
    bool mfConsistirEmpresa();
    bool mfVerificarEmpresaDuplicada();
    void msMontarEmpresa(long plID);

    void msImprimir();

protected:
    void aoCarregar() override;

private:
    // Tabs.
    QWidget* montarGeral();
    QWidget* montarComplemento();
    QWidget* montarEndereco();
    QWidget* montarAtividades();
    QWidget* montarHistorico();
    QWidget* montarEmpresas();
    void ligarGeral();
    void ligarComplemento();
    void ligarEndereco();
    void ligarListas();

    void aplicarTipoPessoa();
    void aplicarTipoContratacao();
    void aplicarDeficiencia();
    void habilitarAbas(bool pbResponsavel);
    void habilitarGravarAbas(bool pbHabilitar);
    void msMontarTipoPessoa();
    void carregarFoto(const QString& psCaminho);
    void inserirFoto();
    void montarCentrosCusto();
    bool permiteAlterarDocumento() const;
    void focarDocumento();
    qint16 permissao() const;

    // Address tab.
    void gravarEndereco();
    void excluirEndereco();
    void buscarCep();

    // Lists.
    void msMontarGridAtividade();
    void msMontarGridHistorico();
    void msMontarGridEmpresas();
    void msLimparAtividade();
    void msLimparHistorico();
    void msLimparEmpresa();
    void gravarAtividade();
    void gravarHistorico();
    void gravarEmpresa();
    void excluirAtividade();
    void excluirHistorico();
    void excluirEmpresa();
    void msMontarHistorico(long plID);

    long pessoaID_ = 0;
};
