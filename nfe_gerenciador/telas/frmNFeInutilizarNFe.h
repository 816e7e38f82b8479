#pragma once
// "Inutilizar Numeração de NFe": a range of numbers that will never be used voided
// at the authority and listed per unit; one voiding per opening. Writes with the
// manager screen's right.
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class Grade;
}

class frmNFeInutilizarNFe : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmNFeInutilizarNFe(QWidget* pai = nullptr);

    QLabel* lblAno = nullptr;
    QLineEdit* ano = nullptr;
    QLabel* lblInicio = nullptr;
    QLineEdit* sq_inicio = nullptr;
    QLabel* lblFim = nullptr;
    QLineEdit* sq_fim = nullptr;
    QLabel* panSerie = nullptr;
    QLabel* lblMotivo = nullptr;
    QLineEdit* Motivo = nullptr;
    QLabel* status = nullptr;
    ui::Grade* grdLista = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    void msGravar();
    void msLimpar();
    void msMontarGrid();

protected:
    void aoCarregar() override;
};
