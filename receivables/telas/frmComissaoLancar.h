#pragma once
// "Lançamento Financeiro [Comissão - Contas a Pagar]": the commission processings, each a
// period turned into one payable per seller; a processing is loaded from the list, run
// again, deleted while none of its payables is paid, and printed.
#include "platform/ui/formulario.h"

class QGroupBox;
class QLabel;
class QPushButton;
namespace ui {
class CaixaMascara;
class Combo;
class Grade;
} // namespace ui

class frmComissaoLancar : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmComissaoLancar(QWidget* pai = nullptr);

    ui::CaixaMascara* txtDataInicial = nullptr;
    ui::CaixaMascara* txtDataFinal = nullptr;
    QPushButton* bntRaioPeriodo = nullptr;
    ui::Grade* grdListaProcessamento = nullptr;
    QGroupBox* fraProcessamento = nullptr;
    QLabel* lblPeriodo = nullptr;
    QLabel* lblAte = nullptr;
    ui::CaixaMascara* txtDataInicialFinanceiro = nullptr;
    ui::CaixaMascara* txtDataFinalFinanceiro = nullptr;
    QLabel* lblCusto = nullptr;
    ui::Combo* cmbCusto = nullptr;
    QLabel* lblPlano = nullptr;
    ui::Combo* cmbPlano = nullptr;
    QLabel* lblTipo = nullptr;
    ui::Combo* cmbTipo = nullptr;
    QLabel* lblDataVencimento = nullptr;
    ui::CaixaMascara* txtDataVencimento = nullptr;
    QLabel* panFomaPagamento = nullptr;
    ui::Grade* grdListaVendedor = nullptr;
    QPushButton* btnGravar = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnLimpar = nullptr;
    QPushButton* btnSair = nullptr;

    // The payment origin (1 or 2) the manager hands over, with its captions.
    void definirOrigem(int piOrigem);
    void msLimpar();
    void msMontarGridProcessamento();
    void msMontarProcessamento();
    void msMontarDesdobramentoVendedor(long plProcessamentoID);
    bool mfConsistirProcessamento();
    void msGravar();
    void msExcluir();
    void msImprimir();
    long processamento() const;

protected:
    void aoCarregar() override;

private:
    void msConfigurarGridProcessamento();
    void msConfigurarGridVendedor();
};
