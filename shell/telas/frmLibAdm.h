#pragma once
// The two confirmation dialogs: frmValSe (operator of the point of sale, with the
// cost centre) and frmLibAdm (administrator release). Results in gbRetorno and,
// when confirmed, glParametro1 (cost centre / administrator's party).
#include "platform/ui/formulario.h"
#include "shell/confirmacao.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class Combo;
}

class frmConfirmacaoBase : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmConfirmacaoBase(TipoConfirmacao tipo);

    QLabel* lblUsuario;
    QLineEdit* txtUsuario;
    QLabel* lblSenha;
    QLineEdit* txtSenha;
    QPushButton* btnContinuar;
    QPushButton* btnSair;

    void msContinuar();

protected:
    void aoCarregar() override;
    bool aoConsultarDescarga(ui::MotivoDescarga motivo) override;
    virtual void aoConfirmar(long plPessoaID) = 0;

private:
    TipoConfirmacao tipo_;
    bool confirmado_ = false;
};

class frmLibAdm : public frmConfirmacaoBase {
    Q_OBJECT
public:
    frmLibAdm();

protected:
    void aoConfirmar(long plPessoaID) override;
};

class frmValSe : public frmConfirmacaoBase {
    Q_OBJECT
public:
    frmValSe();
    ui::Combo* cmbCusto;

protected:
    void aoCarregar() override;
    void aoConfirmar(long plPessoaID) override;
};

// Shows frmValSe modally and answers gbRetorno (installed as gfValidarUsuario's window).
bool gfMostrarValidacaoUsuario();
// Shows frmLibAdm modally and answers gbRetorno.
bool gfMostrarLiberacaoAdministrador();
