#pragma once
// "Parcelar": one installment of a title being split, as the title entry proposes it.
// "&Gravar" hands the confirmed installment to the entry window (mfPassVar) with the
// count in glParametro1 and the interval in glParametro2; "&Sair" leaves both 0.
#include "platform/ui/formulario.h"
#include "receivables/lancamento_titulo.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
} // namespace ui

class frmParce : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmParce(QWidget* pai = nullptr);

    QGroupBox* fraParcela = nullptr;
    QLabel* lblValorParcela = nullptr;
    ui::CaixaMascara* txtValorParcela = nullptr;
    QLabel* lblQtdeParcelas = nullptr;
    QLineEdit* txtQtdeParcelas = nullptr;
    QLabel* lblDataVencimento = nullptr;
    ui::CaixaMascara* txtDataVencimento = nullptr;
    QLabel* lblIntervalo = nullptr;
    QLineEdit* txtIntervalo = nullptr;
    QLabel* lblNDocumento = nullptr;
    QLineEdit* txtNDocumento = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnSair = nullptr;

    // The proposal: the first installment asks for the count and the interval; the
    // later ones show them, disabled.
    void preparar(const contas::Parcela& pdProposta);
    void msGravar();

protected:
    void aoCarregar() override;
};
