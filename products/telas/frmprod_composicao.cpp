// The product register: the row editors of the tabs "Lista Técnica" (bill of materials)
// and "Compatibilidades".
#include "products/telas/frmprod.h"

#include "common/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grade.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"
#include "products/composicao.h"
#include "products/telas/apoio_telas.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace produtos;
using namespace produtos::telas;

namespace {

// Every product of every unit, by description.
void montarListaProdutos(ui::Combo* c, QLabel* rotulo)
{
    gfMontarComboFixa(c, rotulo, QStringLiteral("Produto"), QStringLiteral("ProdutoID"), QStringLiteral("Descricao"), false, {}, false);
}

// Returns a row with the buttons in the order given. The layout has no parent of its own until the
// caller passes it to addLayout, where the grid takes ownership.
QHBoxLayout* botoesDaAba(QWidget* aba, std::initializer_list<QPushButton*> botoes)
{
    auto* l = new QHBoxLayout;
    for (QPushButton* b : botoes) l->addWidget(b);
    return l;
}

} // namespace

// --- Lista Técnica ---

void frmprod::montarComposicao(QWidget* aba)
{
    // Built with the tab as parent, the grid becomes the tab's layout. It has six columns: cmbItem
    // spans columns 3 to 5, and the item grid and the button row span 0 to 5.
    auto* g = new QGridLayout(aba);
    lblItem = ui::rotulo("lblItem", QStringLiteral("Item/Matéria Prima"), aba);
    txtItem = ui::caixa("txtItem", aba, 50);
    btnRaioItem = ui::botao("btnRaioItem", QStringLiteral("..."), aba);
    cmbItem = ui::lista("cmbItem", aba);
    lblQuantidade = ui::rotulo("lblQuantidade", QStringLiteral("Quantidade Utilizada"), aba);
    txtQuantidade = ui::caixa("txtQuantidade", aba);
    // A label with a sunken frame instead of an edit field: the unit comes from the chosen product
    // and cannot be typed.
    panMedida = ui::criar<QLabel>("panMedida", aba);
    panMedida->setFrameShape(QFrame::Panel);
    panMedida->setFrameShadow(QFrame::Sunken);
    chkPerda = ui::marca("chkPerda", QStringLiteral("Perda de Produção"), aba);
    grdComposicao = ui::criar<ui::Grade>("grdComposicao", aba);
    g->addWidget(lblItem, 0, 0);
    g->addWidget(txtItem, 0, 1);
    g->addWidget(btnRaioItem, 0, 2);
    g->addWidget(cmbItem, 0, 3, 1, 3);
    g->addWidget(lblQuantidade, 1, 0);
    g->addWidget(txtQuantidade, 1, 1);
    g->addWidget(ui::rotulo("lblMedida", QStringLiteral("Unidade de Medida"), aba), 1, 2);
    g->addWidget(panMedida, 1, 3);
    g->addWidget(chkPerda, 1, 4);
    g->addWidget(grdComposicao, 2, 0, 1, 6);
    btnGravarComposicao = ui::botao("btnGravarComposicao", QStringLiteral("&Gravar"), aba);
    btnLimparComposicao = ui::botao("btnLimparComposicao", QStringLiteral("&Limpar"), aba);
    btnExcluirComposicao = ui::botao("btnExcluirComposicao", QStringLiteral("&Excluir"), aba);
    btnSairComposicao = ui::botao("btnSairComposicao", QStringLiteral("&Sair"), aba);
    g->addLayout(botoesDaAba(aba, {btnGravarComposicao, btnLimparComposicao, btnExcluirComposicao, btnSairComposicao}), 3, 0, 1, 6);
}

// Connects widgets that montarComposicao creates, so it can only run after that method.
// btnSairComposicao is not connected here: ligarDadosGerais handles it together with the Sair
// buttons of the other tabs.
void frmprod::ligarComposicao()
{
    // The list is filled when it is about to open, so each opening asks for the products again.
    connect(cmbItem, &ui::Combo::abrindoLista, this, [this] { montarListaProdutos(cmbItem, lblItem); });
    connect(cmbItem, &ui::Combo::clique, this, [this] {
        // Nothing is looked up while navegandoComSetas() is true, or when no row is selected
        // (index below 0) and there is no product to read.
        if (ui::Combo::navegandoComSetas() || cmbItem->indice() < 0) return;
        txtItem->setText(gfPegarCodigoProduto(cmbItem->dadoSelecionado()));
        panMedida->setText(gfPegarUnidadeMedidaProduto(cmbItem->dadoSelecionado()));
    });
    connect(btnRaioItem, &QPushButton::clicked, this, &frmprod::buscarItemComposicao);
    connect(grdComposicao, &ui::Grade::clique, this, [this] {
        // A zero key means there is no row to load, so the editor keeps its contents.
        if (const long k = chaveClicada(grdComposicao)) msMontarComposicao(k);
    });
    connect(btnGravarComposicao, &QPushButton::clicked, this, &frmprod::gravarComposicao);
    connect(btnExcluirComposicao, &QPushButton::clicked, this, &frmprod::excluirComposicao);
    connect(btnLimparComposicao, &QPushButton::clicked, this, [this] {
        msLimparComposicao();
        txtItem->setFocus();
    });
    for (QWidget* w : std::initializer_list<QWidget*>{txtItem, cmbItem, txtQuantidade, chkPerda}) ui::enterPressiona(w, btnGravarComposicao);
    ui::aoTeclar(txtItem, [this](int& c, Qt::KeyboardModifiers) {
        if (c == ui::tecla::F5) ui::pressionarBotao(btnRaioItem);
    });
    // The key arrives by reference, so replacing it changes what is entered: typing 2.5 gives 2,5,
    // with the decimal comma used in Brazil.
    ui::aoDigitar(txtQuantidade, [](int& c) {
        if (c == '.') c = ',';
    });
    ui::selecionarAoFocar(txtItem);
    ui::selecionarAoFocar(txtQuantidade);
}

// Resolves the typed code into a selection in cmbItem, which is where gravarComposicao takes the
// component from. The code text alone is never saved. An empty code or a failed search ends the
// method before the unit is shown and before the focus moves.
void frmprod::buscarItemComposicao()
{
    if (!gfConsistirCampoObrigatorio(txtItem, lblItem, giNivelExperiencia)) return;
    // Alone in the list, the product found is the item that gets selected.
    cmbItem->limpar();
    if (!gfLocalizarProdutoCodigoCombo(txtItem->text(), txtItem, lblItem, cmbItem, 0, false)) return;
    panMedida->setText(gfPegarUnidadeMedidaProduto(cmbItem->dadoSelecionado()));
    // Sends a Tab so that the user moves on from the code field without pressing it.
    gfEnviarTecla(ui::tecla::Tab, true);
}

void frmprod::msConfigurarGridComposicao()
{
    // Column 0 has width 0: it holds the row id, out of the user's sight.
    configurarGrade(grdComposicao, {{0, ""}, {6600, "Item/Material Prima"}, {1700, "Quantidade", Qt::AlignRight}, {2000, "Medida"}});
}

// Lists the components of the loaded product. This method only adds rows, so the configuration
// call must come first: starting from an empty grid depends on it.
void frmprod::msMontarGridComposicao()
{
    msConfigurarGridComposicao();
    for (const LinhaComposicao& c : listarComposicao(produtoCarregado())) {
        const int l = grdComposicao->adicionarLinha();
        grdComposicao->definirTextoMatriz(l, 0, QString::number(c.id));
        // The leading space only keeps the text off the cell border; it is not part of the
        // description.
        grdComposicao->definirTextoMatriz(l, 1, QLatin1Char(' ') + c.descricao);
        grdComposicao->definirTextoMatriz(l, 2, gfFormatarNumeroBrasil(c.quantidade, 5));
        grdComposicao->definirAlinhamentoCelula(l, 2, Qt::AlignRight | Qt::AlignVCenter);
        grdComposicao->definirTextoMatriz(l, 3, c.unidade);
    }
}

// Loads one row of the grid into the editor and turns the next save into a change of that row.
// Excluir is disabled first and enabled again only once the row has been read, so a row that no
// longer exists cannot be deleted from here.
void frmprod::msMontarComposicao(long plId)
{
    btnExcluirComposicao->setEnabled(false);
    const auto c = lerComposicao(plId);
    if (!c) return;
    btnExcluirComposicao->setEnabled(true);
    // The combo is loaded with the record of this one component, which makes the selection
    // possible without filling the whole product list. A row without a component passes 0 as the
    // key.
    gfCarregarComboRegistro(cmbItem, lblItem, QStringLiteral("Produto"), QStringLiteral("ProdutoID"), QStringLiteral("Descricao"),
                            c->item.componenteID.value_or(0));
    txtItem->setText(c->codigo);
    txtQuantidade->setText(c->item.quantidade);
    // The tag of txtQuantidade is the editor's state: it holds the id of the row being edited.
    // With 37 in it, Gravar changes row 37 and Excluir deletes it; when empty, toLong() yields 0
    // and Gravar adds a new row.
    ui::definirTag(txtQuantidade, plId);
    panMedida->setText(c->unidade);
    chkPerda->setChecked(c->item.perda);
}

// Returns the editor to the state for a new row. The grid is not touched.
void frmprod::msLimparComposicao()
{
    gfMostrarMensagemRodape(QString());
    txtItem->clear();
    ui::definirTag(txtItem, QString());
    // Forgetting the row id is what separates a new row from a change. If it stayed, the next
    // Gravar would overwrite the row loaded earlier.
    ui::definirTag(txtQuantidade, QString());
    cmbItem->definirIndice(-1);
    txtQuantidade->clear();
    panMedida->clear();
    chkPerda->setChecked(false);
    btnExcluirComposicao->setEnabled(false);
}

// Saves the editor as a new row or as a change to the loaded one. The checks run in order and the
// first refusal ends the save, so the confirmation is asked only for an item that passed all
// three.
void frmprod::gravarComposicao()
{
    ui::CursorOcupado ocupado;
    ItemComposicao i;
    i.id = ui::tag(txtQuantidade).toLong();
    i.componenteID = escolha(cmbItem);
    i.quantidade = txtQuantidade->text();
    i.perda = chkPerda->isChecked();
    if (!aprovar(this, consistirComposicao(i))) return;
    if (!aprovar(this, verificarDuplicidadeComposicao(produtoCarregado(), i))) return;
    if (!aprovar(this, verificarCicloComposicao(produtoCarregado(), i))) return;
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    // Taken from the id the editor had before the save, so it tells which of the two cases was
    // requested.
    const bool alteracao = i.id != 0;
    // The namespace must be written out: inside this method the plain name finds the member
    // function, which hides the one in produtos.
    const bool r = comum::mostrarResultado(produtos::gravarComposicao(produtoCarregado(), i, permissao()), this);
    // The grid is read again whatever the result, so it shows what is stored and not what was
    // typed.
    msMontarGridComposicao();
    // A changed row stays in the editor with its id, ready for another change or for deletion.
    // After a new row is stored the editor is cleared for the next one; if storing it failed, the
    // typed values stay for correction.
    if (alteracao)
        btnExcluirComposicao->setEnabled(true);
    else if (r)
        msLimparComposicao();
    txtItem->setFocus();
}

void frmprod::excluirComposicao()
{
    ui::CursorOcupado ocupado;
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    // The id must be read before msLimparComposicao, which empties the tag. The grid is rebuilt
    // last, from the rows that remain.
    produtos::excluirComposicao(ui::tag(txtQuantidade).toLong(), permissao());
    msLimparComposicao();
    msMontarGridComposicao();
    txtItem->setFocus();
}

// --- Compatibilidades ---

void frmprod::montarCompatibilidade(QWidget* aba)
{
    // Four columns here, since there is no quantity or unit. Column 3 has the stretch, so extra
    // width goes to the product combo.
    auto* g = new QGridLayout(aba);
    lblItemCom = ui::rotulo("lblItemCom", QStringLiteral("Item Compativel"), aba);
    txtItemCom = ui::caixa("txtItemCom", aba, 50);
    btnRaioItemCom = ui::botao("btnRaioItemCom", QStringLiteral("..."), aba);
    cmbItemCom = ui::lista("cmbItemCom", aba);
    grdCompatibilidade = ui::criar<ui::Grade>("grdCompatibilidade", aba);
    g->addWidget(lblItemCom, 0, 0);
    g->addWidget(txtItemCom, 0, 1);
    g->addWidget(btnRaioItemCom, 0, 2);
    g->addWidget(cmbItemCom, 0, 3);
    g->setColumnStretch(3, 1);
    g->addWidget(grdCompatibilidade, 1, 0, 1, 4);
    btnGravarCompatibilidade = ui::botao("btnGravarCompatibilidade", QStringLiteral("&Gravar"), aba);
    btnLimparCompatibilidade = ui::botao("btnLimparCompatibilidade", QStringLiteral("&Limpar"), aba);
    btnExcluirCompatibilidade = ui::botao("btnExcluirCompatibilidade", QStringLiteral("&Excluir"), aba);
    btnSairCompatibilidade = ui::botao("btnSairCompatibilidade", QStringLiteral("&Sair"), aba);
    g->addLayout(botoesDaAba(aba, {btnGravarCompatibilidade, btnLimparCompatibilidade, btnExcluirCompatibilidade, btnSairCompatibilidade}), 2,
                 0, 1, 4);
}

// Same wiring as ligarComposicao, with the same need for the widgets to exist first. Choosing a
// product fills only its code, as this tab shows no unit.
void frmprod::ligarCompatibilidade()
{
    connect(cmbItemCom, &ui::Combo::abrindoLista, this, [this] { montarListaProdutos(cmbItemCom, lblItemCom); });
    connect(cmbItemCom, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbItemCom->indice() < 0) return;
        txtItemCom->setText(gfPegarCodigoProduto(cmbItemCom->dadoSelecionado()));
    });
    connect(btnRaioItemCom, &QPushButton::clicked, this, &frmprod::buscarItemCompatibilidade);
    connect(grdCompatibilidade, &ui::Grade::clique, this, [this] {
        if (const long k = chaveClicada(grdCompatibilidade)) msMontarCompatibilidade(k);
    });
    connect(btnGravarCompatibilidade, &QPushButton::clicked, this, &frmprod::gravarCompatibilidade);
    connect(btnExcluirCompatibilidade, &QPushButton::clicked, this, &frmprod::excluirCompatibilidade);
    connect(btnLimparCompatibilidade, &QPushButton::clicked, this, [this] {
        msLimparCompatibilidade();
        txtItemCom->setFocus();
    });
    for (QWidget* w : std::initializer_list<QWidget*>{txtItemCom, cmbItemCom}) ui::enterPressiona(w, btnGravarCompatibilidade);
    ui::aoTeclar(txtItemCom, [this](int& c, Qt::KeyboardModifiers) {
        if (c == ui::tecla::F5) ui::pressionarBotao(btnRaioItemCom);
    });
    ui::selecionarAoFocar(txtItemCom);
}

// As in the other tab, the combo is emptied first so that a product found by its code becomes the
// selection. The focus moves on only when the search succeeds.
void frmprod::buscarItemCompatibilidade()
{
    if (!gfConsistirCampoObrigatorio(txtItemCom, lblItemCom, giNivelExperiencia)) return;
    cmbItemCom->limpar();
    if (gfLocalizarProdutoCodigoCombo(txtItemCom->text(), txtItemCom, lblItemCom, cmbItemCom, 0, false)) gfEnviarTecla(ui::tecla::Tab, true);
}

// Column 0 again hides the row id. The visible width equals that of the other grid: 6600 + 1700 +
// 2000 = 10300.
void frmprod::msConfigurarGridCompatibilidade() { configurarGrade(grdCompatibilidade, {{0, ""}, {10300, "Item Compatível"}}); }

void frmprod::msMontarGridCompatibilidade()
{
    msConfigurarGridCompatibilidade();
    for (const LinhaCompatibilidade& c : listarCompatibilidade(produtoCarregado())) {
        const int l = grdCompatibilidade->adicionarLinha();
        grdCompatibilidade->definirTextoMatriz(l, 0, QString::number(c.id));
        grdCompatibilidade->definirTextoMatriz(l, 1, QLatin1Char(' ') + c.descricao);
    }
}

// Loads one row for editing. If it cannot be read, Excluir stays disabled and the fields and the
// tag keep their values.
void frmprod::msMontarCompatibilidade(long plId)
{
    btnExcluirCompatibilidade->setEnabled(false);
    const auto c = lerCompatibilidade(plId);
    if (!c) return;
    btnExcluirCompatibilidade->setEnabled(true);
    gfCarregarComboRegistro(cmbItemCom, lblItemCom, QStringLiteral("Produto"), QStringLiteral("ProdutoID"), QStringLiteral("Descricao"),
                            c->item.compativelID.value_or(0));
    txtItemCom->setText(c->codigo);
    // This tab has no quantity field, so the label's tag holds the id of the row being edited.
    // gravarCompatibilidade and excluirCompatibilidade both read it.
    ui::definirTag(lblItemCom, plId);
}

void frmprod::msLimparCompatibilidade()
{
    gfMostrarMensagemRodape(QString());
    txtItemCom->clear();
    ui::definirTag(txtItemCom, QString());
    // With the tag empty the id reads as 0, and the next save adds a row instead of changing one.
    ui::definirTag(lblItemCom, QString());
    cmbItemCom->definirIndice(-1);
    btnExcluirCompatibilidade->setEnabled(false);
}

// Follows gravarComposicao with two checks instead of three: the field check, then the duplicate
// check against the loaded product, and only then the confirmation.
void frmprod::gravarCompatibilidade()
{
    ui::CursorOcupado ocupado;
    ItemCompatibilidade i;
    i.id = ui::tag(lblItemCom).toLong();
    i.compativelID = escolha(cmbItemCom);
    if (!aprovar(this, consistirCompatibilidade(i))) return;
    if (!aprovar(this, verificarDuplicidadeCompatibilidade(produtoCarregado(), i))) return;
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    const bool alteracao = i.id != 0;
    // This save returns a status code, not an object for mostrarResultado. Only kSqlExecutado
    // counts as success when deciding below whether to clear a new entry.
    const int r = produtos::gravarCompatibilidade(produtoCarregado(), i, permissao());
    msMontarGridCompatibilidade();
    if (alteracao)
        btnExcluirCompatibilidade->setEnabled(true);
    else if (r == kSqlExecutado)
        msLimparCompatibilidade();
    txtItemCom->setFocus();
}

void frmprod::excluirCompatibilidade()
{
    ui::CursorOcupado ocupado;
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    // Runs before the editor is cleared, because the id exists only in the tag of lblItemCom.
    produtos::excluirCompatibilidade(ui::tag(lblItemCom).toLong(), permissao());
    msLimparCompatibilidade();
    msMontarGridCompatibilidade();
    txtItemCom->setFocus();
}
