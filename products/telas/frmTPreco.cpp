/*
 * Edits the prices of one price table in two parallel tabs, products and services, which share the
 * table chosen in cmbDescricao. Choosing a table stores its key in the combo's tag, clears both
 * sections and fills both grids; after that, tabela() hands the key to the grid loads and to
 * gravar. The keys behind the visible texts live in control tags and in linhaProduto_ and
 * linhaServico_, which are zero while no row is under edit and hold the row's key after a double
 * click. Saving and deleting end by reading the affected grid again, so the screen follows what
 * was stored.
 */
#include "products/telas/frmTPreco.h"

#include "common/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/tela.h"
#include "platform/ui/abas.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"
#include "products/telas/apoio_telas.h"
#include "products/telas/frmPesGrade.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace produtos;
using namespace produtos::telas;

namespace {

// Gives a plain label a sunken frame so that it looks like a field the user can't type in. The
// text comes from code: the variant description in the product section, the unit in the service
// section.
QLabel* painelTPreco(const char* nome, QWidget* pai)
{
    auto* p = ui::criar<QLabel>(nome, pai);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Sunken);
    return p;
}

// The fields of one section, laid out alike.
struct CamposSecao {
    // The first five members fill row 0 from left to right. The struct merely borrows its
    // pointers: montarSecao moves the widgets into a frame, and Qt deletes them with it.
    QLabel* rotulo;
    QLineEdit* codigo;
    QPushButton* raio;
    ui::Combo* combo;
    QPushButton* cadastro;
    // UTF-8 text for the label beside the panel. montarSecao creates that label itself, so no
    // member of the form points to it.
    const char* legendaPainel;
    QLabel* painel;
    QLabel* rotuloValor;
    QLineEdit* valor;
    // The list refers to an array it doesn't own. That array lasts as long as the call to
    // montarSecao, which is enough here, but a copy of the struct kept for later would point to
    // dead memory.
    std::initializer_list<QPushButton*> botoes;
    ui::Grade* grade;
};

// Lays out one tab inside a titled frame, on a grid of five columns: row 0 identifies the item,
// row 1 shows the panel, row 2 takes the value, row 3 has the buttons and row 4 the table. It
// returns the page it was given, so the caller can pass the result straight on to addTab.
QWidget* montarSecao(QWidget* pagina, const QString& titulo, const CamposSecao& s)
{
    auto* lp = new QVBoxLayout(pagina);
    auto* moldura = new QGroupBox(titulo, pagina);
    lp->addWidget(moldura, 1);
    auto* g = new QGridLayout(moldura);
    // The fields were created with the page as parent, before this frame existed. They move into
    // the frame, which owns them from here on.
    for (QWidget* w : std::initializer_list<QWidget*>{s.rotulo, s.codigo, s.raio, s.combo, s.cadastro, s.painel, s.rotuloValor, s.valor, s.grade})
        w->setParent(moldura);
    g->addWidget(s.rotulo, 0, 0);
    g->addWidget(s.codigo, 0, 1);
    g->addWidget(s.raio, 0, 2);
    g->addWidget(s.combo, 0, 3);
    g->addWidget(s.cadastro, 0, 4);
    g->addWidget(new QLabel(QString::fromUtf8(s.legendaPainel), moldura), 1, 0);
    // Spans columns 1 to 3, the width of the code box, search button and list above it, so just
    // the column of the register button stays free.
    g->addWidget(s.painel, 1, 1, 1, 3);
    g->addWidget(s.rotuloValor, 2, 0);
    g->addWidget(s.valor, 2, 1);
    // Column 3 holds the list, so long descriptions get the spare width when the window grows.
    g->setColumnStretch(3, 1);
    auto* botoes = new QHBoxLayout;
    // The order of the list is the order on screen, from left to right.
    for (QPushButton* b : s.botoes) {
        b->setParent(moldura);
        botoes->addWidget(b);
    }
    g->addLayout(botoes, 3, 0, 1, 5);
    g->addWidget(s.grade, 4, 0, 1, 5);
    return pagina;
}

// Every product or service list fills by the typed prefix, of every unit, by description.
void montarLista(ui::Combo* c, QLabel* rotulo, const char* tabela, const char* chave)
{
    // The last key is static state shared by all combos. It goes back to zero before the fill, so
    // that a key pressed earlier, perhaps in another combo, doesn't influence this list.
    ui::Combo::definirUltimaTecla(0);
    gfMontarComboPesquisa(c, rotulo, QLatin1String(tabela), QLatin1String(chave), QStringLiteral("Descricao"), {}, false, false);
}

} // namespace

// Creates the controls first and connects them last: ligar() uses pointers that
// montarSecaoProdutos and montarSecaoServicos assign, so it can't run before both. Clearing the
// fields and setting up the grids wait for aoCarregar.
frmTPreco::frmTPreco(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmTPreco"));
    setWindowTitle(QStringLiteral("Tabela de Preços de Venda e Serviços"));
    auto* principal = new QVBoxLayout(this);
    auto* fraGrupo = ui::criar<QGroupBox>("fraGrupo", this);
    fraGrupo->setTitle(QStringLiteral("Grupo"));
    auto* lg = new QHBoxLayout(fraGrupo);
    lblDescricao = ui::rotulo("lblDescricao", QStringLiteral("Descrição"), fraGrupo);
    cmbDescricao = ui::criar<ui::Combo>("cmbDescricao", fraGrupo);
    cmbDescricao->definirEnterClica(true);
    btnBuscarTabela = ui::botao("btnBuscarTabela", QStringLiteral("..."), fraGrupo);
    btnBuscarTabela->setToolTip(QStringLiteral("Grupo de Tabelas de Preço"));
    btnCopiar = ui::botao("btnCopiar", QStringLiteral("Duplicar"), fraGrupo);
    btnCopiar->setToolTip(QStringLiteral("Duplicar Tabelas de Preço"));
    lg->addWidget(lblDescricao);
    lg->addWidget(cmbDescricao, 1);
    lg->addWidget(btnBuscarTabela);
    lg->addWidget(btnCopiar);
    principal->addWidget(fraGrupo);
    SSTab1 = ui::criar<ui::Abas>("SSTab1", this);
    SSTab1->addTab(montarSecaoProdutos(), QStringLiteral("Produtos"));
    SSTab1->addTab(montarSecaoServicos(), QStringLiteral("Serviços"));
    principal->addWidget(SSTab1, 1);
    ligar();
}

// Creates the product controls and hands them to montarSecao. The braces must follow the member
// order of CamposSecao: panProdutoGrade and lblValorProduto, for instance, are both labels, so
// swapping them would still compile and just show up in the wrong cells.
QWidget* frmTPreco::montarSecaoProdutos()
{
    // Made without a parent, because addTab in the constructor puts the page into SSTab1, which
    // then owns it.
    auto* pagina = new QWidget;
    lblProduto = ui::rotulo("lblProduto", QStringLiteral("Referência"), pagina);
    txtProduto = ui::caixa("txtProduto", pagina, 50);
    btnRaioProduto = ui::botao("btnRaioProduto", QStringLiteral("..."), pagina);
    cmbProduto = ui::criar<ui::Combo>("cmbProduto", pagina);
    btnBuscarProduto = ui::botao("btnBuscarProduto", QStringLiteral("..."), pagina);
    panProdutoGrade = painelTPreco("panProdutoGrade", pagina);
    lblValorProduto = ui::rotulo("lblValorProduto", QStringLiteral("Valor Unitário"), pagina);
    txtValorProduto = ui::caixa("txtValorProduto", pagina);
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), pagina);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), pagina);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), pagina);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), pagina);
    grdProduto = ui::criar<ui::Grade>("grdProduto", pagina);
    return montarSecao(pagina, QStringLiteral("Produto"),
                       {lblProduto, txtProduto, btnRaioProduto, cmbProduto, btnBuscarProduto, "Grade", panProdutoGrade, lblValorProduto, txtValorProduto, {btnGravar, btnExcluir, btnLimpar, btnSair}, grdProduto});
}

// Twin of the product tab. Its panel shows the unit and is for display alone, while the product
// panel also carries the variant key in its tag, which gravar reads.
QWidget* frmTPreco::montarSecaoServicos()
{
    auto* pagina = new QWidget;
    lblServico = ui::rotulo("lblServico", QStringLiteral("Referência"), pagina);
    txtServico = ui::caixa("txtServico", pagina, 50);
    btnRaioServico = ui::botao("btnRaioServico", QStringLiteral("..."), pagina);
    cmbServico = ui::criar<ui::Combo>("cmbServico", pagina);
    btnServicos = ui::botao("btnServicos", QStringLiteral("..."), pagina);
    panUnidadeServico = painelTPreco("panUnidadeServico", pagina);
    lblValorServico = ui::rotulo("lblValorServico", QStringLiteral("Valor Unitário"), pagina);
    txtValorServico = ui::caixa("txtValorServico", pagina);
    btnGravarServico = ui::botao("btnGravarServico", QStringLiteral("&Gravar"), pagina);
    btnExcluirServico = ui::botao("btnExcluirServico", QStringLiteral("&Excluir"), pagina);
    btnLimparServico = ui::botao("btnLimparServico", QStringLiteral("&Limpar"), pagina);
    btnSairServico = ui::botao("btnSairServico", QStringLiteral("&Sair"), pagina);
    grdServico = ui::criar<ui::Grade>("grdServico", pagina);
    return montarSecao(pagina, QStringLiteral("Serviço"),
                       {lblServico, txtServico, btnRaioServico, cmbServico, btnServicos, "Unidade", panUnidadeServico, lblValorServico, txtValorServico, {btnGravarServico, btnExcluirServico, btnLimparServico, btnSairServico}, grdServico});
}

// Wires the two sections in pairs. The lambdas use this as context object, so Qt drops the
// connections when the form is destroyed.
void frmTPreco::ligar()
{
    // Opening the list of tables sets both grids up again without adding rows, so the prices of
    // the earlier table aren't on view while another one is being picked.
    connect(cmbDescricao, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        msConfigurarGridProduto();
        msConfigurarGridServico();
        gfMontarComboPesquisa(cmbDescricao, lblDescricao, QStringLiteral("GrupoTabelaPreco"), QStringLiteral("GrupoTabelaPrecoID"),
                              QStringLiteral("Descricao"), {}, false, false);
    });
    connect(cmbDescricao, &ui::Combo::clique, this, &frmTPreco::escolherTabela);
    // The two windows that deal with whole tables are modal and hold this form until they close.
    // The product and service registers below are not, so they can stay open beside it.
    connect(btnBuscarTabela, &QPushButton::clicked, this, [this] { abrir(QStringLiteral("frmGTpre"), true); });
    connect(btnCopiar, &QPushButton::clicked, this, [this] { abrir(QStringLiteral("frmCTpre"), true); });
    connect(btnBuscarProduto, &QPushButton::clicked, this, [this] { abrir(QStringLiteral("frmprod"), false); });
    connect(btnServicos, &QPushButton::clicked, this, [this] { abrir(QStringLiteral("frmServi"), false); });

    connect(cmbProduto, &ui::Combo::abrindoLista, this, [this] { montarLista(cmbProduto, lblProduto, "Produto", "ProdutoID"); });
    connect(cmbServico, &ui::Combo::abrindoLista, this, [this] { montarLista(cmbServico, lblServico, "Servico", "ServicoID"); });
    // Moving through the list with the arrows also raises clicks; the first test keeps the passing
    // items from being loaded. A negative index means that nothing is selected. The key is passed
    // with an empty code, so the lookup goes by key.
    connect(cmbProduto, &ui::Combo::clique, this, [this] {
        if (!ui::Combo::navegandoComSetas() && cmbProduto->indice() >= 0) msMontarProdutos(cmbProduto->dadoSelecionado(), {});
    });
    connect(cmbServico, &ui::Combo::clique, this, [this] {
        if (!ui::Combo::navegandoComSetas() && cmbServico->indice() >= 0) msMontarServicos(cmbServico->dadoSelecionado(), {});
    });
    // F5 loads the selected item without the arrow test of the click handler, which makes it the
    // way to load an item reached with the arrows.
    ui::aoTeclar(cmbProduto, [this](int& c, Qt::KeyboardModifiers) {
        if (c == ui::tecla::F5) msMontarProdutos(cmbProduto->dadoSelecionado(), {});
    });
    ui::aoTeclar(cmbServico, [this](int& c, Qt::KeyboardModifiers) {
        if (c == ui::tecla::F5) msMontarServicos(cmbServico->dadoSelecionado(), {});
    });
    // The opposite lookup: key 0, so the typed code decides. An empty code stops at the
    // required-field check and nothing is loaded.
    connect(btnRaioProduto, &QPushButton::clicked, this, [this] {
        if (gfConsistirCampoObrigatorio(txtProduto, lblProduto, giNivelExperiencia)) msMontarProdutos(0, txtProduto->text());
    });
    connect(btnRaioServico, &QPushButton::clicked, this, [this] {
        if (gfConsistirCampoObrigatorio(txtServico, lblServico, giNivelExperiencia)) msMontarServicos(0, txtServico->text());
    });
    ui::enterPressiona(txtProduto, btnRaioProduto);
    ui::enterPressiona(txtServico, btnRaioServico);

    connect(grdProduto, &ui::Grade::cliqueDuplo, this, &frmTPreco::editarProduto);
    connect(grdServico, &ui::Grade::cliqueDuplo, this, &frmTPreco::editarServico);
    connect(btnGravar, &QPushButton::clicked, this, [this] { gravar(Secao::Produtos); });
    connect(btnGravarServico, &QPushButton::clicked, this, [this] { gravar(Secao::Servicos); });
    connect(btnExcluir, &QPushButton::clicked, this, &frmTPreco::excluirProduto);
    connect(btnExcluirServico, &QPushButton::clicked, this, &frmTPreco::excluirServico);
    // Either button clears both sections, whichever tab is in front. The chosen table and the
    // grids stay as they are.
    for (QPushButton* b : {btnLimpar, btnLimparServico}) connect(b, &QPushButton::clicked, this, [this] { msLimpar(); });
    for (QPushButton* b : {btnSair, btnSairServico}) connect(b, &QPushButton::clicked, this, [this] { descarregar(); });

    // Enter in the value box or in the item list starts a save of its own section; the question in
    // gravar still stands between the key press and the write.
    for (QWidget* w : std::initializer_list<QWidget*>{txtValorProduto, cmbProduto}) ui::enterPressiona(w, btnGravar);
    for (QWidget* w : std::initializer_list<QWidget*>{txtValorServico, cmbServico}) ui::enterPressiona(w, btnGravarServico);
    for (QWidget* w : std::initializer_list<QWidget*>{cmbDescricao, cmbProduto, cmbServico, txtValorProduto, txtValorServico})
        ui::selecionarAoFocar(w);
}

// Reads the permission from the form's own tag at the moment of use; a tag that was not set
// converts to 0. The form passes the number on to the save and delete functions and decides
// nothing by it.
qint16 frmTPreco::permissao() const { return qint16(tag().toInt()); }
// Reads the tag and not the selected row: while the arrows move through the list, the prices on
// screen still belong to the table chosen last.
long frmTPreco::tabela() const { return cmbDescricao->tag().toLong(); }

// Starts with empty fields and bare grid headers; no price is read until a table is chosen.
void frmTPreco::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
    msConfigurarGridProduto();
    msConfigurarGridServico();
}

// Creates the window by its name. When criarJanela returns nothing, the request ends without a
// message from here.
void frmTPreco::abrir(const QString& psJanela, bool pbModal)
{
    ui::Formulario* f = ui::criarJanela(psJanela);
    if (!f) return;
    if (pbModal)
        f->mostrarModal();
    else
        f->mostrar();
}

void frmTPreco::escolherTabela()
{
    if (ui::Combo::navegandoComSetas() || cmbDescricao->indice() < 0) return;
    // Must come before the grids load, because both ask tabela() for the key. Choosing the table
    // with key 7 sets the tag to 7, and listarPrecosProdutos then gets 7.
    cmbDescricao->definirTag(cmbDescricao->dadoSelecionado());
    // A row under edit belongs to the table chosen before: it must not be saved into this one.
    msLimpar();
    msMontarGridProduto();
    msMontarGridServico();
}

// Returns the section to the state for a new price. Tags and texts have to be cleared together:
// gravar takes its keys from the tags, so one left behind would save the price under an item no
// longer shown. Delete is disabled because it needs a row under edit.
void frmTPreco::msLimparProduto()
{
    gfMostrarMensagemRodape(QString());
    linhaProduto_ = 0;
    txtProduto->clear();
    cmbProduto->setEditText(QString());
    cmbProduto->definirTag(0L);
    txtValorProduto->clear();
    panProdutoGrade->clear();
    ui::definirTag(panProdutoGrade, 0L);
    btnGravar->setEnabled(true);
    btnExcluir->setEnabled(false);
}

// Same reset for services. The unit panel has no tag to clear, since gravar takes nothing from it.
void frmTPreco::msLimparServico()
{
    gfMostrarMensagemRodape(QString());
    linhaServico_ = 0;
    txtServico->clear();
    cmbServico->setEditText(QString());
    cmbServico->definirTag(0L);
    txtValorServico->clear();
    panUnidadeServico->clear();
    btnGravarServico->setEnabled(true);
    btnExcluirServico->setEnabled(false);
}

void frmTPreco::msLimpar()
{
    msLimparProduto();
    msLimparServico();
}

// Columns 0, 1 and 5 have width zero and carry the keys of price, product and variant.
// msMontarGridProduto writes its cells in this same order, so a column moved here must move there
// too, along with the alignment of column 4.
void frmTPreco::msConfigurarGridProduto()
{
    configurarGrade(grdProduto, {{0, ""}, {0, ""}, {1800, "Referência"}, {5700, "Produto / Item"}, {1600, "Valor Venda", Qt::AlignHCenter}, {0, ""}},
                    false);
}

void frmTPreco::msConfigurarGridServico()
{
    configurarGrade(grdServico, {{0, ""}, {0, ""}, {1800, "Referência"}, {5700, "Serviço"}, {1600, "Valor Venda", Qt::AlignHCenter}, {0, ""}},
                    false);
}

// Keeps the rows read in precosProdutos_ as well as showing them. List and grid must stay in step,
// because editarProduto looks up the clicked key in the list and doesn't read the other cells
// back.
void frmTPreco::msMontarGridProduto()
{
    msConfigurarGridProduto();
    precosProdutos_ = listarPrecosProdutos(tabela());
    for (const LinhaPrecoProduto& p : precosProdutos_) {
        const int l = grdProduto->adicionarLinha();
        QString descricao = QLatin1Char(' ') + p.descricao;
        // A price for one variant names it after the product: description "Camisa" with variant
        // "Azul" shows as " Camisa [Azul]", and with varianteID 0 as " Camisa".
        if (p.varianteID > 0) descricao += QStringLiteral(" [") + p.variante + QLatin1Char(']');
        const QString celulas[] = {QString::number(p.id), QString::number(p.produtoID), p.codigo, descricao, gfFormatarValor(p.valor),
                                   QString::number(p.varianteID)};
        for (int c = 0; c < 6; ++c) grdProduto->definirTextoMatriz(l, c, celulas[c]);
        grdProduto->definirAlinhamentoCelula(l, 4, Qt::AlignRight | Qt::AlignVCenter);
    }
    btnGravar->setEnabled(true);
}

// Works like the product grid, except that the last hidden column holds the unit key and the
// description goes in unchanged.
void frmTPreco::msMontarGridServico()
{
    msConfigurarGridServico();
    precosServicos_ = listarPrecosServicos(tabela());
    for (const LinhaPrecoServico& s : precosServicos_) {
        const int l = grdServico->adicionarLinha();
        const QString celulas[] = {QString::number(s.id), QString::number(s.servicoID), s.codigo, s.descricao, gfFormatarValor(s.valor),
                                   QString::number(s.unidadeID)};
        for (int c = 0; c < 6; ++c) grdServico->definirTextoMatriz(l, c, celulas[c]);
        grdServico->definirAlinhamentoCelula(l, 4, Qt::AlignRight | Qt::AlignVCenter);
    }
    btnGravarServico->setEnabled(true);
}

// Brings an item and its proposed price into the entry fields. The variant is dropped before the
// lookup, so a variant of the previous product can't stay attached when nothing is found.
void frmTPreco::msMontarProdutos(long plProdutoID, const QString& psCodigo)
{
    btnExcluir->setEnabled(false);
    panProdutoGrade->clear();
    ui::definirTag(panProdutoGrade, 0L);
    const auto p = lerProdutoPreco(plProdutoID, psCodigo);
    if (!p) return;
    double valor = p->valor;
    if (p->temGrade) {
        // No price table: the search lists each variant's own value.
        glParametro1 = p->id;
        // The variant search talks through globals. Product key and description go in;
        // glParametro2 and gdParametro1 are zeroed first because they bring back the chosen
        // variant and its value.
        gsParametro1 = p->descricao.toUpper();
        glParametro2 = 0;
        gdParametro1 = 0;
        gfAbrirPesquisaGrade();
        // The product's own price stops counting once it has variants. If the search closes with
        // glParametro2 still 0, the panel stays empty and the value is 0; if a variant comes back
        // with 19.996, the value becomes 20.00.
        valor = 0;
        if (glParametro2 > 0) {
            ui::definirTag(panProdutoGrade, glParametro2);
            panProdutoGrade->setText(gfPegarCampoPorID(glParametro2, QStringLiteral("ProdutoGrade"), QStringLiteral("Descricao")).toUpper());
            valor = gfArredondar(gdParametro1, 2);
        }
    }
    cmbProduto->definirTag(p->id);
    txtProduto->setText(p->codigo);
    cmbProduto->setEditText(p->descricao);
    txtValorProduto->setText(gfFormatarValor(valor));
}

// Shorter than the product version because services have no variants: the price read is the one
// proposed, and the unit is just shown.
void frmTPreco::msMontarServicos(long plServicoID, const QString& psCodigo)
{
    btnExcluirServico->setEnabled(false);
    const auto s = lerServicoPreco(plServicoID, psCodigo);
    if (!s) return;
    cmbServico->definirTag(s->id);
    txtServico->setText(s->codigo);
    cmbServico->setEditText(s->descricao);
    txtValorServico->setText(gfFormatarValor(s->valor));
    panUnidadeServico->setText(s->unidade);
}

// Loads the double-clicked price from the list in memory. Setting linhaProduto_ ties the next save
// or delete to this row, and that is why Delete is enabled here and nowhere else.
void frmTPreco::editarProduto()
{
    const long id = chaveClicada(grdProduto);
    for (const LinhaPrecoProduto& p : precosProdutos_) {
        // Key 0 stands for no usable row; the second test keeps it from matching an entry whose id
        // is also 0.
        if (p.id != id || id == 0) continue;
        linhaProduto_ = p.id;
        cmbProduto->definirTag(p.produtoID);
        txtProduto->setText(p.codigo);
        cmbProduto->setEditText(p.descricao);
        txtValorProduto->setText(gfFormatarValor(p.valor));
        ui::definirTag(panProdutoGrade, p.varianteID);
        panProdutoGrade->setText(p.variante);
        btnExcluir->setEnabled(true);
    }
}

void frmTPreco::editarServico()
{
    const long id = chaveClicada(grdServico);
    for (const LinhaPrecoServico& s : precosServicos_) {
        if (s.id != id || id == 0) continue;
        linhaServico_ = s.id;
        cmbServico->definirTag(s.servicoID);
        txtServico->setText(s.codigo);
        cmbServico->setEditText(s.descricao);
        txtValorServico->setText(gfFormatarValor(s.valor));
        panUnidadeServico->setText(s.unidade);
        btnExcluirServico->setEnabled(true);
    }
}

// One path for both sections. The checks run from cheap to final: a table is chosen, the fields
// hold up, the price isn't a duplicate, and then the user is asked, so the question appears just
// for a price that passed. A refusal at any step leaves the fields as typed.
void frmTPreco::gravar(Secao s)
{
    ui::CursorOcupado ocupado;
    const bool deProduto = s == Secao::Produtos;
    if (!gfConsistirCampoPesquisa(cmbDescricao, lblDescricao, giNivelExperiencia, btnBuscarTabela)) return;
    ui::Combo* combo = deProduto ? cmbProduto : cmbServico;
    PrecoTabela p;
    p.id = deProduto ? linhaProduto_ : linhaServico_;
    p.tabelaID = tabela();
    // The item and variant keys are assigned when positive and otherwise keep the defaults of
    // PrecoTabela, so a cleared tag of 0 isn't handed over as if it were a key.
    if (combo->tag().toLong() > 0) p.itemID = combo->tag().toLong();
    if (deProduto && ui::tag(panProdutoGrade).toLong() > 0) p.varianteID = ui::tag(panProdutoGrade).toLong();
    p.item = combo->texto();
    p.valor = (deProduto ? txtValorProduto : txtValorServico)->text();
    if (!aprovar(this, consistirPreco(s, p))) return;
    if (!aprovar(this, verificarDuplicidadePreco(s, p))) return;
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    gravarPreco(s, p, permissao());
    // Reloads and clears the saved section alone; an entry begun on the other tab survives.
    if (deProduto) {
        msMontarGridProduto();
        msLimparProduto();
    } else {
        msMontarGridServico();
        msLimparServico();
    }
    combo->setFocus();
}

// The row key has to be used before msLimpar, which sets linhaProduto_ back to zero. It is filled
// whenever the button can be pressed, since editarProduto sets both together.
void frmTPreco::excluirProduto()
{
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    excluirPreco(linhaProduto_, permissao());
    msLimpar();
    msMontarGridProduto();
    cmbProduto->setFocus();
}

// Here too the key is used before the reset. Only the service section is cleared, so a product
// being typed on the other tab stays.
void frmTPreco::excluirServico()
{
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    excluirPreco(linhaServico_, permissao());
    msLimparServico();
    msMontarGridServico();
    cmbServico->setFocus();
}
