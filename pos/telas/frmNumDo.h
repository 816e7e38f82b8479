#pragma once
// "Detalhes do Cheque": the bank data of a title paid by a cheque.
#include "pos/telas/dialogo_detalhe_pagamento.h"

class frmNumDo : public DialogoDetalhePagamento {
    Q_OBJECT
public:
    explicit frmNumDo(QWidget* pai = nullptr);
};
