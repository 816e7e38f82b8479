#pragma once
// The register of clients, suppliers, carriers and contacts ("CAD") and of the
// operating units ("CONF"); the mode is read from gsParametro1 when it loads.
#include "platform/ui/formulario.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
namespace ui {
class CaixaMascara;
class Combo;
} // namespace ui
namespace comum {
class VigiaAlteracoes;
} // namespace comum
namespace pessoas {
class GrupoEnderecos;
}
class PainelPreferencias;

class frmcli : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmcli(QWidget* pai = nullptr);

    bool modoUnidade() const { return modo_ == QLatin1String("CONF"); }
    // The unit mode checks the company-data screen; the register the one it is registered with.
    long telaAcesso() const override;
    long pessoaCarregada() const { return pessoaID_; }

    QRadioButton* optJuridica;
    QRadioButton* optFisica;
    QLabel* lblCodigo;
    QLineEdit* txtCodigo;
    QPushButton* btnBuscarCodigo;
    QLabel* lblNome;
    ui::Combo* cmbNome;
    QLabel* lblCpfCnpj;
    ui::CaixaMascara* txtCpfCnpj;
    QPushButton* btnBuscarCpfCnpj;
    QPushButton* btnPesquisar;
    QLabel* lblTitulo;
    QTabWidget* tabCadastro;
    QCheckBox* chkCliente;
    QCheckBox* chkFornecedor;
    QCheckBox* chkTransportador;
    QCheckBox* chkContato;
    QCheckBox* chkEstrangeiro;
    QCheckBox* chkInativo;
    QLabel* lblFantasia;
    ui::Combo* cmbFantasia;
    QLabel* lblIeRg;
    QLineEdit* txtIeRg;
    QLabel* lblCcm;
    QLineEdit* txtCcm;
    QLabel* lblAtividade;
    ui::Combo* cmbAtividade;
    QPushButton* btnAtividade;
    QLabel* lblContato;
    QLineEdit* txtContato;
    QLineEdit* txtEmail;
    QLineEdit* txtSite;
    ui::CaixaMascara* txtDataCadastro;
    QLabel* lblCentroCusto;
    ui::Combo* cmbCentroCusto;
    QLineEdit* txtANTT;
    QLineEdit* txtSuframa;
    QLabel* lblRegime;
    ui::Combo* cmbRegime;
    QLineEdit* txtCodigoEstrangeiro;
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnLimpar;
    QPushButton* btnSair;
    QPushButton* btnCredito;
    QPushButton* btnCadNet;
    // Tabs 1 to 4.
    pessoas::GrupoEnderecos* enderecos;
    // Tab 5.
    PainelPreferencias* preferencias;

    void msLimpar();
    void msMontar(long plPessoaID, const QString& psCodigo, const QString& psCpfCnpj);
    bool mfConsistirDados();
    bool mfVerificarCpfCnpjDuplicado();
    bool mfVerificarCodigoDuplicado();
    // Units other than the head office: the CNPJ root must be the head office's.
    bool mfVerificarRaizCnpjUnidade();
    // The unit delete guard, with its refusal box.
    bool mfPermitirExclusaoUnidade();
    void msGravar();
    void msExcluir();

protected:
    void aoCarregar() override;
    void aoAtivar() override;
    bool aoConsultarDescarga(ui::MotivoDescarga motivo) override;
    bool aoDescarregar() override;

private:
    void ligarControles();
    void aplicarTipoPessoa();
    void montarRegimes();
    void habilitarDepoisDeGravar();
    void habilitarAbas();
    void focarDocumento();
    void pesquisarDialogo();
    void abrirCadNet();
    void abrirCredito();
    bool consistirDocumento(bool pbDigitosVerificadores);
    void reprovar(QWidget* poFoco, QWidget* poRotulo, const QString& psMensagem);
    bool confirmarInscricaoEstadual();
    void montarComboNomes(ui::Combo* poCombo, bool pbFantasia);
    void aplicarModo();
    void montarAbas();
    // The address and preference tabs.
    void limparAbas();
    void carregarAbas();
    void habilitarGravarAbas(bool pbHabilitar);
    void habilitarExcluirEnderecos(bool pbHabilitar);
    QString ufComercial() const;

    QString modo_;
    long pessoaID_ = 0;
    // What the user changed in the header and "Dados Gerais" since the last load, clearing or save.
    comum::VigiaAlteracoes* alteracoes_ = nullptr;
    bool gravarSemConfirmar_ = false;
};
