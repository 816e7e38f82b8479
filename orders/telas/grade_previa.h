#pragma once
// The grid-variant search the draft windows open for a product with variants.
#include "orders/linhas_previa.h"

namespace pedidos {

// Opens "Pesquisar Produto/Grade" modal for the product; answers the chosen variant (0 when it
// was left without one) and its price.
EscolhaGradePrevia escolhaGradeJanela();

} // namespace pedidos
