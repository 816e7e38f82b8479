/*
 * Declares the form's widgets, its actions and the page builders that create most of the controls.
 * Each builder returns one tab page and fills the matching pointers, which are null until it has
 * run, so code that reads or writes a field depends on the builders having gone first. Buttons and
 * signals wired in those builders then lead to the save, delete and clear actions. All of them
 * work on the same member widgets, so the controls themselves hold the values being edited.
 */
#pragma once
// "Parametros da Nota Fiscal Eletrônica": the NF-e settings of the current unit in
// its four tables, written to the settings store with the folders created, and
// the persons allowed to download its NF-e (tab "Autorizações").
#include "nfe_gerenciador/certificado_nfe.h"
#include "platform/ui/formulario.h"

#include <QList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace ui {
class Abas;
class CaixaMascara;
class Combo;
class Grade;
class GrupoOpcoes;
} // namespace ui

class frmNFeParamNFe : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmNFeParamNFe(QWidget* pai = nullptr);

    QLabel* lblVersao = nullptr;
    QGroupBox* fraAmbiente = nullptr;
    ui::GrupoOpcoes* optAmbiente = nullptr; // 1 "Produção", 0 "Homologação (Testes)"
    QGroupBox* fraTipoEmissao = nullptr;
    ui::Combo* cmbTipoEmissao = nullptr;
    QLabel* lblNumeroCertificado = nullptr;
    // Why the addresses are empty, when they are; where the unit's NF-e is switched on.
    QLabel *lblAvisoEnderecos = nullptr, *lblChaveNFe = nullptr;
    QLineEdit* txtNumeroCertificado = nullptr;
    QPushButton* btnBuscarCertificado = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnSair = nullptr;
    ui::Abas* tabConfig = nullptr;

    // WebServices
    QLineEdit *txtNfeRecepcaoEvento = nullptr, *txtNFeStatusServico = nullptr, *txtNFeRecepcao = nullptr,
              *txtNFeRetRecepcao = nullptr, *txtNFeInutilizacao = nullptr, *txtNFeConsultaProtocolo = nullptr,
              *txtNfeRecepcaoDPEC = nullptr, *txtNfeConsultaDPEC = nullptr, *txtNfeAutorizacao = nullptr,
              *txtNfeConsultaCadastro = nullptr, *txtNfeRetAutorizacao = nullptr, *txtURLConsultaNFe = nullptr,
              *txtNFeManifestacao = nullptr, *txtNfeDownloadNF = nullptr, *txtNfeConsultaDest = nullptr;
    // Pastas
    QList<QLabel*> lblPastas;
    // Email
    QLineEdit *txtProxyServidor = nullptr, *txtProxyPorta = nullptr, *txtProxyUsuario = nullptr,
              *txtProxySenha = nullptr;
    QLineEdit *txtEmailOrigem = nullptr, *txtSMTPServer = nullptr, *txtServidorPorta = nullptr,
              *txtNomeUsuario = nullptr, *txtSenha = nullptr;
    QCheckBox *chkSSL = nullptr, *chkRequerAut = nullptr;
    // Parent of the two radio buttons below. Qt makes radio buttons with the same parent exclude
    // each other, so both must stay inside this frame.
    QGroupBox* fraPadraoEnvio = nullptr;
    QRadioButton *optPadraoZelk = nullptr, *optPadraoDLL = nullptr;
    // DANFE
    QLineEdit *txtLogoCCe = nullptr, *txtLogo = nullptr;
    QPushButton* btnBuscarLocalLogotipo = nullptr;
    QCheckBox *chkTrace = nullptr, *chkEmailAutomatico = nullptr;
    ui::Combo *cmbSerie = nullptr, *cmbDANFECanhoto = nullptr, *cmbDANFEDesconto = nullptr,
              *cmbComboTipoImpressao = nullptr, *cmbFusoHorario = nullptr;
    QLineEdit *txtTamanhoFonteDA = nullptr, *txtQuantidadeCasasProduto = nullptr, *txtUnitarioCasasProduto = nullptr;
    // Filled in pairs: each txtRet box shares a grid row with the txtQtde box of the same suffix,
    // under one label.
    QLineEdit *txtRetData = nullptr, *txtQtdeData = nullptr, *txtRetHora = nullptr, *txtQtdeHora = nullptr,
              *txtRetProt = nullptr, *txtQtdeProt = nullptr;
    // Both use the mask ##/##/####, so the text can hold the mask's slashes as well as digits.
    ui::CaixaMascara *txtDataHorVeraoInicio = nullptr, *txtDataHorVeraoFinal = nullptr;
    QPushButton* btnPadrao = nullptr;
    // Contigência
    QLineEdit* txtJustificativa = nullptr;
    ui::CaixaMascara *txtDataContigencia = nullptr, *txtHoraContigencia = nullptr;
    // Autorizações
    QCheckBox *chkAutTransportador = nullptr, *chkAutVendedor = nullptr;
    ui::GrupoOpcoes* optTipoPessoa = nullptr; // 2 "Jurídica", 1 "Física"
    QLabel *lblCNPJ = nullptr, *lblRazao = nullptr;
    // Created with the 14-digit mask ##.###.###/####-##, whichever person type is chosen later.
    ui::CaixaMascara* txtCNPJ = nullptr;
    QLineEdit* txtNome = nullptr;
    QPushButton *btnGravarAutorizar = nullptr, *btnExcluirAutorizar = nullptr, *btnLimpaAutorizar = nullptr;
    ui::Grade* grdAutorizar = nullptr;

    bool mfConsistirParametros();
    void msGravar();
    void msLimparAutorizar();
    void msMontarGridAutorizar();
    void msGravarAutorizar();
    void msExcluirAutorizar();

protected:
    void aoCarregar() override;

private:
    // The montar methods must run once each. They overwrite the widget pointers, and montarPastas
    // appends to lblPastas, so a second run would leave stale labels at the front of the list.
    QWidget* montarWebServices();
    QWidget* montarPastas();
    QWidget* montarEmail();
    QWidget* montarDanfe();
    QWidget* montarContingencia();
    QWidget* montarAutorizacoes();
    void msMontarCombos();
    void tratarAmbiente();
    void tratarTipoEmissao();
    void tratarEmailAutomatico();
    void msLimparEmail();
    void mostrarEnderecos(const nfegerenciador::EnderecosNFe& e);
    nfegerenciador::EnderecosNFe lerEnderecos() const;
    // Receives the clique signal of optTipoPessoa, whose buttons are registered under 2 and 1.
    void escolherTipoPessoa(int tipo);
    // The row includes the grid's fixed rows: with one header row, a double click on the first
    // data row arrives here as 1, not 0.
    void escolherLinhaAutorizar(int linha);
    bool recusar(QWidget* foco, QWidget* rotulo, const QString& mensagem);

    nfegerenciador::IdentificacaoUnidade unidade_;
    long editado_ = 0;
};
