#pragma once
// "Processamento de Serviços Mensais": the unbilled installments of approved contracts due in a
// period, listed and then billed, each as a service transaction of its own, with progress and
// a stop between documents.
#include "contracts/faturamento_contratos.h"
#include "platform/ui/formulario.h"
#include "platform/ui/progresso.h"
#include "receivables/telas/campos_contas.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
namespace ui {
class CaixaMascara;
class Grade;
class GrupoOpcoes;
} // namespace ui

class frmSerMe : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmSerMe(QWidget* pai = nullptr);

    QLineEdit* txtNumeroContrato = nullptr;
    QLabel* lblDataEmissao = nullptr;
    ui::CaixaMascara* txtDataEmissao = nullptr;
    QLabel* lblDataInstalacao = nullptr;
    ui::CaixaMascara* txtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    ui::CaixaMascara* txtDataFinal = nullptr;
    ui::GrupoOpcoes* optCliente = nullptr; // 0 "Todos", 1 "Cliente"
    contas::telas::CampoPessoa cliente;
    QPushButton* btnLimparPessoa = nullptr;
    QCheckBox* chkIncluirNumeroContrato = nullptr;
    QPushButton* btnGerar = nullptr;
    ui::Grade* grdContrato = nullptr;
    QProgressBar* pgbProgresso = nullptr;
    QPushButton* btnInterromper = nullptr;
    QPushButton* btnProcessar = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    void msConfigurarGridContrato();
    void msLimpar();
    void msMontar();
    void msProcessar();
    bool mfConsistir();

protected:
    void aoCarregar() override;

private:
    contratos::FiltroFaturamento filtro() const;
    void habilitarCliente(bool pbHabilitar);
    bool progresso(int piFeitos, int piTotal);

    bool interromper_ = false;
    ui::ProgressoLimitado progresso_; // the run's bar, a few times a second
};
