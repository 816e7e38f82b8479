#include "pos/telas/frmNumCa.h"

frmNumCa::frmNumCa(QWidget* pai)
    : DialogoDetalhePagamento(balcao::TipoDetalhe::Cartao, "frmNumCa", QStringLiteral("Detalhes do Cartão de Crédito"),
                              QStringLiteral("Banco/Administradora"), QStringLiteral("Número do Cartão de Crédito"),
                              pai)
{}
