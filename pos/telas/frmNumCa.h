#pragma once
// "Detalhes do Cartão de Crédito": the bank data of a title paid by a credit card. They go to
// every title of the sale, the number by its last four digits.
#include "pos/telas/dialogo_detalhe_pagamento.h"

class frmNumCa : public DialogoDetalhePagamento {
    Q_OBJECT
public:
    explicit frmNumCa(QWidget* pai = nullptr);
};
