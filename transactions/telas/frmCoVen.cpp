/*
 * Lets the user find one stored transaction and gives its id back to the caller through a global.
 * aoCarregar copies the caller's parameters out of the globals, resets the filters and loads a
 * first list; later searches go through msMontarGridVenda, which reads the controls, runs the
 * query and fills the grid. The chosen class and party live in the combos' Tags, where 0 is stored
 * for no choice, and the handlers keep text, Tag and grid in step. Zero-width grid columns carry
 * the id and the sort keys, so the column order ties together the filling, sorting and picking
 * code.
 */
#include "transactions/telas/frmCoVen.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/consultas.h"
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
#include "transactions/historico_venda.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Text that doesn't fit the pattern, such as a blank or half-filled mask, gives an invalid QDate
// rather than an error; "05/03/2024" is 5 March.
QDate dataCoVen(const ui::CaixaMascara* c) { return QDate::fromString(c->texto(), QStringLiteral("dd/MM/yyyy")); }

} // namespace

frmCoVen::frmCoVen(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmCoVen"));
    setWindowTitle(QStringLiteral("Histórico de Transações"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    lblTipo = ui::rotulo("lblTipo", QStringLiteral("Classificação"), this);
    cmbTipo = ui::criar<ui::Combo>("cmbTipo", this);
    g->addWidget(lblTipo, 0, 0);
    g->addWidget(cmbTipo, 0, 1);
    lblCliente = ui::rotulo("lblCliente", QStringLiteral("Cliente"), this);
    txtCliente = ui::caixa("txtCliente", this, 18);
    btnRaioCliente = ui::botao("btnRaioCliente", QStringLiteral("»"), this);
    cmbCliente = ui::criar<ui::Combo>("cmbCliente", this);
    g->addWidget(lblCliente, 1, 0);
    g->addLayout(ui::linhaCampo({txtCliente, btnRaioCliente, cmbCliente}), 1, 1, 1, 3);
    lblDataInicial = ui::rotulo("lblDataInicial", QStringLiteral("Período de"), this);
    txtDataInicial = ui::criar<ui::CaixaMascara>("txtDataInicial", this);
    txtDataInicial->definirMascara(QLatin1String(ui::mascara::Data));
    lblDataFinal = ui::rotulo("lblDataFinal", QStringLiteral("até"), this);
    txtDataFinal = ui::criar<ui::CaixaMascara>("txtDataFinal", this);
    txtDataFinal->definirMascara(QLatin1String(ui::mascara::Data));
    btnPesquisar = ui::botao("btnPesquisar", QStringLiteral("&Pesquisar"), this);
    g->addWidget(lblDataInicial, 2, 0);
    g->addLayout(ui::linhaCampo({txtDataInicial, lblDataFinal, txtDataFinal, btnPesquisar}), 2, 1, 1, 3);
    principal->addLayout(g);
    grdVenda = ui::criar<ui::Grade>("grdVenda", this);
    grdVenda->definirSelecaoPorLinha(true);
    principal->addWidget(grdVenda, 1);
    const QString dica = QStringLiteral("Para ordenar o grid, clique sobre o cabeçalho de cada coluna.");
    principal->addWidget(ui::rotulo("lblOrdenar", dica, this));
    btnRequisitar = ui::botao("btnRequisitar", QStringLiteral("&Requisitar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnRequisitar, btnLimpar, btnSair}));
    resize(760, 460);

    // The listed parties belong to the old class, so opening the class list drops the party, its
    // document number and the rows before a new class can be picked.
    connect(cmbTipo, &ui::Combo::abrindoLista, this, [this] {
        msConfigurarGridVenda();
        txtCliente->clear();
        cmbCliente->limpar();
        cmbCliente->definirTag(0L);
        cmbCliente->definirTexto(QString());
        gfMontarComboPesquisa(cmbTipo, lblTipo, QStringLiteral("ClassePessoa"), QStringLiteral("ClassePessoaID"),
                              QStringLiteral("Descricao"), QString(), false, false);
    });
    cmbTipo->definirEnterClica(true);
    connect(cmbTipo, &ui::Combo::clique, this, &frmCoVen::escolherClasse);
    // Rows on screen belong to the previous party, so they go as soon as another may be chosen.
    // The class comes from cmbTipo's Tag, not from its text.
    connect(cmbCliente, &ui::Combo::abrindoLista, this, [this] {
        msConfigurarGridVenda();
        gfMontarComboPessoa(cmbCliente, lblCliente, QString::number(cmbTipo->tag().toLong()), false, false, true);
    });
    cmbCliente->definirEnterClica(true);
    connect(cmbCliente, &ui::Combo::clique, this, &frmCoVen::escolherPessoa);
    connect(btnRaioCliente, &QPushButton::clicked, this, &frmCoVen::buscarPessoaPorDocumento);
    ui::enterPressiona(txtCliente, btnRaioCliente);
    connect(btnPesquisar, &QPushButton::clicked, this, [this] { msMontarGridVenda(true); });
    for (ui::CaixaMascara* data : {txtDataInicial, txtDataFinal}) {
        ui::selecionarAoFocar(data);
        ui::aoTeclar(data, [this](int& codigo, Qt::KeyboardModifiers) {
            if (codigo != ui::tecla::Enter) return;
            codigo = 0;
            msMontarGridVenda(true);
        });
    }
    ui::selecionarAoFocar(txtCliente);
    ui::selecionarAoFocar(cmbTipo);
    // Row 0 is the title row; clicks on data rows don't sort.
    connect(grdVenda, &ui::Grade::clique, this, [this] {
        if (grdVenda->linhaMouse() == 0) msOrdenarGrid(grdVenda->colunaMouse());
    });
    connect(grdVenda, &ui::Grade::cliqueDuplo, this, [this] {
        // A grid with one line holds titles only. The mouse row is tested as well as the current
        // row, because a double-click on a title would otherwise take whichever data row is
        // current.
        if (grdVenda->linhas() < 2 || grdVenda->linha() < 1 || grdVenda->linhaMouse() == 0) return;
        // The id must be stored before the click below, whose handler copies escolhida_ to
        // glParametro1 and unloads the window.
        escolhida_ = grdVenda->textoMatriz(grdVenda->linha(), 0).toLong();
        btnRequisitar->click();
    });
    connect(btnRequisitar, &QPushButton::clicked, this, [this] {
        glParametro1 = escolhida_;
        descarregar();
    });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        // The second argument is left at false, so this reload isn't limited as the first "VNF"
        // list is. The check is skipped because msLimpar has just written both dates.
        msMontarGridVenda(false);
        txtDataInicial->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] {
        glParametro1 = 0;
        descarregar();
    });
}

// glParametro1 carries the direction in and the chosen id out. It has to be copied to senso_
// before it is zeroed, and it is zeroed at once so that a window left without a choice doesn't
// return the direction as if it were a TransacaoID.
void frmCoVen::aoCarregar()
{
    gfCentralizarFormulario(this);
    senso_ = glParametro1;
    tipoTransacao_ = glParametro2;
    escolhida_ = 0;
    const bool terceiros = gsParametro1 == QLatin1String("VNF");
    glParametro1 = 0;
    msLimpar();
    msMontarGridVenda(false, terceiros);
}

// Puts back the default filter but runs no search; both callers follow it with msMontarGridVenda.
// The class list is empty here, so Tag 1 and the text "Cliente" are set by hand and must agree
// with each other.
void frmCoVen::msLimpar()
{
    cmbTipo->limpar();
    cmbTipo->definirTag(1L);
    cmbTipo->definirTexto(QStringLiteral("Cliente"));
    lblCliente->setText(QStringLiteral("Cliente"));
    // With a work date of 20/03/2024 the period runs from 05/03/2024 to 20/03/2024. The base is
    // the program's work date, not the computer's clock.
    txtDataInicial->definirTexto(gdtDataTrabalho.addDays(-15).toString(QStringLiteral("dd/MM/yyyy")));
    txtDataFinal->definirTexto(gdtDataTrabalho.toString(QStringLiteral("dd/MM/yyyy")));
    txtCliente->clear();
    cmbCliente->limpar();
    cmbCliente->definirTag(0L);
    cmbCliente->definirTexto(QString());
    msConfigurarGridVenda();
}

// Leaves the grid with its title row alone, so it serves both to discard old rows and to prepare
// for new ones.
void frmCoVen::msConfigurarGridVenda()
{
    grdVenda->limpar();
    grdVenda->definirColunas(9);
    grdVenda->definirColunasFixas(0);
    grdVenda->definirLinhas(1);
    grdVenda->definirLinhasFixas(1);
    // The position in this table is the column number used by msMontarGridVenda, msOrdenarGrid and
    // the double-click. Columns 0, 7 and 8 have width 0: they hold the id, the date key and the
    // value key. A column moved here must be moved there too.
    const struct {
        int largura;
        const char* titulo;
        Qt::Alignment alinhamento;
    } colunas[] = {{0, "", Qt::AlignLeft},
                   {1100, "Data     ", Qt::AlignRight},
                   {2400, "Cliente", Qt::AlignLeft},
                   {2400, "Vendedor", Qt::AlignLeft},
                   {1150, "Número NF", Qt::AlignLeft},
                   {1500, "Condição", Qt::AlignRight},
                   {1500, "Valor Total", Qt::AlignRight},
                   {0, "", Qt::AlignLeft},
                   {0, "", Qt::AlignLeft}};
    for (int c = 0; c < 9; ++c) {
        grdVenda->definirLarguraColuna(c, colunas[c].largura);
        grdVenda->definirTextoMatriz(0, c, QString::fromUtf8(colunas[c].titulo));
        grdVenda->definirAlinhamentoCelula(0, c, colunas[c].alinhamento | Qt::AlignVCenter);
    }
    grdVenda->definirNegritoLinha(0, true);
}

// Stops at the first field that fails, the initial date before the final one, so only one problem
// is reported at a time.
bool frmCoVen::mfConsistirFiltro()
{
    // The period is checked as for an experienced user: the status bar says what is wrong.
    for (auto [campo, rotulo] : {std::pair{txtDataInicial, lblDataInicial}, std::pair{txtDataFinal, lblDataFinal}})
        if (!gfConsistirCampoDataOpcional(campo, rotulo, 2)) return false;
    return true;
}

void frmCoVen::msMontarGridVenda(bool pbFlagConsistir, bool pbNaturezaTerceiros)
{
    ui::CursorOcupado ocupado;
    // The check comes before the grid is emptied, so a rejected period leaves the present rows in
    // place. The busy cursor object ends with the function on this path as well.
    if (pbFlagConsistir && !mfConsistirFiltro()) return;
    msConfigurarGridVenda();
    transacoes::FiltroHistorico f;
    f.senso = senso_;
    f.tipoTransacao = tipoTransacao_;
    f.inicio = dataCoVen(txtDataInicial);
    f.fim = dataCoVen(txtDataFinal);
    f.classe = cmbTipo->tag().toLong();
    f.pessoaId = cmbCliente->tag().toLong();
    f.naturezaTerceiros = pbNaturezaTerceiros;
    const QList<transacoes::LinhaHistorico> linhas = transacoes::msMontarGridVenda(f);
    // One line more than the result, for the titles: three transactions give four lines, filled
    // from 1 to 3. An empty result leaves just the titles.
    grdVenda->definirLinhas(int(linhas.size()) + 1);
    int n = 1;
    for (const transacoes::LinhaHistorico& l : linhas) {
        grdVenda->definirTextoMatriz(n, 0, QString::number(l.transacaoId));
        grdVenda->definirTextoMatriz(n, 1, l.data.toString(QStringLiteral("dd/MM/yyyy")));
        grdVenda->definirAlinhamentoCelula(n, 1, Qt::AlignCenter);
        grdVenda->definirTextoMatriz(n, 2, QStringLiteral(" ") + l.cliente);
        grdVenda->definirTextoMatriz(n, 3, l.vendedor);
        grdVenda->definirTextoMatriz(n, 4, l.numeroNota);
        grdVenda->definirTextoMatriz(n, 5, l.condicao);
        grdVenda->definirTextoMatriz(n, 6, gfFormatarValor(l.total));
        grdVenda->definirAlinhamentoCelula(n, 6, Qt::AlignRight | Qt::AlignVCenter);
        // The displayed forms don't sort properly as text: "01/12/2023" would come after
        // "01/02/2024". The keys in columns 7 and 8 exist for msOrdenarGrid.
        grdVenda->definirTextoMatriz(n, 7, transacoes::chaveOrdemData(l.data));
        grdVenda->definirTextoMatriz(n, 8, transacoes::chaveOrdemValor(l.total));
        ++n;
    }
}

// Sorts in ascending order. Date and value are sorted by their hidden keys, so a click on column 1
// sorts by 7 and one on column 6 sorts by 8 as a number; columns 2 to 5 sort by their own text.
// Other columns do nothing.
void frmCoVen::msOrdenarGrid(int piColuna)
{
    if (piColuna == 1)
        grdVenda->ordenar(7, ui::Grade::Ordem::TextoCrescente);
    else if (piColuna >= 2 && piColuna <= 5)
        grdVenda->ordenar(piColuna, ui::Grade::Ordem::TextoCrescente);
    else if (piColuna == 6)
        grdVenda->ordenar(8, ui::Grade::Ordem::NumeroCrescente);
}

// The Tag is zeroed first, so passing over rows with the arrow keys, or having no row selected,
// leaves no class chosen.
void frmCoVen::escolherClasse()
{
    cmbTipo->definirTag(0L);
    if (ui::Combo::navegandoComSetas() || cmbTipo->indice() < 0) return;
    cmbTipo->definirTag(cmbTipo->dadoSelecionado());
    const QString descricao = cmbTipo->texto();
    const qsizetype espaco = descricao.indexOf(QLatin1Char(' '));
    // The label takes the first word of the class with its trailing space: "Pessoa Jurídica" gives
    // "Pessoa ". A one-word class is used whole.
    lblCliente->setText(espaco < 0 ? descricao : descricao.left(espaco + 1));
    if (cmbTipo->hasFocus()) ui::enviarTab();
}

void frmCoVen::escolherPessoa()
{
    cmbCliente->definirTag(0L);
    if (ui::Combo::navegandoComSetas() || cmbCliente->indice() < 0) return;
    cmbCliente->definirTag(cmbCliente->dadoSelecionado());
    txtCliente->setText(gfPegarCpfCnpjPessoa(cmbCliente->dadoSelecionado()));
    // The Tag must already hold the new party, since the search reads it from there.
    msMontarGridVenda(true);
    // Focus moves on only if the user is in this combo, so a choice made from elsewhere doesn't
    // shift it.
    if (cmbCliente->hasFocus()) ui::enviarTab();
}

// Finds the party by the typed number, within the class in cmbTipo's Tag. The number must be
// present and numeric before the lookup runs.
void frmCoVen::buscarPessoaPorDocumento()
{
    if (!gfConsistirCampoObrigatorio(txtCliente, lblCliente, 2)) return;
    if (!gfConsistirCampoNumericoOpcional(txtCliente, lblCliente, 2)) return;
    if (!gfLocalizarPessoaCpfCnpj(txtCliente->text(), txtCliente, lblCliente, cmbCliente,
                                  QString::number(cmbTipo->tag().toLong()))) {
        // Without this the party found earlier would stay in the Tag and keep filtering searches
        // while the box shows another number. The typed number is left for correction.
        cmbCliente->limpar();
        cmbCliente->definirTag(0L);
        cmbCliente->definirTexto(QString());
        return;
    }
    msMontarGridVenda(true);
    ui::enviarTab();
}
