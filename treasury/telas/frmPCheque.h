#pragma once
// "Controle de Cheques Recebidos e Emitidos": the unit's received or issued cheques by due
// period, party, bank account and clearing; opens, enters, deletes and prints them.
#include "platform/ui/formulario.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QProgressBar;
namespace ui {
class CaixaMascara;
class Combo;
class Grade;
class GrupoOpcoes;
} // namespace ui

class frmPCheque : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmPCheque(QWidget* pai = nullptr);

    ui::GrupoOpcoes* optTipoMovimento; // 1 "Recebidos", 2 "Emitidos"
    QLabel* lblDataInicial;
    ui::CaixaMascara* txtDataInicial;
    QLabel* lblDataFinal;
    ui::CaixaMascara* txtDataFinal;
    QPushButton* btnRaioConta;
    QLabel* lblPessoa;
    ui::Combo* cmbPessoa;
    QLabel* lblConta;
    ui::Combo* cmbConta;
    QCheckBox* chkChequeNaoCompensado;
    ui::Grade* grdExtrato;
    QGroupBox* fraProcesso;
    QProgressBar* prgProgresso;
    QPushButton* btnLancar;
    QPushButton* btnExcluir;
    QPushButton* btnLimpar;
    QPushButton* btnImprimir;
    QPushButton* btnSair;

    void msLimpar();
    void msMontar();

protected:
    void aoCarregar() override;

private:
    bool recebidos() const;
    bool mfConsistir();
    void pesquisar();
    void configurarGrade();
    void abrirCheque(long plCheque);
    void excluir();
    void imprimir();
    bool limpando_ = false; // the option marked by the window searches nothing
};
