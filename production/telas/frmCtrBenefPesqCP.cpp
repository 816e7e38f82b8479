/*
 * Lists how the stock of one product held for one customer moved over a period, with an opening
 * balance and the balance after each movement. The constructor builds the window and wires it, and
 * aoCarregar then clears it and proposes a period. The chosen ids live in the tags of the two
 * combos and in gradeId_, not in the visible texts, so code that changes a choice must update
 * both. A search first passes through mfConsistirPesquisa, and msMontarGrid then reads those ids
 * and fills the grid.
 */
#include "production/telas/frmCtrBenefPesqCP.h"

#include "calc/telas/preenchimento_telas.h"
#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grade.h"
#include "platform/ui/teclado.h"
#include "production/entradas_terceiro.h"
#include "production/telas/grades_terceiros.h"
#include "products/grade_produto.h"
#include "products/telas/frmPesGrade.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace industrializacao;

namespace {
// Clients: the combo lists the role the CPF/CNPJ lookup finds.
const QString ksClassesClientePesqCP = QStringLiteral("1");
// The same pattern writes the dates into the boxes and parses them back in msMontarGrid. If the
// two sides differed, the parsed dates would be invalid.
const QString ksFormatoDataPesqCP = QStringLiteral("dd/MM/yyyy");

// Column 0, unseen, holds the row's number.
void prepararGradeMovimentoCP(ui::Grade* g)
{
    // msMontarGrid writes to these columns by number: 4 is the entry, 5 the exit and 6 the
    // balance. Reordering the list means changing the indexes there too.
    prepararGradeTerceiros(g, {{"", 0},
                               {"Referência", 1800},
                               {"Data", 1100, Qt::AlignCenter},
                               {"Nota Fiscal", 1100, Qt::AlignCenter},
                               {"Qtde. Entrada", 1400, Qt::AlignRight},
                               {"Qtde. Saída", 1400, Qt::AlignRight},
                               {"Saldo em Estoque", 1600, Qt::AlignRight}});
}
} // namespace

// The controls are all created before the wiring starts, since connect and the key handlers need
// existing objects. They get this window as their parent.
frmCtrBenefPesqCP::frmCtrBenefPesqCP(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmCtrBenefPesqCP"));
    setWindowTitle(QStringLiteral("Pesquisa de Estoque por Cliente x Produto"));
    auto* principal = new QVBoxLayout(this);
    QGridLayout* g = nullptr;
    // The frame hands its layout back through g, which is null until this call; the addWidget
    // calls below depend on it.
    auto* fraFiltro = ui::molduraGrade("fraFiltro", QString(), this, g);
    lblCodigoCliente = ui::rotulo("lblCodigoCliente", QStringLiteral("Cliente"), this);
    txtCliente = ui::caixa("txtCliente", this, 18);
    btnRaioCodigoCliente = ui::botao("btnRaioCodigoCliente", QStringLiteral("..."), this);
    cmbCliente = ui::criar<ui::Combo>("cmbCliente", this);
    lblProduto = ui::rotulo("lblProduto", QStringLiteral("Referência"), this);
    txtProduto = ui::caixa("txtProduto", this, 20);
    btnRaioProduto = ui::botao("btnRaioProduto", QStringLiteral("..."), this);
    cmbProduto = ui::criar<ui::Combo>("cmbProduto", this);
    panProdutoGrade = ui::painel("panProdutoGrade", this, {}, 140);
    lblDataInicial = ui::rotulo("lblDataInicial", QStringLiteral("Período de"), this);
    txtDataInicial = ui::criar<ui::CaixaMascara>("txtDataInicial", this);
    txtDataInicial->definirMascara(QLatin1String(ui::mascara::Data));
    lblDataFinal = ui::rotulo("lblDataFinal", QStringLiteral("até"), this);
    txtDataFinal = ui::criar<ui::CaixaMascara>("txtDataFinal", this);
    txtDataFinal->definirMascara(QLatin1String(ui::mascara::Data));
    bntRaioPesquisar = ui::botao("bntRaioPesquisar", QStringLiteral("..."), this);
    g->addWidget(lblCodigoCliente, 0, 0);
    g->addWidget(txtCliente, 0, 1);
    g->addWidget(btnRaioCodigoCliente, 0, 2);
    g->addWidget(cmbCliente, 0, 3, 1, 4);
    g->addWidget(lblProduto, 1, 0);
    g->addWidget(txtProduto, 1, 1);
    g->addWidget(btnRaioProduto, 1, 2);
    // The product combo spans columns 3 and 4, leaving 5 and 6 for the grade's label and panel.
    // The customer combo above spans 3 to 6, so both rows end at the same edge.
    g->addWidget(cmbProduto, 1, 3, 1, 2);
    g->addWidget(ui::rotulo("lblProdutoGrade", QStringLiteral("Grade/Item"), this), 1, 5);
    g->addWidget(panProdutoGrade, 1, 6);
    g->addWidget(lblDataInicial, 2, 0);
    g->addWidget(txtDataInicial, 2, 1);
    g->addWidget(lblDataFinal, 2, 2);
    g->addWidget(txtDataFinal, 2, 3);
    g->addWidget(bntRaioPesquisar, 2, 4, Qt::AlignLeft);
    g->setColumnStretch(3, 1);
    principal->addWidget(fraFiltro);
    grdEstoque = ui::criar<ui::Grade>("grdEstoque", this);
    grdEstoque->setMinimumSize(760, 300);
    principal->addWidget(grdEstoque, 1);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnImprimir, btnLimpar, btnSair}));

    for (QWidget* w : std::initializer_list<QWidget*>{txtCliente, txtProduto, txtDataInicial, txtDataFinal})
        ui::aoFocar(w, [w] { gfSelecionarTexto(w); });
    ui::aoDigitar(txtCliente, [this](int& c) { gfAcionarBotao(btnRaioCodigoCliente, c); });
    ui::aoDigitar(txtProduto, [this](int& c) { gfAcionarBotao(btnRaioProduto, c); });
    // Either date can start the search, so the user need not pass through both when only one
    // changes.
    for (QWidget* w : std::initializer_list<QWidget*>{txtDataInicial, txtDataFinal})
        ui::aoDigitar(w, [this](int& c) { gfAcionarBotao(bntRaioPesquisar, c); });
    for (ui::Combo* c : {cmbCliente, cmbProduto}) c->definirEnterClica(true);

    connect(btnRaioCodigoCliente, &QPushButton::clicked, this, [this] {
        if (!gfConsistirCampoObrigatorio(txtCliente, lblCodigoCliente, giNivelExperiencia)) return;
        if (!gfConsistirCampoNumerico(txtCliente, lblCodigoCliente, giNivelExperiencia)) return;
        if (gfLocalizarPessoaCpfCnpj(txtCliente->text().trimmed(), txtCliente, lblCodigoCliente, cmbCliente,
                                     ksClassesClientePesqCP))
            focusNextChild();
    });
    connect(cmbCliente, &ui::Combo::abrindoLista, this, [this] {
        // msLimpar wipes the combo's text along with the rest of the filter, so what was typed is
        // saved first and put back before the list is built. The product goes too, so one picked
        // for the previous customer does not carry over.
        const QString digitado = cmbCliente->currentText();
        msLimpar();
        cmbCliente->definirTexto(digitado);
        gfMontarComboPessoa(cmbCliente, lblCodigoCliente, ksClassesClientePesqCP, true, false, true);
    });
    connect(cmbCliente, &ui::Combo::clique, this, [this] {
        // Arrow movement must not commit a customer, or every step would replace the document
        // number and move the focus.
        if (ui::Combo::navegandoComSetas() || cmbCliente->indice() < 0) return;
        // The search reads the customer from this tag; setting only the visible text would not
        // select anyone.
        cmbCliente->definirTag(cmbCliente->dadoSelecionado());
        txtCliente->setText(gfPegarCpfCnpjPessoa(cmbCliente->dadoSelecionado()));
        focusNextChild();
    });
    connect(btnRaioProduto, &QPushButton::clicked, this, [this] {
        if (!gfConsistirCampoObrigatorio(txtProduto, lblProduto, giNivelExperiencia)) return;
        if (!gfLocalizarProdutoCodigo(txtProduto->text().trimmed(), txtProduto, lblProduto, cmbProduto, 0, true))
            return;
        // The lookup leaves the product in the combo's tag, not as a chosen item.
        escolherProduto(cmbProduto->tag().toLong());
    });
    connect(cmbProduto, &ui::Combo::abrindoLista, this, [this] { gfMontarComboProduto(cmbProduto, false, true, 0); });
    connect(cmbProduto, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbProduto->indice() < 0) return;
        escolherProduto(cmbProduto->dadoSelecionado());
    });
    connect(bntRaioPesquisar, &QPushButton::clicked, this, [this] {
        // A failed check leaves the grid as it was, with the results of the last search still
        // showing.
        if (!mfConsistirPesquisa()) return;
        msMontarGrid();
        activateWindow();
    });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtCliente->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmCtrBenefPesqCP::aoCarregar()
{
    gfCentralizarFormulario(this);
    // Clearing has to come before the dates are set, because msLimpar empties the final date.
    msLimpar();
    // The proposed period runs from 30 days before the working date up to that date: with a
    // working date of 30/06 it starts on 31/05. The program's working date is used, not the
    // computer's clock.
    txtDataInicial->definirTexto(gdtDataTrabalho.addDays(-30).toString(ksFormatoDataPesqCP));
    txtDataFinal->definirTexto(gdtDataTrabalho.toString(ksFormatoDataPesqCP));
}

// The typed code and the list both end here. The method stores the product, drops the old grade
// and, if the product has grades, makes the user pick one before the choice stands.
void frmCtrBenefPesqCP::escolherProduto(long plProdutoId)
{
    cmbProduto->definirTag(plProdutoId);
    gfPreencherCodigoPorID(txtProduto, plProdutoId, QStringLiteral("Produto"));
    // The old grade belonged to the previous product. Resetting it before the check lets a product
    // without grades be searched with gradeId_ at 0.
    gradeId_ = 0;
    gradeCodigo_.clear();
    panProdutoGrade->clear();
    if (!gfVerificarGradeProduto(plProdutoId)) {
        focusNextChild();
        return;
    }
    // The answer comes back through the shared globals glParametro2 and gsParametro2, which
    // another modal window could overwrite, so they are used right after this call. The id goes in
    // as 0, so a value above 0 afterwards means that a grade was picked.
    comum::abrirModal<frmPesGrade>({.glParametro1 = plProdutoId,
                                    .glParametro2 = 0,
                                    .gsParametro1 = cmbProduto->currentText().trimmed().toUpper(),
                                    .gdParametro1 = 0.0});
    // Leaving without a grade discards the whole product, so a product that has grades does not
    // stay selected without one.
    if (glParametro2 <= 0) {
        limparProduto();
        return;
    }
    gradeId_ = glParametro2;
    // If the variant cannot be read the code stays empty, but gradeId_ is kept and still narrows
    // the search.
    const auto v = produtos::lerVariante(gradeId_);
    gradeCodigo_ = v ? v->codigo.trimmed().toUpper() : QString();
    panProdutoGrade->setText(gsParametro2.trimmed().toUpper());
    txtDataInicial->setFocus();
}

// Items, text, tag and grade are cleared together. A tag left behind would keep the old product in
// the next search although the field looks empty.
void frmCtrBenefPesqCP::limparProduto()
{
    txtProduto->clear();
    cmbProduto->limpar();
    cmbProduto->definirTexto(QString());
    cmbProduto->definirTag(QString());
    panProdutoGrade->clear();
    gradeId_ = 0;
    gradeCodigo_.clear();
}

bool frmCtrBenefPesqCP::mfConsistirPesquisa()
{
    const int n = giNivelExperiencia;
    // The chain stops at the first check that fails, so later ones do not run. The period is
    // compared last because it needs two valid dates.
    return gfConsistirCampoObrigatorio(cmbCliente, lblCodigoCliente, n)
           && gfConsistirCampoObrigatorio(cmbProduto, lblProduto, n)
           && gfConsistirCampoData(txtDataInicial, lblDataInicial, n)
           && gfConsistirCampoData(txtDataFinal, lblDataFinal, n)
           && gfConsistirPeriodo(txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal, n);
}

void frmCtrBenefPesqCP::msMontarGrid()
{
    ui::CursorOcupado ocupado;
    // Preparing the grid before the tests means that the early returns below show only the
    // headings and not the rows of an earlier search.
    prepararGradeMovimentoCP(grdEstoque);
    const QDate inicio = QDate::fromString(txtDataInicial->texto(), ksFormatoDataPesqCP);
    const QDate fim = QDate::fromString(txtDataFinal->texto(), ksFormatoDataPesqCP);
    // A customer typed in the combo without being chosen from it is not one.
    const long cliente = cmbCliente->tag().toLong();
    const long produto = cmbProduto->tag().toLong();
    // An empty tag converts to 0, so this also catches text that passed the required field check
    // without a chosen id behind it.
    if (cliente <= 0 || produto <= 0) return;
    const MovimentoClienteProduto m = movimentoClienteProduto(cliente, produto, gradeId_, inicio, fim);
    // Without movements in the period nothing is listed, not even the opening balance.
    if (m.linhas.isEmpty()) return;
    // Two rows are added to the movements: row 0 for the headings and row 1 for the opening
    // balance. Three movements give 5 rows, with the movements in rows 2 to 4.
    grdEstoque->definirLinhas(int(m.linhas.size()) + 2);
    grdEstoque->definirTextoMatriz(1, 0, QStringLiteral("1"));
    // The opening balance is dated the day before the period, so a search from 01/06 shows it at
    // 31/05. Its reference, invoice and quantity cells stay blank because it is not a movement.
    grdEstoque->definirTextoMatriz(1, 2, inicio.addDays(-1).toString(ksFormatoDataPesqCP));
    grdEstoque->definirTextoMatriz(1, 6, gfFormatarQuantidade(m.saldoInicial));
    colorirLinhaTerceiros(grdEstoque, 1);
    // The grade's code is added only when a grade was chosen: product ABC with grade P gives
    // ABC/P, and without a grade just ABC.
    const QString referencia =
        txtProduto->text().trimmed() + (gradeId_ > 0 ? QLatin1Char('/') + gradeCodigo_ : QString());
    for (int i = 0; i < m.linhas.size(); ++i) {
        const LinhaMovimento& lm = m.linhas[i];
        const int l = i + 2;
        // The number is the grid row itself, so the first movement carries 2, following the 1 of
        // the opening balance.
        grdEstoque->definirTextoMatriz(l, 0, QString::number(l));
        grdEstoque->definirTextoMatriz(l, 1, referencia);
        grdEstoque->definirTextoMatriz(l, 2, lm.data.toString(ksFormatoDataPesqCP));
        grdEstoque->definirTextoMatriz(l, 3, lm.notaFiscal);
        // Each movement fills one quantity column. An exit above 0 goes to column 5 and leaves
        // column 4 blank; otherwise the entry is written, even if it is 0.
        if (lm.saida > 0)
            grdEstoque->definirTextoMatriz(l, 5, gfFormatarQuantidade(lm.saida));
        else
            grdEstoque->definirTextoMatriz(l, 4, gfFormatarQuantidade(lm.entrada));
        // The balance arrives already worked out with each movement, so nothing is added up here
        // and the order of the rows must stay as received.
        grdEstoque->definirTextoMatriz(l, 6, gfFormatarQuantidade(lm.saldo));
        colorirLinhaTerceiros(grdEstoque, l);
    }
}

// Used on loading, by the clear button and whenever the customer list opens, so anything added
// here also happens in the middle of filling in the filter.
void frmCtrBenefPesqCP::msLimpar()
{
    prepararGradeMovimentoCP(grdEstoque);
    txtCliente->clear();
    cmbCliente->limpar();
    cmbCliente->definirTexto(QString());
    // The tag is cleared apart from the text because it is what the search reads; otherwise the
    // former customer would stay selected behind an empty field.
    cmbCliente->definirTag(QString());
    limparProduto();
    txtDataFinal->definirTexto(QString());
}
