#pragma once
// "Tabela de Imposto de Renda PF": the income-tax bands the commission payables withhold by.
#include "receivables/telas/janela_faixas.h"

class frmImpPF : public contas::telas::JanelaFaixas {
    Q_OBJECT
public:
    explicit frmImpPF(QWidget* pai = nullptr);
};
