#include "pos/telas/frmNumDo.h"

frmNumDo::frmNumDo(QWidget* pai)
    : DialogoDetalhePagamento(balcao::TipoDetalhe::Cheque, "frmNumDo", QStringLiteral("Detalhes do Cheque"),
                              QStringLiteral("Banco"), QStringLiteral("Número do Cheque"), pai)
{}
