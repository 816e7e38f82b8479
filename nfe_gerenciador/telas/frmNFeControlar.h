#pragma once
// "Controle de NFe": the invoice row of one transaction corrected by hand, or
// deleted to free its number. Opened by the manager with glParametro1 = the
// transaction; writes with the manager screen's right.
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
} // namespace ui

class frmNFeControlar : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmNFeControlar(QWidget* pai = nullptr);

    QLabel* panIDTransacao = nullptr;
    QLabel* panNFe = nullptr;
    QLabel* panCliente = nullptr;
    QLabel* panTipoEmissao = nullptr;
    QLabel* lblSituacao = nullptr;
    ui::Combo* cmbSituacao = nullptr;
    QLabel* lblChaveAcesso = nullptr;
    QLineEdit* txtChaveAcesso = nullptr;
    QLabel* lblProtocolo = nullptr;
    QLineEdit* txtProtocolo = nullptr;
    QLabel* lblRetorno = nullptr;
    QLineEdit* txtRetorno = nullptr;
    QLabel* lblDataAutorizacao = nullptr;
    ui::CaixaMascara* txtDataAutorizacao = nullptr;
    QLabel* lblDataCancelamento = nullptr;
    ui::CaixaMascara* txtDataCancelamento = nullptr;
    QLabel* lblProtocoloCancelamento = nullptr;
    QLineEdit* txtProtocoloCancelamento = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnSair = nullptr;

    void msGravar();
    void msExcluir();

protected:
    void aoCarregar() override;

private:
    bool consistir(long situacao);
    QString chaveCarregada_;
};
