#pragma once
// The slip page, in twips from the top left of the printable area: the payer's statement,
// the receipt and the compensation form with the typed line and the ITF barcode.
#include "collection/emissao_boletos.h"
#include "platform/report/documento.h"

#include <QImage>

namespace cobranca {

// 124 times "- ", "corte aqui", five times " -".
QString gfLinhaCorte();

// One page; the logo (may be null) at a fifth of its size.
report::Pagina gfMontarPaginaBoleto(const ConteudoBoleto& b, const QImage& logo = {});
// One page per slip, in order.
report::Documento gfMontarBoletos(const QList<ConteudoBoleto>& boletos, const QImage& logo = {});

} // namespace cobranca
