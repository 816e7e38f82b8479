/*
 * Builds the block of product filters that a screen places in its layout, and keeps pointers to
 * its controls in one FiltrosProdutoTela. montarFiltrosProduto() creates the widgets and must come
 * first; limpar() then empties them, and controles() presents the same controls in the form that
 * the batch filter takes. Nothing is copied out of the widgets here, so whoever holds the pointers
 * sees their current state.
 */
#include "products/telas/filtros_produto_telas.h"

#include "platform/ui/controles.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace produtos::telas {

// Can be const because it changes the widgets pointed to, not the pointers. A filter added to the
// block must join these lists too, or it would keep its choice after a clear.
void FiltrosProdutoTela::limpar() const
{
    txtReferenciaInicial->clear();
    txtReferenciaFinal->clear();
    for (QCheckBox* c : {chkNacional, chkImportado, chkMateriaPrima, chkRevenda}) c->setChecked(false);
    for (const FiltroCadastro* f : {&grupo, &unidade, &marca, &classificacao, &custo}) f->limparEscolha();
}

// The last five pointers aim at members of this object, not at widgets. The object must therefore
// stay alive and in place while the result is used; calling this on a temporary would leave them
// dangling.
ControlesFiltroLote FiltrosProdutoTela::controles() const
{
    ControlesFiltroLote c;
    c.referenciaInicial = txtReferenciaInicial;
    c.referenciaFinal = txtReferenciaFinal;
    c.materiaPrima = chkMateriaPrima;
    c.revenda = chkRevenda;
    c.nacional = chkNacional;
    c.importado = chkImportado;
    c.subGrupo = &grupo;
    c.unidade = &unidade;
    c.marca = &marca;
    c.classificacao = &classificacao;
    c.centroCusto = &custo;
    return c;
}

// The result is returned by value, so controles() should be called on the object the screen keeps,
// not on an earlier copy. The frames are children of poPai, which destroys them with their
// contents.
FiltrosProdutoTela montarFiltrosProduto(QBoxLayout* poLayout, QWidget* poPai)
{
    FiltrosProdutoTela f;
    auto* linha1 = new QHBoxLayout;
    // molduraGrade() sets this pointer to the frame's grid, so it can be used only after that
    // call.
    QGridLayout* gi = nullptr;
    QGroupBox* fraIntervalo = ui::molduraGrade("fraIntervalo", QStringLiteral("Intervalo de Itens"), poPai, gi);
    f.txtReferenciaInicial = ui::caixa("txtReferenciaInicial", fraIntervalo, 50);
    f.txtReferenciaFinal = ui::caixa("txtReferenciaFinal", fraIntervalo, 50);
    gi->addWidget(ui::rotulo("lblReferenciaInicial", QStringLiteral("Referência Inicial"), fraIntervalo), 0, 0);
    gi->addWidget(f.txtReferenciaInicial, 0, 1);
    gi->addWidget(ui::rotulo("lblReferenciaFinal", QStringLiteral("Referência Final"), fraIntervalo), 1, 0);
    gi->addWidget(f.txtReferenciaFinal, 1, 1);
    linha1->addWidget(fraIntervalo, 1);
    QGroupBox* fraOrigem = ui::moldura("fraOrigem", QStringLiteral("Origem"), poPai);
    f.chkNacional = ui::empilhar(ui::marca("chkNacional", QStringLiteral("Nacional"), fraOrigem));
    f.chkImportado = ui::empilhar(ui::marca("chkImportado", QStringLiteral("Importado"), fraOrigem));
    linha1->addWidget(fraOrigem);
    QGroupBox* fraTipo = ui::moldura("fraTipo", QStringLiteral("Tipo"), poPai);
    f.chkMateriaPrima = ui::empilhar(ui::marca("chkMateriaPrima", QStringLiteral("Matéria Prima"), fraTipo));
    f.chkRevenda = ui::empilhar(ui::marca("chkRevenda", QStringLiteral("Revenda"), fraTipo));
    linha1->addWidget(fraTipo);
    // From here poLayout owns the row, which was created without a parent.
    poLayout->addLayout(linha1);

    auto* linha2 = new QHBoxLayout;
    QGridLayout* g1 = nullptr;
    QGroupBox* fraOutras = ui::molduraGrade("fraOutras", QStringLiteral("Outras"), poPai, g1);
    // The member called grupo holds the sub-group filter, as its table shows, and controles()
    // hands it on as subGrupo. The number after the grid is the filter's row: 0, 1 and 2 in this
    // frame, starting again at 0 in the next.
    f.grupo = criarFiltroCadastro(g1, 0, fraOutras, "cmbGrupo", "lblGrupo", QStringLiteral("Sub-Grupo"),
                                  "btnLimparSubGrupo", QStringLiteral("SubGrupoProduto"),
                                  QStringLiteral("SubGrupoProdutoID"), QStringLiteral("Descricao"));
    f.unidade =
        criarFiltroCadastro(g1, 1, fraOutras, "cmbUnidade", "lblUnidade", QStringLiteral("Unidade de Medida"),
                            "btnLimparUnidadeMedida", QStringLiteral("UnidadeMedida"),
                            QStringLiteral("UnidadeMedidaID"), QStringLiteral("Descricao"));
    f.marca =
        criarFiltroCadastro(g1, 2, fraOutras, "cmbMarca", "lblMarca", QStringLiteral("Marca"), "btnLimparMarca",
                            QStringLiteral("Marca"), QStringLiteral("MarcaID"), QStringLiteral("Descricao"));
    linha2->addWidget(fraOutras, 1);
    QGridLayout* g2 = nullptr;
    QGroupBox* fraOutras2 = ui::molduraGrade("fraOutras2", QStringLiteral("Outras"), poPai, g2);
    // The only filter here given two text columns, Codigo and then Descricao; the others pass one.
    f.classificacao =
        criarFiltroCadastro(g2, 0, fraOutras2, "cmbClassificacao", "lblClassificacao",
                            QStringLiteral("Classificação Fiscal (NBM)"), "btnLimparClassificacao",
                            QStringLiteral("ClassificacaoFiscal"), QStringLiteral("ClassificacaoFiscalID"),
                            QStringLiteral("Codigo"), QStringLiteral("Descricao"));
    f.custo = criarFiltroCadastro(g2, 1, fraOutras2, "cmbCusto", "lblCusto", QStringLiteral("Centro de Custo"),
                                  "btnLimparCentroCusto", QStringLiteral("CentroCusto"),
                                  QStringLiteral("CentroCustoID"), QStringLiteral("Codigo"));
    linha2->addWidget(fraOutras2, 1);
    poLayout->addLayout(linha2);
    return f;
}

} // namespace produtos::telas
