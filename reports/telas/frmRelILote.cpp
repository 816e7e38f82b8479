/*
 * Builds the filter form for the lot/serial inventory and turns its fields into a report request.
 * Loading centres the form and resets the filters. A print click validates, asks for confirmation
 * and then has msImprimir copy the widgets into a FiltroInventarioSerie, so the copy can rely on
 * checks already passed.
 */
#include "reports/telas/frmRelILote.h"

#include "common/globais.h"
#include "common/telas/checagens.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/tela.h"
#include "platform/ui/combo.h"
#include "platform/ui/cores.h"
#include "platform/ui/teclado.h"
#include "reports/telas/filtros_relatorio.h"
#include "reports/telas/impressao_estoque.h"
#include "reports/telas/quadros_estoque.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmRelILote::frmRelILote(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmRelILote"));
    setWindowTitle(QStringLiteral("Relatório de Inventário por Lote/Série"));
    auto* l = new QVBoxLayout(this);
    fraGrupo = filtros::criarQuadroSubGrupo(this, false);
    l->addWidget(fraGrupo);
    fraProduto = filtros::criarQuadroProduto(this);
    l->addWidget(fraProduto);
    auto* lp = new QHBoxLayout;
    lblProducao = new QLabel(QStringLiteral("Nº de Produção"), this);
    lblProducao->setObjectName(QStringLiteral("lblProducao"));
    txtProducao = new QLineEdit(this);
    txtProducao->setObjectName(QStringLiteral("txtProducao"));
    lp->addWidget(lblProducao);
    lp->addWidget(txtProducao);
    lp->addStretch();
    l->addLayout(lp);

    const filtros::BotoesRelatorio botoes = filtros::criarBotoesRelatorio(this);
    btnImprimir = botoes.btnImprimir;
    btnSair = botoes.btnSair;
    btnLimpar = filtros::acrescentarBotaoLimpar(this, botoes.linha);
    l->addLayout(botoes.linha);

    // Enter in the two boxes wired below presses this same button, so the keyboard goes through
    // the same validation and confirmation.
    connect(btnImprimir, &QPushButton::clicked, this, &frmRelILote::btnImprimir_Click);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    // Focus moves after the reset, which leaves the cursor in an already emptied box.
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtProducao->setFocus(Qt::OtherFocusReason);
    });
    ui::enterPressiona(fraGrupo->cmb, btnImprimir);
    ui::enterPressiona(txtProducao, btnImprimir);
    ui::selecionarAoFocar(txtProducao);
}

void frmRelILote::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

void frmRelILote::msLimpar()
{
    fraGrupo->escolher(0);
    fraProduto->escolher(0);
    txtProducao->clear();
}

// Stops at the first failing filter, so the user deals with one problem at a time. A frame is
// checked just when porRegistro() holds; otherwise its combo is ignored.
bool frmRelILote::mfConsistirFiltros()
{
    if (fraGrupo->porRegistro() && !gfConsistirCampoPesquisa(fraGrupo->cmb, fraGrupo->opt[1], giNivelExperiencia))
        return false;
    if (fraProduto->porRegistro() && !gfConsistirCampoPesquisa(fraProduto->cmb, fraProduto->opt[1], giNivelExperiencia))
        return false;
    // Status bar only.
    if (!gfConsistirCampoNumericoOpcional(txtProducao, lblProducao, 0)) return false;
    // Blank means no production filter: "   " trims to nothing and passes. Other text must also be
    // readable by gfLerNumeroLote, because msImprimir stores that function's result without
    // testing it again.
    if (!txtProducao->text().trimmed().isEmpty() && !relatorios::gfLerNumeroLote(txtProducao->text())) {
        ui::definirCorRotulo(lblProducao, ui::corDeValor(500));
        return false;
    }
    return true;
}

void frmRelILote::btnImprimir_Click()
{
    // A named local lives until the handler returns, so it spans validation, confirmation and
    // printing.
    CursorRelatorio cursor;
    if (mfConsistirFiltros() && gfConfirmarImpressao()) msImprimir();
}

// Expects mfConsistirFiltros to have passed. Ids and displayed texts are both copied, and a blank
// production box leaves producaoId at its default.
void frmRelILote::msImprimir()
{
    relatorios::FiltroInventarioSerie f;
    f.subGrupoId = fraGrupo->escolhido();
    f.textoSubGrupo = fraGrupo->cmb->texto();
    f.produtoId = fraProduto->escolhido();
    f.textoProduto = fraProduto->cmb->texto();
    if (!txtProducao->text().trimmed().isEmpty()) f.producaoId = relatorios::gfLerNumeroLote(txtProducao->text());
    relatorios::gfImprimirInventarioSerie(f, windowTitle());
    setFocus(Qt::OtherFocusReason);
}
