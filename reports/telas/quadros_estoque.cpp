#include "reports/telas/quadros_estoque.h"

#include "calc/telas/preenchimento_telas.h"
#include "common/telas/combos.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace filtros {

QuadroRegistro* criarQuadroProduto(QWidget* poPai, bool pbTabAoEscolher)
{
    return new QuadroRegistro(
        poPai, QStringLiteral("Produto"), QStringLiteral("Produto"), QStringLiteral("Produto"),
        [](ui::Combo* c) { gfMontarComboProduto(c, false, false, 0); }, pbTabAoEscolher);
}

QuadroRegistro* criarQuadroSubGrupo(QWidget* poPai, bool pbTabAoEscolher)
{
    return new QuadroRegistro(
        poPai, QStringLiteral("Sub-Grupo"), QStringLiteral("Grupo"), QStringLiteral("Sub-Grupo"),
        [](ui::Combo* c) {
            gfMontarComboPesquisa(c, nullptr, QStringLiteral("SubGrupoProduto"), QStringLiteral("SubGrupoProdutoID"),
                                  QStringLiteral("Descricao"), {}, false, false);
        },
        pbTabAoEscolher);
}

QPushButton* acrescentarBotaoLimpar(QWidget* poPai, QHBoxLayout* poLinha)
{
    auto* b = new QPushButton(QStringLiteral("&Limpar"), poPai);
    b->setObjectName(QStringLiteral("btnLimpar"));
    poLinha->insertWidget(poLinha->count() - 1, b);
    return b;
}

} // namespace filtros
