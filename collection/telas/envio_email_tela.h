#pragma once
// The e-mail sending screen shared by frmEBemail and frmEnviarEmail: the message tab with the
// occurrence frame the body prints, and the user's own server settings tab.
#include "collection/envio_email.h"
#include "platform/ui/formulario.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace pessoas {
struct EmailOcorrencia;
}

class TelaEnvioEmail : public ui::Formulario {
    Q_OBJECT
public:
    QTabWidget* tabEmail;
    QLineEdit* txtPara;
    QLineEdit* txtCopia;
    QLineEdit* txtAssunto;
    QLineEdit* txtAnexo;
    QPushButton* btnAnexo;
    QLineEdit* txtHtml;
    QPlainTextEdit* txtMensagem;
    QLabel* lblMensagem;
    QPushButton* btnEnviar;
    QPushButton* btnSair;
    QGroupBox* fraCRM;
    QLabel* panNumero;
    QLabel* panDataInclusao;
    QLabel* panHoraInclusao;
    QLabel* lblSolicitante;
    QLabel* lblOcorrencia;
    QLineEdit* txtDescricao;
    QPlainTextEdit* txtDetalheSolicitacao;
    QPlainTextEdit* txtResposta;
    QLineEdit* txtEmailOrigem;
    QLineEdit* txtSMTPServer;
    QLineEdit* txtServidorPorta;
    QCheckBox* chkRequerAut;
    QCheckBox* chkSSL;
    QLineEdit* txtNomeUsuario;
    QLineEdit* txtSenha;
    QPushButton* btnGravar;
    QPushButton* btnSairConfig;

    void msLimpar();
    bool mfConsistir();
    void EnvioDeEmail2();
    // The occurrence's texts into the frame "CRM" and the message fields.
    void preencherOcorrencia(const pessoas::EmailOcorrencia& e);
    cobranca::ConfiguracaoEmail configuracaoNaTela() const;

protected:
    // remetenteNaMensagem: the sender as "De:" on the message tab, with a blind copy to it.
    TelaEnvioEmail(const char* nome, bool remetenteNaMensagem, QWidget* pai);
    void aoCarregar() override;
    QLabel* lblPara;
    QLabel* lblAssunto;

private:
    void gravarConfiguracao();
    void anexar();
    void focarCampo(const QString& nome);

    bool copiaOcultaRemetente_;
    bool senhaGuardada_ = false;
};
