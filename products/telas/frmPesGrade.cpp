/*
 * Modal picker of one grid variant, talking to its opener through shared globals. Loading copies
 * the product and price table out of those globals, then fills the grid through
 * listarVariantesPesquisa, one row per variant with its key in column 0. The search only moves the
 * current row. Choosing, by button or double click, ends in requisitar, which writes the chosen
 * key, description and value back to the globals and closes the form. The opener must set the
 * parameters before gfAbrirPesquisaGrade and read the answer after it.
 */
#include "products/telas/frmPesGrade.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/telas/tela.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"
#include "products/grade_produto.h"
#include "products/telas/apoio_telas.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace produtos;
using namespace produtos::telas;

frmPesGrade::frmPesGrade(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmPesGrade"));
    setWindowTitle(QStringLiteral("Pesquisar Produto/Grade"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    panProduto = ui::rotulo("panProduto", QStringLiteral("Produto Principal"), this);
    panProduto->setFrameShape(QFrame::Panel);
    panProduto->setFrameShadow(QFrame::Sunken);
    principal->addWidget(panProduto);
    auto* topo = new QHBoxLayout;
    auto* fraProcurar = ui::criar<QGroupBox>("fraProcurar", this);
    fraProcurar->setTitle(QStringLiteral("Procurar por"));
    new QHBoxLayout(fraProcurar);
    optProcurar = new ui::GrupoOpcoes(this);
    ui::opcoes(optProcurar, "optProcurar", {QStringLiteral("Referência"), QStringLiteral("Descrição")}, fraProcurar);
    auto* fraPesquisa = ui::criar<QGroupBox>("fraPesquisa", this);
    fraPesquisa->setTitle(QStringLiteral("Pesquisa por Descrição"));
    auto* lp = new QHBoxLayout(fraPesquisa);
    txtProcurar = ui::caixa("txtProcurar", fraPesquisa);
    btnRaioPesquisa = ui::botao("btnRaioPesquisa", QStringLiteral("..."), fraPesquisa);
    lp->addWidget(ui::rotulo("lblProcurar", QStringLiteral("Procura"), fraPesquisa));
    lp->addWidget(txtProcurar, 1);
    lp->addWidget(btnRaioPesquisa);
    topo->addWidget(fraProcurar);
    topo->addWidget(fraPesquisa, 1);
    principal->addLayout(topo);
    grdGrade = ui::criar<ui::Grade>("grdGrade", this);
    principal->addWidget(grdGrade, 1);
    auto* botoes = new QHBoxLayout;
    btnRequisitar = ui::botao("btnRequisitar", QStringLiteral("&Requisitar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    botoes->addWidget(btnRequisitar);
    botoes->addWidget(btnSair);
    principal->addLayout(botoes);

    connect(btnRaioPesquisa, &QPushButton::clicked, this, &frmPesGrade::msPesquisar);
    // Works on the row under the mouse, not the current one. Row 0 is the heading, so a double
    // click there, past the last row or on a row without a positive key does nothing and the
    // dialog stays open. The clicked row is made current first because requisitar reads the
    // current row.
    connect(grdGrade, &ui::Grade::cliqueDuplo, this, [this] {
        const int l = grdGrade->linhaMouse();
        if (l < 1 || l >= grdGrade->linhas() || grdGrade->textoMatriz(l, 0).toLong() <= 0) return;
        grdGrade->definirLinha(l);
        requisitar();
    });
    connect(btnRequisitar, &QPushButton::clicked, this, &frmPesGrade::requisitar);
    connect(btnSair, &QPushButton::clicked, this, [this] {
        glParametro2 = 0;
        descarregar();
    });
}

void frmPesGrade::aoCarregar()
{
    gfCentralizarFormulario(this);
    msConfigurarGrid();
    panProduto->setText(gsParametro1.toUpper());
    ui::definirTag(panProduto, glParametro1);
    // The table has to be taken before glParametro2 is reset, since the same variable serves as
    // input here and as answer on the way out. msMontarGrid needs it, so the grid is filled after
    // this.
    tabela_ = glParametro2;
    // Closed in any way but a choice, the dialog hands back no variant, not the table.
    glParametro2 = 0;
    msMontarGrid();
    msLimpar();
}

void frmPesGrade::msLimpar()
{
    // Option 2 sends msPesquisar to the description column, the default each time the form loads.
    optProcurar->marcar(2);
    txtProcurar->clear();
}

void frmPesGrade::msConfigurarGrid()
{
    // Columns 0 and 2 have width 0: the variant's key and bar code are kept in each row but take
    // no room. The positions are fixed, as msMontarGrid, msPesquisar and requisitar address them
    // by number.
    configurarGrade(grdGrade,
                    {{0, ""}, {1450, "Referência"}, {0, "Código de Barras"}, {6000, "Descrição"}, {1700, "   Vlr. Venda", Qt::AlignRight}},
                    false);
}

void frmPesGrade::msMontarGrid()
{
    msConfigurarGrid();
    for (const LinhaVariante& v : listarVariantesPesquisa(ui::tag(panProduto).toLong(), tabela_)) {
        const int l = grdGrade->adicionarLinha();
        grdGrade->definirTextoMatriz(l, 0, QString::number(v.id));
        grdGrade->definirTextoMatriz(l, 1, QLatin1Char(' ') + v.codigo);
        grdGrade->definirTextoMatriz(l, 2, QLatin1Char(' ') + v.codigoBarra);
        grdGrade->definirTextoMatriz(l, 3, QLatin1Char(' ') + v.descricao);
        grdGrade->definirTextoMatriz(l, 4, gfFormatarValor(v.valor));
        grdGrade->definirAlinhamentoCelula(l, 4, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void frmPesGrade::msPesquisar()
{
    const QString texto = txtProcurar->text();
    if (texto.isEmpty()) return;
    ui::CursorOcupado ocupado;
    // Option 1 searches column 1, the reference; any other state searches column 3, the
    // description. A result of 0 or less moves nothing, so the current row stays as it was.
    const int linha = grdGrade->localizar(optProcurar->marcado(1) ? 1 : 3, texto);
    if (linha > 0) grdGrade->irParaLinha(linha);
}

void frmPesGrade::requisitar()
{
    const int l = grdGrade->linha();
    // Falls to 0 when the current row is the heading or out of range. Unlike the double click, the
    // button then still closes the dialog, answering that nothing was chosen.
    const long variante = l >= 1 && l < grdGrade->linhas() ? grdGrade->textoMatriz(l, 0).toLong() : 0;
    if (variante <= 0) {
        glParametro2 = 0;
    } else {
        glParametro2 = variante;
        gsParametro2 = grdGrade->textoMatriz(l, 3);
        // The value is parsed back from the text shown in column 4, so the format written by
        // msMontarGrid must stay one that gfLerNumeroBrasil reads.
        gfLerNumeroBrasil(grdGrade->textoMatriz(l, 4), &gdParametro1);
    }
    descarregar();
}

void gfAbrirPesquisaGrade() { ui::formulario<frmPesGrade>().mostrarModal(); }
