#pragma once
// "Detalhes da Conta Corrente": the bank data of a title paid by a bank-account transfer.
#include "pos/telas/dialogo_detalhe_pagamento.h"

class frmNumCo : public DialogoDetalhePagamento {
    Q_OBJECT
public:
    explicit frmNumCo(QWidget* pai = nullptr);
};
