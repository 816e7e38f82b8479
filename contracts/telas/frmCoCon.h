#pragma once
// "Histórico de Contratos" and "Histórico de Grupos de Contratos": modal lookups of the
// contracts (or contract groups) of a period, optionally of one party. On close
// glParametro1 holds the number of the row last clicked when the user asked for it
// ("&Requisitar" or a double click), else 0.
#include "contracts/historico_contratos.h"
#include "platform/ui/formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
class Grade;
} // namespace ui

class HistoricoContratos : public ui::Formulario {
    Q_OBJECT
public:
    QLabel *lblDataInicial, *lblDataFinal, *lblTipo, *lblCliente;
    ui::CaixaMascara *txtDataInicial, *txtDataFinal;
    ui::Combo *cmbTipo, *cmbCliente;
    QLineEdit* txtCliente;
    QPushButton *btnRaioCliente, *btnRequisitar, *btnLimpar, *btnSair;
    ui::Grade* grdVenda;

    void msLimpar();
    // Fills the grid; with pbChecarDatas the dates are checked first.
    void msMontarGrid(bool pbChecarDatas);

protected:
    HistoricoContratos(bool pbGrupos, QWidget* pai);
    void aoCarregar() override;
    bool aoDescarregar() override;

private:
    void msConfigurarGrid();
    void msClassificaGrid(int piColuna, bool pbAlternar);
    bool grupos_;
    long escolhido_ = 0;
    bool requisitado_ = false;
    int colunaOrdem_ = 6;
    bool ultimaDescendente_ = true;
};

class frmCoCon : public HistoricoContratos {
    Q_OBJECT
public:
    explicit frmCoCon(QWidget* pai = nullptr);
};

class frmCoCoG : public HistoricoContratos {
    Q_OBJECT
public:
    explicit frmCoCoG(QWidget* pai = nullptr);
};
