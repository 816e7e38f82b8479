#pragma once
// "Detalhes da Nota Fiscal" (frmDNF) and "Detalhes do Pedido de Venda" (frmDPed).
#include "notas_impressas/telas/detalhes_nota_tela.h"
