#pragma once
// "Consultando Situação NFe a Sefaz": one NF-e's consultation, run when the window
// is shown, with the automatic mail of an authorised NF-e.
#include "nfe/telas/etapas_nfe.h"

class QLabel;
class QPushButton;

class frmNFeConsultarSefaz : public nfe::telas::JanelaEtapas {
    Q_OBJECT
public:
    explicit frmNFeConsultarSefaz(QWidget* pai = nullptr);

    QLabel* panNFeSerie = nullptr;
    QLabel* panNFe = nullptr;
    QLabel* panTransacao = nullptr;
    QLabel* lblDataEmissao = nullptr;
    QLabel* panCliente = nullptr;
    QLabel* lblCNPJ = nullptr;
    QLabel* panTotalTransacao = nullptr;
    QLabel* panChave = nullptr;
    nfe::telas::Etapas etapas;
    QLabel* panMsg = nullptr;

    void definirPermissao(qint16 piPermissao) { permissao_ = piPermissao; }

protected:
    void aoAtivar() override;

private:
    qint16 permissao_ = 0;
    bool consultado_ = false;
};
