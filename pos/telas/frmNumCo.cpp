#include "pos/telas/frmNumCo.h"

frmNumCo::frmNumCo(QWidget* pai)
    : DialogoDetalhePagamento(balcao::TipoDetalhe::ContaCorrente, "frmNumCo",
                              QStringLiteral("Detalhes da Conta Corrente"), QStringLiteral("Banco"),
                              QStringLiteral("Número da Conta Corrente"), pai)
{}
