#pragma once
// "Motivos de Acerto de Estoque": the reasons of stock adjustments, shared by every unit. The
// system reasons (negative ids) are shown but neither saved nor deleted.
#include "common/telas/cadastro_simples.h"

class frmMotAc : public cadastros::CadastroSimples {
    Q_OBJECT
public:
    explicit frmMotAc(QWidget* pai = nullptr);
};
