#pragma once
// The cancellation of one authorised NF-e: the event sent to the authority, the
// local cancellation once it is registered, and the event file mailed on request.
// Opened by the manager with glParametro1 = the transaction and gsParametro1 = the
// key; writes with the manager screen's right.
#include "platform/ui/formulario.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class Combo;
}

class frmNFeCancelarNFe : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmNFeCancelarNFe(QWidget* pai = nullptr);

    QLabel* panTransacao = nullptr;
    QLabel* panNFeSerie = nullptr;
    QLabel* panNFe = nullptr;
    QLabel* panCliente = nullptr;
    QLabel* lblCNPJ = nullptr;
    QLabel* panDataAutorizacao = nullptr;
    QLabel* lblNumIdNota = nullptr;
    QLineEdit* Num_idnota = nullptr;
    QLabel* lblNumProtocolo = nullptr;
    QLineEdit* Num_protocolo = nullptr;
    QLabel* lblMotivo = nullptr;
    ui::Combo* cmbMotivo = nullptr;
    QLabel* lblComplemento = nullptr;
    QLineEdit* Motivo = nullptr;
    QLabel* status = nullptr;
    QLabel* panMsg = nullptr;
    QLabel* panHorario = nullptr;
    QCheckBox* chkEnviarEmail = nullptr;
    QLineEdit* txtEmailOrigem = nullptr;
    QLineEdit* txtEmailDest = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnSair = nullptr;

    void msGravar();

protected:
    void aoCarregar() override;

private:
    bool consistir();
    void enviarEmail();
};
