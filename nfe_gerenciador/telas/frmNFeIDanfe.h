#pragma once
// "Impressão e Envio por Email da DANFE": prints the DANFE of an authorised NF-e,
// writes its PDF, and mails the NF-e (or its cancellation) to the recipient with a
// copy to the firm's mailbox.
#include "nfe/telas/etapas_nfe.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmNFeIDanfe : public nfe::telas::JanelaEtapas {
    Q_OBJECT
public:
    explicit frmNFeIDanfe(QWidget* pai = nullptr);

    QGroupBox* fraAmbiente = nullptr;
    QLabel* panTipoTransacao = nullptr;
    QLabel* panNFeSerie = nullptr;
    QLabel* panNFe = nullptr;
    QLabel* lblDataEmissao = nullptr;
    QLabel* panCliente = nullptr;
    QLabel* lblCNPJ = nullptr;
    QLabel* panTotalTransacao = nullptr;
    QLabel* panChave = nullptr;
    QLabel* panProtocolo = nullptr;
    QLabel* lblEmailDest = nullptr;
    QLineEdit* txtEmailDest = nullptr;
    QCheckBox* chkEnviarPDF = nullptr;
    QLabel* panMsg = nullptr;
    QLabel* panMsgA = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnEnviar = nullptr;
    QPushButton* btnSair = nullptr;

    void msImprimir();
    void msEnviar();

protected:
    void aoCarregar() override;

private:
    long pessoaId_ = 0;
};
