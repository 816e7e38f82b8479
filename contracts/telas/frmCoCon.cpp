/*
 * Shows the history of contracts, or of contract groups, and lets the user pick one. Both forms
 * share one class, and the flag given to its constructor selects the query, the titles and the
 * column count. The filter lives partly in the tags of the two combos, which hold the chosen class
 * and person, and msMontarGrid reads them with the dates to refill and sort the grid. Clicking a
 * row remembers its id, and on unloading glParametro1 receives that id if the user requested it,
 * or 0 otherwise.
 */
#include "contracts/telas/frmCoCon.h"

#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/grade.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teclado.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Serves both as the item data and as the tag of the class combo after a reset.
constexpr long kClasseCliente = 1;

// Text that is not a complete, real date gives an invalid QDate, so the boxes should be checked
// before this is used.
QDate dataDaCaixa(const ui::CaixaMascara* c) { return QDate::fromString(c->texto(), QStringLiteral("dd/MM/yyyy")); }

// Tests the text without its mask, so that the slashes do not make an empty box look filled.
bool caixaVazia(const ui::CaixaMascara* c) { return c->textoSemMascara().trimmed().isEmpty(); }

} // namespace

// Builds the controls first and connects them afterwards, as the handlers use several of them
// together. No query runs here; the first one comes from aoCarregar.
HistoricoContratos::HistoricoContratos(bool pbGrupos, QWidget* pai) : ui::Formulario(pai), grupos_(pbGrupos)
{
    auto* principal = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    lblDataInicial = ui::rotulo("lblDataInicial", QStringLiteral("Período de"), this);
    txtDataInicial = ui::criar<ui::CaixaMascara>("txtDataInicial", this);
    lblDataFinal = ui::rotulo("lblDataFinal", QStringLiteral("até"), this);
    txtDataFinal = ui::criar<ui::CaixaMascara>("txtDataFinal", this);
    for (ui::CaixaMascara* c : {txtDataInicial, txtDataFinal}) c->definirMascara(QStringLiteral("##/##/####"));
    lblTipo = ui::rotulo("lblTipo", QStringLiteral("Classificação"), this);
    cmbTipo = ui::criar<ui::Combo>("cmbTipo", this);
    lblCliente = ui::rotulo("lblCliente", QStringLiteral("Cliente"), this);
    cmbCliente = ui::criar<ui::Combo>("cmbCliente", this);
    txtCliente = ui::caixa("txtCliente", this, 18);
    btnRaioCliente = ui::botao("btnRaioCliente", QStringLiteral("..."), this);
    g->addWidget(lblDataInicial, 0, 0);
    g->addWidget(txtDataInicial, 0, 1);
    g->addWidget(lblDataFinal, 0, 2);
    g->addWidget(txtDataFinal, 0, 3);
    g->addWidget(lblTipo, 1, 0);
    g->addWidget(cmbTipo, 1, 1, 1, 3);
    g->addWidget(lblCliente, 2, 0);
    g->addLayout(ui::linhaCampo({txtCliente, btnRaioCliente, cmbCliente}), 2, 1, 1, 3);
    principal->addLayout(g);
    grdVenda = ui::criar<ui::Grade>("grdVenda", this);
    grdVenda->setMinimumSize(720, 300);
    principal->addWidget(grdVenda, 1);
    btnRequisitar = ui::botao("btnRequisitar", QStringLiteral("&Requisitar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnRequisitar, btnLimpar, btnSair}));

    // Enter in either date box runs the query again with the dates checked; other keys are left
    // alone.
    for (ui::CaixaMascara* c : {txtDataInicial, txtDataFinal}) {
        ui::aoFocar(c, [c] { gfSelecionarTexto(c); });
        ui::aoDigitar(c, [this](int& k) {
            if (k == ui::tecla::Enter) msMontarGrid(true);
        });
    }
    ui::aoFocar(txtCliente, [this] { gfSelecionarTexto(txtCliente); });
    ui::aoDigitar(txtCliente, [this](int& k) { gfAcionarBotao(btnRaioCliente, k); });
    // Opening the class list drops everything that depended on the old class: rows, typed
    // document, person and both tags. Until a class is picked the tag reads as 0, and msMontarGrid
    // then sets no person in the filter.
    connect(cmbTipo, &ui::Combo::abrindoLista, this, [this] {
        grdVenda->limpar();
        msConfigurarGrid();
        txtCliente->clear();
        cmbCliente->limpar();
        cmbCliente->definirTag(QString());
        cmbTipo->definirTag(QString());
        gfMontarComboPesquisa(cmbTipo, lblTipo, QStringLiteral("ClassePessoa"), QStringLiteral("ClassePessoaID"),
                              QStringLiteral("Descricao"), {}, false, false);
    });
    // Stores the chosen class in the tag, where the person list, the search and the query read it.
    // The label takes only the first word of the class text.
    connect(cmbTipo, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbTipo->indice() < 0) return;
        cmbTipo->definirTag(cmbTipo->dadoSelecionado());
        lblCliente->setText(cmbTipo->texto().section(QLatin1Char(' '), 0, 0));
    });
    // The rows are cleared because they belong to the previous choice. The class tag is passed as
    // text and becomes "0" when no class is chosen.
    connect(cmbCliente, &ui::Combo::abrindoLista, this, [this] {
        grdVenda->limpar();
        msConfigurarGrid();
        gfMontarComboPessoa(cmbCliente, lblCliente, QString::number(cmbTipo->tag().toLong()), false, false, false);
    });
    // The tag must be set before msMontarGrid is called, since the query reads the person from
    // there and not from the combo's selection.
    connect(cmbCliente, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbCliente->indice() < 0) return;
        cmbCliente->definirTag(cmbCliente->dadoSelecionado());
        // The box beside the list is the CPF/CNPJ search's.
        txtCliente->setText(gfPegarCpfCnpjPessoa(cmbCliente->dadoSelecionado()));
        msMontarGrid(true);
    });
    connect(btnRaioCliente, &QPushButton::clicked, this, [this] {
        const int nivel = 2; // status bar only, whatever the user's level
        if (!gfConsistirCampoObrigatorio(txtCliente, lblCliente, nivel)
            || !gfConsistirCampoNumerico(txtCliente, lblCliente, nivel))
            return;
        // The search is narrowed to the chosen class only when there is one; otherwise an empty
        // class is passed.
        const long classe = cmbTipo->tag().toLong();
        if (gfLocalizarPessoaCpfCnpj(txtCliente->text(), txtCliente, lblCliente, cmbCliente,
                                     classe > 0 ? QString::number(classe) : QString())) {
            cmbCliente->definirTag(cmbCliente->dadoSelecionado());
            msMontarGrid(true);
        } else {
            gfMostrarMensagemRodape(QStringLiteral("O CPF/CNPJ ") + txtCliente->text()
                                    + QStringLiteral(" não existe no Banco de Dados."));
            // Clearing the tag keeps the person found earlier from filtering the next query after
            // a search that failed.
            cmbCliente->definirTag(QString());
            txtCliente->setFocus();
        }
    });
    // Row 0 is the header, so a click there sorts. Any other row has its id read from hidden
    // column 0.
    connect(grdVenda, &ui::Grade::clique, this, [this] {
        if (grdVenda->linha() == 0) {
            msClassificaGrid(grdVenda->coluna(), true);
            return;
        }
        escolhido_ = grdVenda->textoMatriz(grdVenda->linha(), 0).toLong();
    });
    // Sets the choice itself and then goes through the button, so a double click and Requisitar
    // end the form the same way. The header row is ignored.
    connect(grdVenda, &ui::Grade::cliqueDuplo, this, [this] {
        if (grdVenda->linha() <= 0) return;
        escolhido_ = grdVenda->textoMatriz(grdVenda->linha(), 0).toLong();
        btnRequisitar->click();
    });
    // The flag is what sets this exit apart from Sair: without it, aoDescarregar returns 0 even if
    // a row was clicked.
    connect(btnRequisitar, &QPushButton::clicked, this, [this] {
        requisitado_ = true;
        descarregar();
    });
    // The reset has to come first, because the query reads the boxes and tags it fills; the date
    // check can then be skipped.
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        msMontarGrid(false);
        txtDataInicial->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

frmCoCon::frmCoCon(QWidget* pai) : HistoricoContratos(false, pai)
{
    setObjectName(QStringLiteral("frmCoCon"));
    setWindowTitle(QStringLiteral("Histórico de Contratos"));
}

frmCoCoG::frmCoCoG(QWidget* pai) : HistoricoContratos(true, pai)
{
    setObjectName(QStringLiteral("frmCoCoG"));
    setWindowTitle(QStringLiteral("Histórico de Grupos de Contratos"));
}

// Clears the previous choice at each load, so that an old id cannot be returned. Column 6 holds
// the date key, which makes the first listing newest first.
void HistoricoContratos::aoCarregar()
{
    gfCentralizarFormulario(this);
    escolhido_ = 0;
    requisitado_ = false;
    colunaOrdem_ = 6;
    msLimpar();
    msMontarGrid(false);
    // Set here as well because msClassificaGrid returns early on an empty grid and would leave the
    // direction untouched.
    ultimaDescendente_ = true;
}

// Hands the result to the caller through a global, which must be read before something else
// overwrites it. 0 means nothing was requested, or that no row had been clicked.
bool HistoricoContratos::aoDescarregar()
{
    glParametro1 = requisitado_ ? escolhido_ : 0;
    return true;
}

// Restores the default filter: class Cliente, nobody chosen, and the 15 days up to the working
// date. With a working date of 20/03/2024 the period starts on 05/03/2024.
void HistoricoContratos::msLimpar()
{
    cmbTipo->limpar();
    cmbTipo->adicionarItem(QStringLiteral("Cliente"), kClasseCliente);
    cmbTipo->definirIndice(0);
    // Set directly so that the filter does not depend on the combo's click handler having run.
    cmbTipo->definirTag(kClasseCliente);
    lblCliente->setText(QStringLiteral("Cliente"));
    txtDataInicial->definirTexto(gdtDataTrabalho.addDays(-15).toString(QStringLiteral("dd/MM/yyyy")));
    txtDataFinal->definirTexto(gdtDataTrabalho.toString(QStringLiteral("dd/MM/yyyy")));
    txtCliente->clear();
    cmbCliente->limpar();
    cmbCliente->definirTag(QString());
    msConfigurarGrid();
}

// Leaves the header row alone in the grid. The groups have columns 0 to 6, and the contracts also
// have column 7 for the plain value. Titles and widths are matched by index, so both lists need as
// many entries as there are columns.
void HistoricoContratos::msConfigurarGrid()
{
    grdVenda->limpar();
    grdVenda->definirColunas(grupos_ ? 7 : 8);
    grdVenda->definirLinhas(1);
    grdVenda->definirLinhasFixas(1);
    grdVenda->definirSelecaoPorLinha(true);
    const QStringList titulos = grupos_ ? QStringList{{},
                                                      QStringLiteral("Data"),
                                                      QStringLiteral("Empresa"),
                                                      QStringLiteral("Vendedor"),
                                                      QStringLiteral("Situação"),
                                                      {},
                                                      {}}
                                        : QStringList{{},
                                                      QStringLiteral("Data"),
                                                      QStringLiteral("Cliente"),
                                                      QStringLiteral("Vendedor"),
                                                      QStringLiteral("Condição"),
                                                      QStringLiteral("Valor Total"),
                                                      {},
                                                      {}};
    // Width 0 hides the columns that only the code uses: the id in 0, the date key in 6 and the
    // sortable value in 7. For groups column 5 is hidden too.
    const QList<int> larguras =
        grupos_ ? QList<int>{0, 1100, 3400, 3400, 1500, 0, 0} : QList<int>{0, 1100, 2900, 2400, 1500, 1500, 0, 0};
    for (int c = 0; c < titulos.size(); ++c) {
        grdVenda->definirTextoMatriz(0, c, titulos[c]);
        grdVenda->definirNegritoCelula(0, c, true);
        grdVenda->definirLarguraColuna(c, larguras[c]);
    }
}

// With pbChecarDatas, a filled date that fails its check stops the method before the grid is
// touched, so the old rows stay. A blank date is allowed and leaves that end of the filter at its
// default.
void HistoricoContratos::msMontarGrid(bool pbChecarDatas)
{
    if (pbChecarDatas) {
        // The date check reports in the status bar only.
        if (!caixaVazia(txtDataInicial) && !gfConsistirCampoData(txtDataInicial, lblDataInicial, 2)) return;
        if (!caixaVazia(txtDataFinal) && !gfConsistirCampoData(txtDataFinal, lblDataFinal, 2)) return;
    }
    contratos::FiltroHistorico f;
    if (!caixaVazia(txtDataInicial)) f.inicio = dataDaCaixa(txtDataInicial);
    if (!caixaVazia(txtDataFinal)) f.fim = dataDaCaixa(txtDataFinal);
    // A person is passed on only while a class is chosen; with nobody selected the empty tag gives
    // 0.
    if (cmbTipo->tag().toLong() > 0) f.pessoaId = cmbCliente->tag().toLong();
    // Only the contract query receives the current unit.
    const QList<contratos::LinhaHistorico> linhas =
        grupos_ ? contratos::listarHistoricoGrupos(f)
                : contratos::listarHistoricoContratos(f, ui::servicos().unidadeAtual());
    msConfigurarGrid();
    for (const contratos::LinhaHistorico& l : linhas) {
        const int r = grdVenda->adicionarLinha();
        grdVenda->definirTextoMatriz(r, 0, QString::number(l.id));
        grdVenda->definirTextoMatriz(r, 1, l.data.toString(QStringLiteral("dd/MM/yyyy")));
        grdVenda->definirAlinhamentoCelula(r, 1, Qt::AlignCenter);
        grdVenda->definirTextoMatriz(r, 2, l.pessoa);
        grdVenda->definirTextoMatriz(r, 3, l.vendedor);
        if (grupos_) {
            grdVenda->definirTextoMatriz(r, 4, l.situacao);
            grdVenda->definirAlinhamentoCelula(r, 4, Qt::AlignCenter);
        } else {
            grdVenda->definirTextoMatriz(r, 5, gfFormatarValor(l.valor));
            // Column 5 is the formatted text for the eye; this copy, with a decimal point and no
            // grouping, is the one that can be sorted as a number.
            grdVenda->definirTextoMatriz(r, 7, QString::number(l.valor, 'f', 2));
        }
        // Year first, so that number order is date order: 05/03/2024 becomes 20240305 and follows
        // 20240228, while as displayed text "28/02/2024" would come after it.
        grdVenda->definirTextoMatriz(r, 6, l.data.toString(QStringLiteral("yyyyMMdd")));
    }
    msClassificaGrid(colunaOrdem_, false);
}

// With pbAlternar the call comes from a header click and flips the direction; without it the call
// follows a reload and sorts in descending order.
void HistoricoContratos::msClassificaGrid(int piColuna, bool pbAlternar)
{
    // With only the header there is nothing to sort, and the cell read from row 1 below would not
    // exist.
    if (grdVenda->linhas() <= 1) return;
    int coluna = piColuna;
    bool numerica = true;
    if (pbAlternar) {
        // What the clicked column holds decides the column the rows are sorted by.
        const QString celula = grdVenda->textoMatriz(1, piColuna);
        // The displayed date and value are replaced by their hidden keys: a click on column 1
        // sorts by 6 and, for contracts, a click on 5 sorts by 7. Other visible columns are sorted
        // as text.
        if (QDate::fromString(celula, QStringLiteral("dd/MM/yyyy")).isValid())
            coluna = 6;
        else if (!grupos_ && piColuna == 5)
            coluna = 7;
        else
            numerica = piColuna == 6 || piColuna == 7;
        // One flag serves all the columns. After a load it is true, so the first header click
        // sorts ascending and the next one descending, even on a different column.
        ultimaDescendente_ = !ultimaDescendente_;
    } else {
        ultimaDescendente_ = true;
    }
    // Keeps the column actually sorted by, not the one clicked, for the next reload.
    colunaOrdem_ = coluna;
    using O = ui::Grade::Ordem;
    grdVenda->ordenar(coluna, numerica ? (ultimaDescendente_ ? O::NumeroDecrescente : O::NumeroCrescente)
                                       : (ultimaDescendente_ ? O::TextoDecrescente : O::TextoCrescente));
}
