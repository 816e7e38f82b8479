#pragma once
// The correction letters of one authorised NF-e: their list, a new letter checked
// and handed to frmNFeCCeTransmitir, and the latest letter printed or mailed. Opened
// modally by the NF-e manager with glParametro1 = the transaction, glParametro2 = the
// NF-e number, gsParametro1 = the key and gsParametro2 = the recipient.
#include "platform/ui/formulario.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
namespace ui {
class CaixaMascara;
class Grade;
} // namespace ui

class frmNFeCCe : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmNFeCCe(QWidget* pai = nullptr);

    QLabel* panNFeChave = nullptr;
    QLabel* panNFeNumero = nullptr;
    QLabel* panNFeTransacao = nullptr;
    QLabel* panNFeDestinatario = nullptr;
    QLabel* panDataTransacao = nullptr;
    QGroupBox* fraCarta = nullptr;
    QLabel* lblDataHora = nullptr;
    ui::CaixaMascara* txtDataEvento = nullptr;
    ui::CaixaMascara* txtHoraEvento = nullptr;
    QLabel* lblCCeSequencia = nullptr;
    QLabel* lblCCeProtocolo = nullptr;
    QLabel* lblCCeMotivo = nullptr;
    QLabel* lblCCeChave = nullptr;
    QGroupBox* fraCorrecao = nullptr;
    QPlainTextEdit* txtMotivo = nullptr;
    QLabel* panHorario = nullptr;
    ui::Grade* grdSequencia = nullptr;
    QPushButton* btnTransmitir = nullptr;
    QPushButton* btnEnviar = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;
    QTimer* tmrHora = nullptr;

    void msLimpar();
    void msMontarGridSequencia();
    void msTransmitir();
    void msImprimirCCe();
    void msEnviar();

protected:
    void aoCarregar() override;
    void aoAtivar() override;

private:
    bool mfConsistir();
    void aoClicarGrade();
    long transacao() const;
};
