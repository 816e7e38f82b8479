#pragma once
// "Listar Renegociação de Títulos": the stored renegotiations of the current unit, of one
// client when chosen; "&Requisitar" hands the chosen number back in glParametro1 ("&Sair": 0).
#include "platform/ui/formulario.h"
#include "receivables/telas/campos_contas.h"

class QLabel;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
class Grade;
} // namespace ui

class frmRenegociarConsultar : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmRenegociarConsultar(QWidget* pai = nullptr);

    QLabel* lblDataInicial = nullptr;
    ui::CaixaMascara* txtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    ui::CaixaMascara* txtDataFinal = nullptr;
    QLabel* lblTipo = nullptr;
    ui::Combo* cmbTipo = nullptr;
    contas::telas::CampoPessoa pessoa;
    ui::Grade* grdVenda = nullptr;
    QPushButton* btnRequisitar = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    void msMontarGridContrato(int plColuna, bool pbFlagConsistir);

protected:
    void aoCarregar() override;

private:
    void msConfigurarGridContrato();
    bool mfConsistirDatas();

    long escolhido_ = 0;
};
