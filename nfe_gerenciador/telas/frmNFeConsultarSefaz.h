#pragma once
// "Consultando Situação NFe a Sefaz": one NF-e's consultation, run when the window
// is shown, with the automatic mail of an authorised NF-e.
#include "nfe_gerenciador/telas/etapas_nfe.h"
#include "platform/ui/formulario.h"

class QLabel;
class QPushButton;

class frmNFeConsultarSefaz : public ui::Formulario {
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
    nfegerenciador::telas::Etapas etapas;
    QLabel* panMsg = nullptr;
    QPushButton* btnProxima = nullptr;
    QPushButton* btnCancelar = nullptr;

    void definirPermissao(qint16 piPermissao) { permissao_ = piPermissao; }

protected:
    void aoCarregar() override;
    void aoAtivar() override;

private:
    qint16 permissao_ = 0;
    bool consultado_ = false;
};
