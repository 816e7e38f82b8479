#pragma once
// "Processamento de Serviços Fixo Mensais": the fixed monthly services of every client, ticked
// and billed as one service transaction each, with their receivables; progress and a stop
// between clients, and a summary of the clients not billed.
#include "platform/ui/formulario.h"
#include "platform/ui/progresso.h"
#include "receivables/telas/campos_contas.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
namespace ui {
class CaixaMascara;
class Combo;
class ListaMarcavel;
} // namespace ui

class frmProcServ : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmProcServ(QWidget* pai = nullptr);

    QLabel* lblDataTransacao = nullptr;
    ui::CaixaMascara* txtDataTransacao = nullptr;
    QLabel* lblModeloNF = nullptr;
    ui::Combo* cmbModeloNF = nullptr;
    QLabel* lblSerie = nullptr;
    ui::Combo* cmbSerie = nullptr;
    contas::telas::CampoPessoa vendedor;
    QPushButton* btnBuscarVendedor = nullptr;
    QRadioButton* optAtrasar = nullptr;
    QRadioButton* optAntecipar = nullptr;
    QRadioButton* optPermanecer = nullptr;
    QRadioButton* optCodigo = nullptr;
    QRadioButton* optAlfabetica = nullptr;
    QCheckBox* chkSelecionaTodos = nullptr;
    ui::ListaMarcavel* lstItens = nullptr;
    QGroupBox* fraProcessar = nullptr;
    QProgressBar* pgbProgresso = nullptr;
    QLabel* lblProcessar = nullptr;
    QPushButton* btnInterromper = nullptr;
    QPushButton* btnProcessar = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    void msMontarLista();
    bool mfConsistir();
    void msProcessar();

protected:
    void aoCarregar() override;

private:
    bool progresso(int piFeitos, int piTotal);
    bool interromper_ = false;
    ui::ProgressoLimitado progresso_; // the run's bar, a few times a second
};
