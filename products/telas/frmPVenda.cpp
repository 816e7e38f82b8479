/*
 * Maintains the items of a sales package: a package is chosen, its items are listed, and a product
 * with its quantity is added, changed or removed. The working state lives in tags: cmbDescricao
 * holds the package id, txtProduto the id of the item being edited, cmbProduto the id of the
 * product looked up, and the form itself the permission. Every save or removal reads the grid
 * again from storage and clears the product fields. An empty tag reads as 0, which stands for no
 * package or for a new item.
 */
#include "products/telas/frmPVenda.h"

#include "calc/telas/preenchimento_telas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/tela.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grade.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"
#include "products/checagem.h"
#include "products/pacote_venda.h"
#include "products/telas/apoio_telas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace produtos;
using namespace produtos::telas;

frmPVenda::frmPVenda(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmPVenda"));
    setWindowTitle(QStringLiteral("Pacote e Kit's de Venda"));
    auto* principal = new QVBoxLayout(this);
    lblDescricao = ui::rotulo("lblDescricao", QStringLiteral("Descrição"), this);
    cmbDescricao = ui::criar<ui::Combo>("cmbDescricao", this);
    cmbDescricao->definirEnterClica(true);
    btnBuscarTabela = ui::botao("btnBuscarTabela", QStringLiteral("..."), this);
    auto* kit = ui::linhaCampo({lblDescricao, cmbDescricao, btnBuscarTabela});
    kit->setStretch(1, 1);
    principal->addLayout(kit);
    QGridLayout* g = nullptr;
    auto* moldura = ui::molduraGrade("fraProduto", QStringLiteral("Produto"), this, g);
    lblProduto = ui::rotulo("lblProduto", QStringLiteral("Referência"), moldura);
    txtProduto = ui::caixa("txtProduto", moldura, 15);
    btnRaioProduto = ui::botao("btnRaioProduto", QStringLiteral("»"), moldura);
    cmbProduto = ui::criar<ui::Combo>("cmbProduto", moldura);
    cmbProduto->definirEnterClica(true);
    btnBuscarProduto = ui::botao("btnBuscarProduto", QStringLiteral("..."), moldura);
    g->addWidget(lblProduto, 0, 0);
    auto* produto = ui::linhaCampo({txtProduto, btnRaioProduto, cmbProduto, btnBuscarProduto});
    produto->setStretch(2, 1);
    g->addLayout(produto, 0, 1);
    lblQuantidade = ui::rotulo("lblQuantidade", QStringLiteral("Quantidade"), moldura);
    txtQuantidade = ui::caixa("txtQuantidade", moldura, 12);
    panValorTotal = ui::painel("panValorTotal", moldura, Qt::AlignRight | Qt::AlignVCenter, 110);
    g->addWidget(lblQuantidade, 1, 0);
    g->addLayout(ui::linhaCampo(
                     {txtQuantidade,
                      ui::rotulo("lblValorTotal", QStringLiteral("Quantidade Total de Itens no Pacote/Kit's"), moldura),
                      panValorTotal}),
                 1, 1);
    principal->addWidget(moldura);
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnExcluir, btnLimpar, btnSair}));
    grdProduto = ui::criar<ui::Grade>("grdProduto", this);
    grdProduto->definirSelecaoPorLinha(true);
    principal->addWidget(grdProduto, 1);
    resize(640, 420);

    // Opening the list drops the current package with its items before the combo is refilled, so
    // nothing on screen belongs to a package that is no longer selected.
    connect(cmbDescricao, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        msLimpar();
        gfMontarComboPesquisa(cmbDescricao, lblDescricao, QStringLiteral("PacoteVenda"),
                              QStringLiteral("PacoteVendaID"), QStringLiteral("Descricao"), {}, false, false);
    });
    // Moving through the list with the arrow keys loads nothing. The tag has to be set before
    // msMontarGridProduto, which reads the package id through pacote().
    connect(cmbDescricao, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbDescricao->indice() < 0) return;
        cmbDescricao->definirTag(cmbDescricao->dadoSelecionado());
        msMontarGridProduto();
        // The heading is one row, so more than one means that the package already has items.
        if (grdProduto->linhas() > 1) txtProduto->setFocus();
    });
    connect(btnBuscarTabela, &QPushButton::clicked, this, [] { comum::abrirJanela(QStringLiteral("frmGPVenda"), {}); });
    connect(btnBuscarProduto, &QPushButton::clicked, this, [] { comum::abrirJanela(QStringLiteral("frmprod"), {}); });
    // Opening the product list abandons the item being edited, so what is picked next is a new
    // one.
    connect(cmbProduto, &ui::Combo::abrindoLista, this, [this] {
        msLimparProdutos();
        gfMontarComboProduto(cmbProduto, false, false, 0);
    });
    // Shared by the click on the combo and the F5 key.
    const auto escolherProduto = [this] {
        if (ui::Combo::navegandoComSetas() || cmbProduto->indice() < 0) return;
        msMontarProdutos(cmbProduto->dadoSelecionado());
    };
    connect(cmbProduto, &ui::Combo::clique, this, escolherProduto);
    ui::aoTeclar(cmbProduto, [escolherProduto](int& codigo, Qt::KeyboardModifiers) {
        if (codigo == ui::tecla::F5) escolherProduto();
    });
    connect(btnRaioProduto, &QPushButton::clicked, this, [this] {
        if (!gfConsistirCampoObrigatorio(txtProduto, lblProduto, giNivelExperiencia)) return;
        // An id of 0 means that none was picked, leaving the reference typed in txtProduto to
        // identify the product.
        msMontarProdutos(0);
    });
    ui::enterPressiona(txtProduto, btnRaioProduto);
    ui::enterPressiona(txtQuantidade, btnGravar);
    for (QWidget* w : std::initializer_list<QWidget*>{cmbDescricao, cmbProduto, txtQuantidade})
        ui::selecionarAoFocar(w);
    // Brings a listed item back for editing. Its id goes from the hidden column 0 into
    // txtProduto's tag, where gravar and excluir find it through itemEmEdicao. The texts are
    // trimmed because msMontarGridProduto puts a space before the reference and the description,
    // but not before the quantity.
    connect(grdProduto, &ui::Grade::cliqueDuplo, this, [this] {
        const int linha = grdProduto->linha();
        if (grdProduto->linhas() < 2 || linha < 1) return;
        ui::definirTag(txtProduto, grdProduto->textoMatriz(linha, 0).toLong());
        txtProduto->setText(grdProduto->textoMatriz(linha, 1).trimmed());
        cmbProduto->definirTexto(grdProduto->textoMatriz(linha, 2).trimmed());
        txtQuantidade->setText(grdProduto->textoMatriz(linha, 3));
        txtQuantidade->setFocus();
        // Removal needs an existing item, so this is the one place that enables the button;
        // msLimparProdutos and msMontarProdutos disable it again.
        btnExcluir->setEnabled(true);
    });
    connect(btnGravar, &QPushButton::clicked, this, &frmPVenda::gravar);
    connect(btnExcluir, &QPushButton::clicked, this, &frmPVenda::excluir);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        cmbDescricao->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

// Read from the form's tag and passed along with each save and removal; an empty tag gives 0.
qint16 frmPVenda::permissao() const { return qint16(tag().toInt()); }
long frmPVenda::pacote() const { return cmbDescricao->tag().toLong(); }
long frmPVenda::itemEmEdicao() const { return ui::tag(txtProduto).toLong(); }

void frmPVenda::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

// Clears the item but keeps the package and the grid. Emptying txtProduto's tag is what ends an
// edit: if it stayed, the next save would go to the item edited before.
void frmPVenda::msLimparProdutos()
{
    ui::definirTag(txtProduto, QString());
    txtProduto->clear();
    cmbProduto->limpar();
    cmbProduto->definirTag(QString());
    cmbProduto->definirTexto(QString());
    txtQuantidade->clear();
    btnExcluir->setEnabled(false);
}

// Clears the package as well as the item. The grid keeps a single row, and saving stays disabled
// until msMontarGridProduto has loaded a package.
void frmPVenda::msLimpar()
{
    msLimparProdutos();
    cmbDescricao->definirTag(QString());
    cmbDescricao->definirTexto(QString());
    grdProduto->limpar();
    grdProduto->definirColunas(4);
    grdProduto->definirLinhas(1);
    panValorTotal->clear();
    btnGravar->setEnabled(false);
}

// Rebuilds the whole grid from the stored items of the package in cmbDescricao's tag, so it serves
// both the first load and the refresh after a change.
void frmPVenda::msMontarGridProduto()
{
    grdProduto->limpar();
    grdProduto->definirColunas(4);
    grdProduto->definirColunasFixas(0);
    grdProduto->definirLinhas(1);
    grdProduto->definirLinhasFixas(1);
    // Column 0 has no width: it hides the item id that the double click reads back.
    const int larguras[] = {0, 1100, 4400, 1300};
    const char* titulos[] = {"", "Referência", "Produto/Item", "Qtde"};
    for (int c = 0; c < 4; ++c) {
        grdProduto->definirLarguraColuna(c, larguras[c]);
        // The headings are plain char literals with accents, so they are decoded explicitly as
        // UTF-8.
        grdProduto->definirTextoMatriz(0, c, QString::fromUtf8(titulos[c]));
    }
    grdProduto->definirAlinhamentoCelula(0, 2, Qt::AlignLeft | Qt::AlignVCenter);
    grdProduto->definirAlinhamentoCelula(0, 3, Qt::AlignCenter);
    const QList<ItemPacote> itens = lerItensPacote(pacote());
    for (const ItemPacote& i : itens) {
        // The row count before growing is the index of the new row: for the first item n is 1, the
        // grid goes to 2 rows, and the item lands in row 1 under the heading.
        const int n = grdProduto->linhas();
        grdProduto->definirLinhas(n + 1);
        grdProduto->definirTextoMatriz(n, 0, QString::number(i.pacoteItemId));
        grdProduto->definirTextoMatriz(n, 1, QStringLiteral(" ") + i.codigo);
        grdProduto->definirTextoMatriz(n, 2, QStringLiteral(" ") + i.descricao);
        grdProduto->definirTextoMatriz(n, 3, gfFormatarNumeroBrasil(i.quantidade, 5));
    }
    // Summed from the items just read and not from the formatted cells, so rounding to five
    // decimals for display does not enter the total.
    panValorTotal->setText(gfFormatarNumeroBrasil(quantidadeTotalPacote(itens), 5));
    // Enabled even when the package has no items, so that the first one can be added.
    btnGravar->setEnabled(true);
}

void frmPVenda::msMontarProdutos(long plProdutoId)
{
    // Choosing a product starts a new item.
    ui::definirTag(txtProduto, QString());
    btnExcluir->setEnabled(false);
    // Looks the product up by id or by the typed reference, as the caller supplies. When found,
    // its stored code and description replace what was typed, and its id goes into cmbProduto's
    // tag for gravar.
    const auto p = lerProdutoPacote(plProdutoId, txtProduto->text());
    if (!p) return;
    txtProduto->setText(p->codigo);
    cmbProduto->definirTexto(p->descricao);
    cmbProduto->definirTag(p->produtoId);
    txtQuantidade->setFocus();
}

// The checks run in order and the first failure stops the save: a package must be loaded, the
// product and quantity must pass, and the product must not be a duplicate in the package. The user
// is asked to confirm only after all of them, just before writing.
void frmPVenda::gravar()
{
    ui::CursorOcupado ocupado;
    if (pacote() == 0) {
        gfConsistirCampoPesquisa(cmbDescricao, lblDescricao, giNivelExperiencia, btnBuscarTabela);
        return;
    }
    if (!aprovar(this, consistirItemPacote(pacote(), cmbProduto->texto(), txtQuantidade->text()))) return;
    // The id of the item being edited goes along with the package and product; it is 0 when the
    // item is new.
    if (!aprovar(this, verificarItemDuplicado(pacote(), itemEmEdicao(), cmbProduto->tag().toLong()))) return;
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    long item = itemEmEdicao();
    gravarItemPacote(pacote(), item, cmbProduto->tag().toLong(), numeroDe(txtQuantidade->text()), permissao());
    // Read again so that the rows and the total show what was stored. The focus then returns to
    // the product combo, ready for another item.
    msMontarGridProduto();
    msLimparProdutos();
    cmbProduto->setFocus();
}

// Removes the item in txtProduto's tag. It makes no check of its own that there is one, and relies
// on btnExcluir being enabled just while an item loaded from the grid is being edited.
void frmPVenda::excluir()
{
    ui::CursorOcupado ocupado;
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    excluirItemPacote(itemEmEdicao(), permissao());
    // Forgets the removed item before the grid is read again, which also disables btnExcluir.
    msLimparProdutos();
    msMontarGridProduto();
    cmbProduto->setFocus();
}
