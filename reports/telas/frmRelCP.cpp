/*
 * Prints the composition of products, narrowed by a composite product, a sub-group or both, with
 * the option of showing stock levels. Each criterion is a pair of radio buttons and a combo built
 * by the shared filter helpers, and the form asks the pair itself to reset, to check and to give
 * its id. Printing passes through those checks and a confirmation, then reports its progress in a
 * panel on the form.
 */
#include "reports/telas/frmRelCP.h"

#include "calc/telas/preenchimento_telas.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/tela.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/grupos.h"
#include "reports/telas/filtros_relatorio.h"
#include "reports/telas/impressao_estoque.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmRelCP::frmRelCP(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmRelCP"));
    setWindowTitle(QStringLiteral("Relatório de Composição de Produtos"));
    auto* l = new QVBoxLayout(this);
    lblTitulo = ui::rotulo("lblTitulo", QStringLiteral("Composição de Produtos"), this);
    l->addWidget(lblTitulo);
    produto = filtros::criarParRegistro(
        this, "fraProduto", QStringLiteral("Produto Composto"), "optProduto", QStringLiteral("Produto"), "cmbProduto",
        [](ui::Combo* c) { gfMontarComboProduto(c, true, false, 0); }, 2);
    grupo = filtros::criarParRegistro(this, "fraGrupo", QStringLiteral("Sub-Grupo"), "optGrupo",
                                      QStringLiteral("Sub-Grupo"), "cmbGrupo", filtros::gfPreencherSubGrupos);
    // These members point at the same widgets the pairs hold, so a change made through either is
    // seen by both.
    optProduto = produto.opcoes;
    cmbProduto = produto.combo;
    optGrupo = grupo.opcoes;
    cmbGrupo = grupo.combo;
    l->addWidget(produto.moldura);
    l->addWidget(grupo.moldura);
    QGroupBox* tipo = ui::moldura("fraTipoRelatorio", QStringLiteral("Tipo de Relatório"), this);
    QHBoxLayout* lt = filtros::linhaMoldura(tipo);
    chkTipoRelatorio = ui::marca("chkTipoRelatorio",
                                 QStringLiteral("Demonstrar Estoques Mínimo, Máximo e Atual das Composições."), tipo);
    lt->addWidget(chkTipoRelatorio);
    l->addWidget(tipo);
    panProcessar = ui::painel("panProcessar", this, Qt::AlignCenter);
    l->addWidget(panProcessar);
    const filtros::BotoesRelatorio botoes = filtros::criarBotoesRelatorio(this);
    btnImprimir = botoes.btnImprimir;
    btnSair = botoes.btnSair;
    l->addLayout(botoes.linha);
    connect(btnImprimir, &QPushButton::clicked, this, &frmRelCP::btnImprimir_Click);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmRelCP::aoCarregar()
{
    gfCentralizarFormulario(this);
    // Goes over pointers so that the form's own pairs are reset; each gets its first option marked
    // and then its "all" state applied.
    for (const filtros::ParRegistro* p : {&produto, &grupo}) {
        p->opcoes->marcar(0);
        p->todos();
    }
    panProcessar->clear();
}

// The sub-group is checked only once the product has passed, so one failure is dealt with at a
// time.
bool frmRelCP::mfConsistirFiltros() { return produto.consistir() && grupo.consistir(); }

relatorios::FiltroComposicao frmRelCP::filtro() const
{
    relatorios::FiltroComposicao f;
    // Both the id and the combo's text are passed on for each criterion.
    f.produtoId = produto.id();
    f.textoProduto = cmbProduto->texto();
    f.subGrupoId = grupo.id();
    f.textoSubGrupo = cmbGrupo->texto();
    f.comEstoque = chkTipoRelatorio->isChecked();
    return f;
}

void frmRelCP::btnImprimir_Click()
{
    CursorRelatorio cursor;
    if (mfConsistirFiltros() && gfConfirmarImpressao()) msImprimir();
}

void frmRelCP::msImprimir()
{
    relatorios::gfImprimirComposicao(filtro(), tag() == QLatin1String("1") ? 1 : 0, windowTitle(),
                                     [this](const QString& t) {
                                         // setText() only schedules a paint for the event loop,
                                         // which this handler does not return to until the run is
                                         // over; repaint() draws the message at once.
                                         panProcessar->setText(t);
                                         panProcessar->repaint();
                                     });
    setFocus(Qt::OtherFocusReason);
}
