#pragma once
// "Pesquisa de Lançamentos Baixados": the settlements paid with a cheque that no
// cheque control row holds yet, for the cheque control window to link one of them.
// A modal picker: the chosen settlement's key goes back in glParametro1 (0 for none).
#include "platform/ui/formulario.h"

class QCheckBox;
class QLabel;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
class Grade;
} // namespace ui

class frmCLBaixados : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmCLBaixados(QWidget* pai = nullptr);

    QCheckBox* chkReceber = nullptr;
    QCheckBox* chkPagar = nullptr;
    QLabel* lblCliente = nullptr;
    ui::Combo* cmbCliente = nullptr; // Tag: the cheque's party
    QLabel* lblDataInicial = nullptr;
    ui::CaixaMascara* txtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    ui::CaixaMascara* txtDataFinal = nullptr;
    QPushButton* btnRaioPeriodo = nullptr;
    ui::Grade* grdBaixa = nullptr;
    QPushButton* btnRequisitar = nullptr;
    QPushButton* btnSair = nullptr;

    // A received cheque (receipts only) or an issued one (payments only), of that party.
    void preparar(bool pbRecebido, long plPessoaId, const QString& psNome);
    void msMontar();

protected:
    void aoCarregar() override;

private:
    bool mfConsistir();
    void configurarGrade();
};

// Opens the picker for a cheque and answers the settlement chosen, 0 for none.
long gfEscolherBaixaComCheque(bool pbRecebido, long plPessoaId, const QString& psNome);
