#pragma once
// The history of the current unit's productions of one type (glParametro1: 1 controls, 2 orders;
// gbRetorno: outsourced only) in a period; hands back the clicked one in glParametro1, 0 when
// none was clicked.
#include "platform/ui/formulario.h"

class QLabel;
class QPushButton;
namespace ui {
class CaixaMascara;
class Grade;
} // namespace ui

class frmCoOrP : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmCoOrP(QWidget* pai = nullptr);

    QLabel* lblDataInicial;
    ui::CaixaMascara* txtDataInicial;
    QLabel* lblDataFinal;
    ui::CaixaMascara* txtDataFinal;
    ui::Grade* grdVenda;
    QPushButton *btnRequisitar, *btnLimpar, *btnSair;

    void msLimpar();
    void msMontarGrid();

protected:
    void aoCarregar() override;

private:
    void requisitar();
    long tipo_ = 1;
    bool somenteTerceirizada_ = false;
    long escolhido_ = 0;
};
