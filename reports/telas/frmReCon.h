#pragma once
// The simple cash flow of one cash box or bank account.
#include "reports/telas/frmReFlu.h"

namespace ui {
class Combo;
class GrupoOpcoes;
} // namespace ui

class frmReCon : public TelaFluxoSimples {
    Q_OBJECT
public:
    explicit frmReCon(QWidget* pai = nullptr);

    QGroupBox* fraConta = nullptr;
    ui::GrupoOpcoes* optConta = nullptr; // 0 "Caixa", 1 "Conta Corrente"
    QLabel* lblConta = nullptr;
    ui::Combo* cmbConta = nullptr;

    bool mfConsistirFiltros() override;
    relatorios::FiltroFluxoSimples filtro() const override;
};
