#pragma once
// "Listar Capital de Giro / Empréstimos": the current unit's loan contracts, of one party when
// one is chosen. "&Requisitar" (or a double click) hands the chosen number back in
// glParametro1; any other way out leaves 0 there.
#include "platform/ui/formulario.h"
#include "receivables/telas/campos_contas.h"

class QLabel;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
class Grade;
} // namespace ui

class frmEmprestimoConsultar : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmEmprestimoConsultar(QWidget* pai = nullptr);

    QLabel* lblDataInicial;
    ui::CaixaMascara* txtDataInicial;
    QLabel* lblDataFinal;
    ui::CaixaMascara* txtDataFinal;
    QLabel* lblTipo;
    ui::Combo* cmbTipo;
    contas::telas::CampoPessoa pessoa; // txtCliente, btnRaioCliente, cmbCliente, lblCliente
    ui::Grade* grdVenda;
    QPushButton* btnRequisitar;
    QPushButton* btnLimpar;
    QPushButton* btnSair;

    void msLimpar();
    void msMontarGridContrato(bool pbConsistirPeriodo);

protected:
    void aoCarregar() override;

private:
    void msConfigurarGridContrato();
    bool mfConsistirPeriodo();
    void listarClasses();
    long escolhido_ = 0;
    long classe_ = 1;
};

// Opens the list modally: the chosen contract, 0 for none.
long gfEscolherEmprestimo();
