#pragma once
// The register pairs the stock report screens share: products and product sub-groups.
#include "reports/telas/quadro_registro.h"

class QHBoxLayout;
class QPushButton;

namespace filtros {

// "Produto" with every product (gfMontarComboProduto, no restriction).
QuadroRegistro* criarQuadroProduto(QWidget* poPai, bool pbTabAoEscolher = true);
// "Sub-Grupo" with the product sub-groups by description.
QuadroRegistro* criarQuadroSubGrupo(QWidget* poPai, bool pbTabAoEscolher = true);

// Another "Limpar" button, between the print and exit buttons of the frame's foot.
QPushButton* acrescentarBotaoLimpar(QWidget* poPai, QHBoxLayout* poLinha);

} // namespace filtros
