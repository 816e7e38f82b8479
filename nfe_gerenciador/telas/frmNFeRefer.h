#pragma once
// The access keys an NF-e of one transaction refers to. Opened modally from
// frmNFeVenda with glParametro1 = the transaction; writes with permission granted.
#include "platform/ui/formulario.h"

class QLabel;
class QPushButton;
class QRadioButton;
namespace ui {
class CaixaMascara;
class Grade;
} // namespace ui

class frmNFeRefer : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmNFeRefer(QWidget* pai = nullptr);

    QLabel* lblTransacaoID = nullptr;
    QRadioButton* optNFe = nullptr;
    QRadioButton* optCTe = nullptr;
    QRadioButton* optNF = nullptr;
    QLabel* lblChaveAcesso = nullptr;
    ui::CaixaMascara* txtChaveAcesso = nullptr;
    ui::Grade* grdDocumento = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    void msGravar();

protected:
    void aoCarregar() override;

private:
    long referencia_ = 0;
};

// The eight columns of a transaction's references, shared with frmNFeVenda.
void montarGradeReferencias(ui::Grade* grade, long plTransacaoID, bool pbEspacoAntesDaChave);
