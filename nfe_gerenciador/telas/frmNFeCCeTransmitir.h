#pragma once
// The transmission of one correction letter, run when the window becomes active:
// the letter sent, recorded once the authority registered it, its PDF written and,
// when the unit mails its NF-e automatically, mailed. gbRetorno tells the register
// whether the letter was accepted. Opened modally by frmNFeCCe, which fills its labels.
#include "nfe/telas/etapas_nfe.h"
#include "platform/ui/formulario.h"

class QLabel;
class QPushButton;

class frmNFeCCeTransmitir : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmNFeCCeTransmitir(QWidget* pai = nullptr);

    QLabel* panNFe = nullptr;
    QLabel* panNFeChave = nullptr;
    QLabel* panDataAutorizacao = nullptr;
    QLabel* panData = nullptr;
    QLabel* panHora = nullptr;
    QLabel* panSeq = nullptr;
    QLabel* lblDestinatario = nullptr;
    QLabel* panIDTransacao = nullptr;
    QLabel* panFuso = nullptr;
    QLabel* panRetorno = nullptr;
    QLabel* panRetornoA = nullptr;
    nfe::telas::Etapas etapas;
    QPushButton* btnRetornar = nullptr;

    // Called by the register before each showing: the next activation transmits.
    void prepararTransmissao() { transmitido_ = false; }

protected:
    void aoCarregar() override;
    void aoAtivar() override;

private:
    void msTransmitirCCe();
    bool transmitido_ = true; // only a letter the register prepared is sent
};
