#pragma once
// "Pesquisa de Log´s - Financeiro": the audit rows of the titles and settlements
// written in a period, newest first. The receivables manager opens it with F7.
#include "platform/ui/formulario.h"

class QLabel;
class QPushButton;
namespace ui {
class CaixaMascara;
class Grade;
} // namespace ui

class frmLogFinanceiro : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmLogFinanceiro(QWidget* pai = nullptr);

    QLabel* lblDataInicio = nullptr;
    ui::CaixaMascara* txtDataInicio = nullptr;
    QLabel* lblDataFinal = nullptr;
    ui::CaixaMascara* txtDataFinal = nullptr;
    QPushButton* bntRaioPesquisar = nullptr;
    ui::Grade* grdConta = nullptr;
    QPushButton* btnRecuperar = nullptr;
    QPushButton* btnSair = nullptr;

    void msMontarGrid();

protected:
    void aoCarregar() override;

private:
    void configurarGrade();
};
