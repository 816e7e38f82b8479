#pragma once
// "Transmitindo NFe ao Sefaz": one NF-e's transmission, run when the window is
// shown; "Continuar" lets the manager go on with the next row, "Cancelar" stops it.
#include "nfe/telas/etapas_nfe.h"

class QLabel;
class QPushButton;

class frmNFeTransmitir : public nfe::telas::JanelaEtapas {
    Q_OBJECT
public:
    explicit frmNFeTransmitir(QWidget* pai = nullptr);

    QLabel* panNFeSerie = nullptr;
    QLabel* panNFe = nullptr;
    QLabel* panTransacao = nullptr;
    QLabel* panCliente = nullptr;
    QLabel* panTotalTransacao = nullptr;
    QLabel* panChave = nullptr;
    nfe::telas::Etapas etapas;
    QLabel* panMsg = nullptr;
    QLabel* lblConsultaProcessamento = nullptr;

    // The manager's right to write, which the row's update uses.
    void definirPermissao(qint16 piPermissao) { permissao_ = piPermissao; }

protected:
    void aoCarregar() override;
    void aoAtivar() override;

private:
    qint16 permissao_ = 0;
    bool transmitido_ = false;
};
