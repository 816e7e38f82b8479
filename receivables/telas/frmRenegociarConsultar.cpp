/*
 * Shows a dialog that lists stored renegotiations in a grid and hands the number of the chosen one
 * back through the global glParametro1. The constructor builds the fields and wires their events,
 * and aoCarregar puts in the defaults and runs the first listing. Choosing or locating a person,
 * or pressing Enter in a date, lists again through msMontarGridContrato, which resets the grid
 * before filling it. Clicks on the grid keep the row's number in escolhido_, and closing the
 * window copies that number, or 0, to the global.
 */
#include "receivables/telas/frmRenegociarConsultar.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grade.h"
#include "platform/ui/teclado.h"
#include "receivables/renegociacao.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace contas::telas;

frmRenegociarConsultar::frmRenegociarConsultar(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmRenegociarConsultar"));
    definirFilhoMdi(false);
    setWindowTitle(QStringLiteral("Listar Renegociação de Títulos"));
    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    lblDataInicial = ui::rotulo("lblDataInicial", QStringLiteral("Período de"), this);
    txtDataInicial = caixaData("txtDataInicial", this);
    lblDataFinal = ui::rotulo("lblDataFinal", QStringLiteral("até"), this);
    txtDataFinal = caixaData("txtDataFinal", this);
    lblTipo = ui::rotulo("lblTipo", QStringLiteral("Classificação"), this);
    cmbTipo = comboPesquisa("cmbTipo", this);
    g->addWidget(lblDataInicial, 0, 0);
    g->addWidget(txtDataInicial, 0, 1);
    g->addWidget(lblDataFinal, 0, 2);
    g->addWidget(txtDataFinal, 0, 3);
    g->addWidget(lblTipo, 0, 4);
    g->addWidget(cmbTipo, 0, 5);
    RegrasPessoa regras;
    // This list rule returns class 1 whatever cmbTipo holds, while the lookup rule further down
    // follows the class kept in the combo's tag.
    regras.classesLista = [] { return QStringLiteral("1"); };
    regras.somenteHabilitadas = true;
    regras.esvaziarAoAbrir = true;
    // Before a class is chosen the typed CPF/CNPJ is looked up among the clients, as the combo reads.
    regras.classesLocalizar = [this] {
        // An unset tag converts to 0 and falls back to class 1, whereas a tag of "4" gives "4".
        // The tag is read at each lookup, so a class chosen later takes effect without rebuilding
        // the rules.
        const long classe = cmbTipo->tag().toLong();
        return QString::number(classe > 0 ? classe : 1);
    };
    regras.aoEscolher = [this] { msMontarGridContrato(0, true); };
    regras.aoLocalizar = [this] { msMontarGridContrato(0, true); };
    pessoa = criarCampoPessoa(this, QStringLiteral("Cliente"), regras);
    g->addWidget(ui::rotulo("lblCnpj", QStringLiteral("CNPJ/CPF"), this), 1, 0);
    g->addWidget(pessoa.txtCliente, 1, 1);
    g->addWidget(pessoa.btnRaioCliente, 1, 2);
    g->addWidget(pessoa.lblCliente, 1, 3);
    g->addWidget(pessoa.cmbCliente, 1, 4, 1, 2);
    l->addLayout(g);
    grdVenda = ui::criar<ui::Grade>("grdVenda", this);
    grdVenda->definirSelecaoPorLinha(true);
    l->addWidget(grdVenda, 1);
    btnRequisitar = ui::botao("btnRequisitar", QStringLiteral("&Requisitar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    l->addLayout(ui::linhaBotoes({btnRequisitar, btnLimpar, btnSair}));

    for (QWidget* w : std::initializer_list<QWidget*>{txtDataInicial, txtDataFinal}) {
        ui::selecionarAoFocar(w);
        ui::aoTeclar(w, [this](int& tecla, Qt::KeyboardModifiers) {
            // The key arrives by reference: Enter is replaced with 0 before the listing runs, and
            // other keys pass through unchanged.
            if (tecla != ui::tecla::Enter) return;
            tecla = 0;
            msMontarGridContrato(0, true);
        });
    }
    connect(cmbTipo, &ui::Combo::abrindoLista, this, [this] {
        // The person goes first, so one picked under the previous class does not stay beside a
        // newly chosen class.
        limparPessoa(pessoa);
        gfMontarComboPesquisa(cmbTipo, lblTipo, QStringLiteral("ClassePessoa"), QStringLiteral("ClassePessoaID"), {},
                              QStringLiteral("Descricao"), false, false);
    });
    connect(cmbTipo, &ui::Combo::clique, this, [this] {
        // Moving through the list with the arrow keys is not yet a choice, and a negative index
        // means no entry is selected. Either way the tag and the caption keep their values.
        if (ui::Combo::navegandoComSetas() || cmbTipo->indice() < 0) return;
        cmbTipo->definirTag(cmbTipo->dadoSelecionado());
        const QString texto = cmbTipo->texto();
        // The caption takes the first word of the class. In "Fornecedor Externo" the space is at
        // index 10, so left(11) keeps "Fornecedor" and that space; a text with no space is used
        // whole.
        const int branco = texto.indexOf(QLatin1Char(' '));
        pessoa.lblCliente->setText(branco < 0 ? texto : texto.left(branco + 1));
        ui::enviarTab();
    });
    connect(grdVenda, &ui::Grade::clique, this, [this] {
        const int linha = grdVenda->linha();
        // Row 0 holds the headings, so a click there leaves the earlier choice alone. Column 0 has
        // zero width and carries the renegotiation number as text.
        if (linha >= 1 && linha < grdVenda->linhas()) escolhido_ = grdVenda->textoMatriz(linha, 0).toLong();
    });
    connect(grdVenda, &ui::Grade::cliqueDuplo, this, [this] {
        // The row under the mouse wins when it is a data row; otherwise the grid's current row is
        // used. The button is then clicked from code, so a double click returns its number by the
        // same route as "&Requisitar".
        const int linha = grdVenda->linhaMouse() >= 1 ? grdVenda->linhaMouse() : grdVenda->linha();
        if (linha >= 1 && linha < grdVenda->linhas()) escolhido_ = grdVenda->textoMatriz(linha, 0).toLong();
        btnRequisitar->click();
    });
    connect(btnRequisitar, &QPushButton::clicked, this, [this] {
        // The global is set before the window unloads, so it is ready when the caller goes on.
        // With no row chosen escolhido_ is 0, the same answer "&Sair" gives.
        glParametro1 = escolhido_;
        descarregar();
    });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        // Listing comes after msLimpar because it reads the person field, which must already be
        // empty. The date check is off since msLimpar has just written both dates.
        msMontarGridContrato(0, false);
        ui::focarSePuder(txtDataInicial);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] {
        glParametro1 = 0;
        descarregar();
    });
}

void frmRenegociarConsultar::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
    msMontarGridContrato(0, false);
}

// Puts the search fields back to their defaults and leaves the grid with headings alone; callers
// list again themselves. The dates run from 15 days before the working date up to it: for 10 March
// 2015, from 23 February to 10 March.
void frmRenegociarConsultar::msLimpar()
{
    cmbTipo->limpar();
    cmbTipo->definirTexto(QStringLiteral("Cliente"));
    cmbTipo->definirTag(QString());
    pessoa.lblCliente->setText(QStringLiteral("Cliente"));
    mostrarData(txtDataInicial, gdtDataTrabalho.addDays(-15));
    mostrarData(txtDataFinal, gdtDataTrabalho);
    limparPessoa(pessoa);
    msConfigurarGridContrato();
}

void frmRenegociarConsultar::msConfigurarGridContrato()
{
    // The choice is dropped together with the rows, so a number from an earlier list cannot be
    // handed back after the grid is rebuilt.
    escolhido_ = 0;
    grdVenda->definirColunas(5);
    grdVenda->definirLinhas(1);
    const std::pair<const char*, int> colunas[] = {{"", 0},
                                                   {"Data", 1200},
                                                   {"Empresa", 5400},
                                                   {"Data Base", 1200},
                                                   {"Valor Total", 1600}};
    for (int c = 0; c < 5; ++c) {
        grdVenda->definirTextoMatriz(0, c, QString::fromUtf8(colunas[c].first));
        grdVenda->definirLarguraColuna(c, colunas[c].second);
    }
    grdVenda->definirAlinhamentoColuna(4, Qt::AlignRight | Qt::AlignVCenter);
}

bool frmRenegociarConsultar::mfConsistirDatas()
{
    // No message box, whatever the user's level.
    for (auto [campo, rotulo] : {std::pair{txtDataInicial, lblDataInicial}, std::pair{txtDataFinal, lblDataFinal}})
        if (!gfConsistirCampoDataOpcional(campo, rotulo, 2)) return false;
    return true;
}

void frmRenegociarConsultar::msMontarGridContrato(int, bool pbFlagConsistir)
{
    // The check comes before the grid is touched: a refused date leaves the rows and the choice as
    // they were.
    if (pbFlagConsistir && !mfConsistirDatas()) return;
    ui::CursorOcupado cursor;
    msConfigurarGridContrato();
    const QList<contas::LinhaRenegociacao> linhas = contas::listarRenegociacoes(pessoaEscolhida(pessoa));
    // One row more than the data, for the headings: three renegotiations need four rows, with data
    // in rows 1 to 3.
    grdVenda->definirLinhas(int(linhas.size()) + 1);
    int n = 0;
    for (const contas::LinhaRenegociacao& r : linhas) {
        ++n;
        // The order of the cells must match the columns set in msConfigurarGridContrato. The plain
        // number has to stay first, as the click handlers read column 0 back with toLong.
        const QStringList celulas{QString::number(r.numero), gfFormatarDataMascara(r.data, true),
                                  QLatin1Char(' ') + r.nomePessoa.toUpper(), gfFormatarDataMascara(r.dataBase, true),
                                  gfFormatarValor(r.valorTotalTitulos)};
        for (int c = 0; c < celulas.size(); ++c) grdVenda->definirTextoMatriz(n, c, celulas[c]);
    }
}
