#pragma once
// "Faixa de Valores de Comissionamento": the commission bands of the sales-table mode.
#include "receivables/telas/janela_faixas.h"

class frmFaixa : public contas::telas::JanelaFaixas {
    Q_OBJECT
public:
    explicit frmFaixa(QWidget* pai = nullptr);
};
