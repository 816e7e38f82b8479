#pragma once
// Account statement screen: one cash box or bank account and a period. The account-movement
// screen fills it with its own account and dates before showing it.
#include "platform/ui/formulario.h"
#include "reports/extrato_contas.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ui {
class CaixaMascara;
class Combo;
class GrupoOpcoes;
} // namespace ui

class frmReExtr : public ui::Formulario {
    Q_OBJECT
public:
    explicit frmReExtr(QWidget* pai = nullptr);

    QGroupBox* fraConta = nullptr;
    ui::GrupoOpcoes* optConta = nullptr; // 0 "Conta Caixa", 1 "Bancos/Conta Corrente"
    QLabel* lblConta = nullptr;
    ui::Combo* cmbConta = nullptr;
    QGroupBox* fraPeriodo = nullptr;
    QLabel* lblDataInicial = nullptr;
    ui::CaixaMascara* txtDataInicial = nullptr;
    QLabel* lblDataFinal = nullptr;
    ui::CaixaMascara* txtDataFinal = nullptr;
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnSair = nullptr;

    void msLimpar();
    bool mfConsistirFiltros();
    relatorios::FiltroExtrato filtro() const;
    void msImprimir();
    void btnImprimir_Click();
    // Takes the account and the period the opener left: glParametro1 0 (cash box) or 1 (bank),
    // glParametro2 the account, gsParametro1 its text, gsParametro2 and 3 the dates as typed.
    Q_INVOKABLE void msPreencherPelosParametros();

protected:
    void aoCarregar() override;
};
