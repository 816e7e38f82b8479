/*
 * Edits the grid variants of one product: three entry fields above a grid of the variants already
 * stored. A click on a row loads that variant into the fields, and the tag of txtDescricao carries
 * its key from there to gravar and excluir. An empty tag means a new variant. The product's key is
 * taken once at load and kept in produto_, which the listing, the duplicate check and the save all
 * use.
 */
#include "products/telas/frmProdutoGrade.h"

#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grade.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"
#include "products/grade_produto.h"
#include "products/telas/apoio_telas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace produtos;
using namespace produtos::telas;

frmProdutoGrade::frmProdutoGrade(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmProdutoGrade"));
    setWindowTitle(QStringLiteral("Grade"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(ui::rotulo("lblTitulo", QStringLiteral("Dados Complementares do Produto"), this));
    auto* g = new QGridLayout;
    lblCodigo = ui::rotulo("lblCodigo", QStringLiteral("Referência Compl."), this);
    txtCodigo = ui::caixa("txtCodigo", this, 50);
    lblDescricao = ui::rotulo("lblDescricao", QStringLiteral("Descrição Complementar"), this);
    txtDescricao = ui::caixa("txtDescricao", this, 150);
    lblValorReal = ui::rotulo("lblValorReal", QStringLiteral("Valor de Venda"), this);
    txtValorReal = ui::criar<ui::CaixaMascara>("txtValorReal", this);
    txtValorReal->definirFormato(QStringLiteral("###,###,##0.00"));
    g->addWidget(lblCodigo, 0, 0);
    g->addWidget(lblDescricao, 0, 1);
    g->addWidget(lblValorReal, 0, 2);
    g->addWidget(txtCodigo, 1, 0);
    g->addWidget(txtDescricao, 1, 1);
    g->addWidget(txtValorReal, 1, 2);
    g->setColumnStretch(1, 1);
    principal->addLayout(g);
    grdGrade = ui::criar<ui::Grade>("grdGrade", this);
    principal->addWidget(grdGrade, 1);
    auto* botoes = new QHBoxLayout;
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    for (QPushButton* b : {btnGravar, btnExcluir, btnLimpar, btnSair}) botoes->addWidget(b);
    principal->addLayout(botoes);

    // chaveClicada gives 0 when the click yields no key; such a click leaves the fields as they
    // are.
    connect(grdGrade, &ui::Grade::clique, this, [this] {
        if (const long k = chaveClicada(grdGrade)) msMontar(k);
    });
    connect(btnGravar, &QPushButton::clicked, this, &frmProdutoGrade::gravar);
    connect(btnExcluir, &QPushButton::clicked, this, &frmProdutoGrade::excluir);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtCodigo->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    // Enter in any of the three fields presses Gravar, so a variant can be typed and saved without
    // the mouse.
    for (QWidget* w : std::initializer_list<QWidget*>{txtCodigo, txtDescricao, txtValorReal}) ui::enterPressiona(w, btnGravar);
    ui::selecionarAoFocar(txtDescricao);
    ui::selecionarAoFocar(txtValorReal);
}

// The form's tag holds the permission number, which is passed on with each save and deletion.
qint16 frmProdutoGrade::permissao() const { return qint16(tag().toInt()); }

void frmProdutoGrade::aoCarregar()
{
    // The key must be in produto_ before msLimpar runs, since that call also lists the product's
    // variants.
    produto_ = glParametro1;
    glParametro1 = 0;
    gfCentralizarFormulario(this);
    msLimpar();
}

void frmProdutoGrade::msConfigurarGrid()
{
    // Column 0 has width 0 and holds the variant's key, so it is present in each row without being
    // displayed.
    configurarGrade(grdGrade,
                    {{0, ""},
                     {1500, "Referência Compl.", Qt::AlignHCenter},
                     {3300, "Descrição Complementar"},
                     {1500, "Valor de Venda", Qt::AlignRight}},
                    false);
}

void frmProdutoGrade::msMontarGrid()
{
    msConfigurarGrid();
    for (const LinhaVariante& v : listarVariantes(produto_)) {
        const int l = grdGrade->adicionarLinha();
        grdGrade->definirTextoMatriz(l, 0, QString::number(v.id));
        grdGrade->definirTextoMatriz(l, 1, v.codigo + QStringLiteral("  "));
        grdGrade->definirAlinhamentoCelula(l, 1, Qt::AlignHCenter | Qt::AlignVCenter);
        grdGrade->definirTextoMatriz(l, 2, QLatin1Char(' ') + v.descricao);
        grdGrade->definirTextoMatriz(l, 3, gfFormatarValor(v.valor));
        grdGrade->definirAlinhamentoCelula(l, 3, Qt::AlignRight | Qt::AlignVCenter);
    }
}

// Returns the form to entering a new variant: the cleared tag reads as 0 in gravar, and Excluir is
// off because no stored variant is loaded. The grid is listed again here too, so callers that have
// just saved or deleted need no separate refresh.
void frmProdutoGrade::msLimpar()
{
    txtCodigo->clear();
    txtDescricao->clear();
    ui::definirTag(txtDescricao, QString());
    txtValorReal->definirTexto(QString());
    btnExcluir->setEnabled(false);
    msMontarGrid();
}

void frmProdutoGrade::msMontar(long plId)
{
    // Turned off before the read, so that a key for which lerVariante finds nothing leaves no
    // deletion on offer.
    btnExcluir->setEnabled(false);
    const auto v = lerVariante(plId);
    if (!v) return;
    btnExcluir->setEnabled(true);
    txtCodigo->setText(v->codigo);
    ui::definirTag(txtDescricao, plId);
    txtDescricao->setText(v->descricao);
    txtValorReal->definirTexto(v->valor);
}

void frmProdutoGrade::gravar()
{
    ui::CursorOcupado ocupado;
    // The tag supplies the id: empty text converts to 0, a new variant, while a tag of 25 means
    // that variant 25 is being altered.
    Variante v{ui::tag(txtDescricao).toLong(), txtCodigo->text(), txtDescricao->text(), txtValorReal->texto()};
    if (!aprovar(this, consistirVariante(v))) return;
    // Runs after the field check and receives the id as well as the typed values. Both checks come
    // before the question, so the user confirms only data that passed them.
    if (!aprovar(this, verificarDuplicidadeVariante(produto_, v))) return;
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    const bool alteracao = v.id != 0;
    const int r = gravarVariante(produto_, v, permissao());
    // An altered variant stays in the fields with Excluir available. A new one that was stored
    // clears the form for the next entry; if it was not stored, the typed values remain for
    // another try and only the grid is refreshed.
    if (alteracao) {
        btnExcluir->setEnabled(true);
        msMontarGrid();
    } else if (r == kSqlExecutado) {
        msLimpar();
    } else {
        msMontarGrid();
    }
    txtDescricao->setFocus();
}

void frmProdutoGrade::excluir()
{
    ui::CursorOcupado ocupado;
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    // Excluir is enabled only while the tag holds the key of a loaded variant, and msLimpar drops
    // both together, so the deleted key does not linger in the form.
    excluirVariante(ui::tag(txtDescricao).toLong(), permissao());
    msLimpar();
    txtDescricao->setFocus();
}
