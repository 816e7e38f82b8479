/*
 * Builds a form that gathers products by reference range, register filters and, optionally, one
 * price table, then sends the ticked ones to be repriced. The search fills the list from the
 * current filter, and processing takes the ticked ids from that list, runs the change and fills
 * the list again. The radio pair decides whether the run addresses the product register or a price
 * table, and that choice feeds both the filter and the processing call. The key of the chosen
 * table lives in the combo's tag, so whatever clears the combo must clear the tag too.
 */
#include "products/telas/frmAlteracaoLote.h"

#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/listamarcavel.h"
#include "products/alteracao_lote.h"
#include "products/telas/apoio_telas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace produtos;
using namespace produtos::telas;

// Creates the controls frame by frame and then wires them. Nothing is loaded or reset here; the
// starting state comes from aoCarregar.
frmAlteracaoLote::frmAlteracaoLote(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmAlteracaoLote"));
    setWindowTitle(QStringLiteral("Alterações de Preços em Lote"));
    auto* principal = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    QGridLayout* gi = nullptr;
    QGroupBox* fraIntervalo = ui::molduraGrade("fraIntervalo", QStringLiteral("Intervalo de Itens"), this, gi);
    txtReferenciaInicial = ui::caixa("txtReferenciaInicial", fraIntervalo, 50);
    txtReferenciaFinal = ui::caixa("txtReferenciaFinal", fraIntervalo, 50);
    gi->addWidget(ui::rotulo("lblReferenciaInicial", QStringLiteral("Referência Inicial"), fraIntervalo), 0, 0);
    gi->addWidget(txtReferenciaInicial, 0, 1);
    gi->addWidget(ui::rotulo("lblReferenciaFinal", QStringLiteral("Referência Final"), fraIntervalo), 1, 0);
    gi->addWidget(txtReferenciaFinal, 1, 1);
    topo->addWidget(fraIntervalo);
    QGridLayout* ga = nullptr;
    QGroupBox* fraAlteracao = ui::molduraGrade("fraAlteracao", QStringLiteral("Alteração"), this, ga);
    lblPercentualAlteracao =
        ui::rotulo("lblPercentualAlteracao", QStringLiteral("Percentual de Alteração (%)"), fraAlteracao);
    txtPercentualAlteracao = ui::caixa("txtPercentualAlteracao", fraAlteracao, 12);
    lblValorReal = ui::rotulo("lblValorReal", QStringLiteral("Valor em Real (R$)"), fraAlteracao);
    txtValorReal = ui::caixa("txtValorReal", fraAlteracao, 15);
    ga->addWidget(lblPercentualAlteracao, 0, 0);
    ga->addWidget(txtPercentualAlteracao, 0, 1);
    ga->addWidget(lblValorReal, 1, 0);
    ga->addWidget(txtValorReal, 1, 1);
    topo->addWidget(fraAlteracao);
    principal->addLayout(topo);

    auto* meio = new QHBoxLayout;
    QGridLayout* gv = nullptr;
    QGroupBox* fraVinculo = ui::molduraGrade("fraVinculo", QStringLiteral("Vinculo"), this, gv);
    optItens = ui::criar<QRadioButton>("optItens", fraVinculo);
    optItens->setText(QStringLiteral("Cadastros de Itens em Estoque"));
    optTabela = ui::criar<QRadioButton>("optTabela", fraVinculo);
    optTabela->setText(QStringLiteral("Tabela de Preços de Venda"));
    lblTabela = ui::rotulo("lblTabela", QStringLiteral("Tabela de Preços de Venda"), fraVinculo);
    // Hidden and left out of the grid: the label exists to accompany cmbTabela in the calls that
    // fill and check the combo.
    lblTabela->hide();
    cmbTabela = ui::lista("cmbTabela", fraVinculo);
    gv->addWidget(optItens, 0, 0, 1, 2);
    gv->addWidget(optTabela, 1, 0, 1, 2);
    gv->addWidget(cmbTabela, 2, 0, 1, 2);
    meio->addWidget(fraVinculo);
    QGridLayout* go = nullptr;
    QGroupBox* fraOutras = ui::molduraGrade("fraOutras", QStringLiteral("Outras"), this, go);
    grupo = criarFiltroCadastro(go, 0, fraOutras, "cmbGrupo", "lblGrupo", QStringLiteral("Sub-Grupo"),
                                "btnLimparSubGrupo", QStringLiteral("SubGrupoProduto"),
                                QStringLiteral("SubGrupoProdutoID"), QStringLiteral("Descricao"));
    marca =
        criarFiltroCadastro(go, 1, fraOutras, "cmbMarca", "lblMarca", QStringLiteral("Marca"), "btnLimparMarca",
                            QStringLiteral("Marca"), QStringLiteral("MarcaID"), QStringLiteral("Descricao"));
    custo = criarFiltroCadastro(go, 2, fraOutras, "cmbCusto", "lblCusto", QStringLiteral("Centro de Custo"),
                                "btnLimparCentroCusto", QStringLiteral("CentroCusto"),
                                QStringLiteral("CentroCustoID"), QStringLiteral("Codigo"));
    meio->addWidget(fraOutras, 1);
    principal->addLayout(meio);

    lista = new ListaLote(true, this);
    principal->addWidget(lista, 1);
    btnPesquisar = ui::botao("btnPesquisar", QStringLiteral("<< Montar Lista >>"), this);
    btnProcessar = ui::botao("btnProcessar", QStringLiteral("&Processar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnPesquisar, btnProcessar, btnLimpar, btnSair}));

    // The clicked signal comes from the user's action and not from setChecked, so escolherModo can
    // set both buttons without triggering itself.
    connect(optItens, &QRadioButton::clicked, this, [this] { escolherModo(false); });
    connect(optTabela, &QRadioButton::clicked, this, [this] { escolherModo(true); });
    // Opening the combo empties the product list at once, because the rows shown may belong to the
    // table chosen before.
    connect(cmbTabela, &ui::Combo::abrindoLista, this, [this] {
        lista->limpar();
        gfMontarComboFixa(cmbTabela, lblTabela, QStringLiteral("GrupoTabelaPreco"),
                          QStringLiteral("GrupoTabelaPrecoID"), QStringLiteral("Descricao"), false, {}, false);
    });
    // The tag keeps the key of the chosen table, and filtro() reads it from there. With no row
    // selected the index is negative and the tag stays as it was.
    connect(cmbTabela, &ui::Combo::clique, this, [this] {
        if (cmbTabela->indice() >= 0) cmbTabela->definirTag(cmbTabela->dadoSelecionado());
    });
    // The two amounts exclude each other.
    connect(txtPercentualAlteracao, &QLineEdit::editingFinished, this, [this] {
        // Leaving the field with 5 in it sets the value in reais to 0,00, while 0 leaves the other
        // field alone. setText does not emit editingFinished, so the two handlers cannot set each
        // other off.
        if (numeroDe(txtPercentualAlteracao->text()) > 0) txtValorReal->setText(QStringLiteral("0,00"));
    });
    connect(txtValorReal, &QLineEdit::editingFinished, this, [this] {
        if (numeroDe(txtValorReal->text()) > 0) txtPercentualAlteracao->setText(QStringLiteral("0,00"));
    });
    // Enter in these four fields acts as a click on the process button, provided it is enabled, so
    // it goes through the same checks and confirmation.
    for (QLineEdit* c : {txtReferenciaInicial, txtReferenciaFinal, txtPercentualAlteracao, txtValorReal})
        connect(c, &QLineEdit::returnPressed, this, [this] {
            if (btnProcessar->isEnabled()) btnProcessar->click();
        });
    connect(btnPesquisar, &QPushButton::clicked, this, &frmAlteracaoLote::montarLista);
    connect(btnProcessar, &QPushButton::clicked, this, &frmAlteracaoLote::processar);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtReferenciaInicial->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

// Runs the full reset so the form starts in product mode with the table combo disabled.
void frmAlteracaoLote::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

// Switches between products (false) and price table (true). In both cases the table choice and the
// product list are dropped, since a list gathered in one mode does not fit the other.
void frmAlteracaoLote::escolherModo(bool pbTabela)
{
    // Entering table mode resets the whole form first. msLimpar calls back here with false, which
    // skips this branch, so the nesting ends after one level. The reset has to precede the lines
    // below, as it selects product mode itself.
    if (pbTabela) msLimpar();
    // Radio buttons in one frame exclude each other, and Qt ignores setChecked(false) on the one
    // that is checked. The call that receives true is therefore the one that moves the selection,
    // and both calls are needed to cover the two directions.
    optTabela->setChecked(pbTabela);
    optItens->setChecked(!pbTabela);
    cmbTabela->limpar();
    cmbTabela->setEditText(QString());
    // Clearing the visible text does not replace this: a key left in the tag would still reach the
    // filter the next time table mode is used.
    cmbTabela->definirTag(QString());
    cmbTabela->setEnabled(pbTabela);
    lista->limpar();
}

// Returns the form to product mode with no filters, amounts or rows. It must not call
// escolherModo(true), which would call it again without end.
void frmAlteracaoLote::msLimpar()
{
    escolherModo(false);
    txtReferenciaInicial->clear();
    txtReferenciaFinal->clear();
    for (const FiltroCadastro* f : {&grupo, &marca, &custo}) f->limparEscolha();
    txtPercentualAlteracao->clear();
    txtValorReal->clear();
    lista->limpar();
}

// Hands over the controls this screen has and lets ler() turn them into a filter; the other
// members of the control set keep their defaults.
FiltroLote frmAlteracaoLote::filtro() const
{
    ControlesFiltroLote c;
    c.referenciaInicial = txtReferenciaInicial;
    c.referenciaFinal = txtReferenciaFinal;
    c.subGrupo = &grupo;
    c.marca = &marca;
    c.centroCusto = &custo;
    FiltroLote f = c.ler();
    // The table key enters the filter in table mode alone. An empty tag converts to 0.
    if (optTabela->isChecked()) f.grupoTabelaPrecoID = cmbTabela->tag().toLong();
    return f;
}

// Fills the list from the current filter. In table mode a refused table choice returns early and
// leaves the rows already shown in place.
void frmAlteracaoLote::montarLista()
{
    ui::CursorOcupado ocupado;
    if (optTabela->isChecked()) {
        // The label goes to the check together with the combo, so it is given the caption of the
        // selected option first.
        lblTabela->setText(optTabela->text());
        if (!gfConsistirCampoLista(cmbTabela, lblTabela, giNivelExperiencia)) return;
    }
    lista->preencher(listarItensLote(filtro()));
}

// Validates the amounts, asks for confirmation, reprices the ticked products and reloads the list.
// A refusal at either of the first two steps leaves prices and list untouched.
void frmAlteracaoLote::processar()
{
    ui::CursorOcupado ocupado;
    // Both texts are copied once, so the amounts that were checked are the same ones that are
    // processed.
    const AlteracaoPreco a{txtPercentualAlteracao->text(), txtValorReal->text()};
    if (!aprovar(this, consistirAlteracaoPreco(a))) return;
    if (!gfConfirmar(QStringLiteral("Confirma o processamento ?"))) return;
    // The ticks must be read before the list is filled again below, because that replaces the rows
    // they belong to.
    const QList<long> ids = lista->idsMarcados();
    lista->mostrarProgresso(true, lista->lstItens->quantidade());
    // With nothing ticked the update is skipped and the run amounts to a reload of the list.
    if (!ids.isEmpty()) {
        comum::mostrarResultado(processarAlteracaoPreco(optTabela->isChecked(), ids, a, qint16(tag().toInt()),
                                                        [this](int feitos, int) { lista->progredir(feitos); }),
                                this);
    }
    // The filter is read again here, so the reloaded rows follow what the controls say now, after
    // the update has finished.
    lista->preencher(listarItensLote(filtro()));
    lista->mostrarProgresso(false);
}
