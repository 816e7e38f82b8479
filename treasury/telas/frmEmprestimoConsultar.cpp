/*
 * Lists loan contracts in a grid and hands the chosen number to the caller through the global
 * glParametro1. Choosing a party, pressing Enter in a date or clearing the form leads to
 * msMontarGridContrato, which empties the grid and refills it from the treasury core. A click on a
 * row stores its contract number in escolhido_, and the request button copies that to glParametro1
 * before closing. Each time the grid is emptied escolhido_ returns to 0, so a number can't outlive
 * the row it came from.
 */
#include "treasury/telas/frmEmprestimoConsultar.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grade.h"
#include "platform/ui/teclado.h"
#include "treasury/emprestimos.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using contas::telas::caixaData;
using contas::telas::mostrarData;

namespace {

// "Cliente" of "Cliente Especial": the description up to its first blank, that blank included.
QString rotuloDaClasse(const QString& descricao)
{
    // With "Cliente Especial" the blank is at 7 and left(8) keeps "Cliente ". A description
    // without a blank is returned whole.
    const qsizetype branco = descricao.indexOf(QLatin1Char(' '));
    return branco < 0 ? descricao : descricao.left(branco + 1);
}

} // namespace

frmEmprestimoConsultar::frmEmprestimoConsultar(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmEmprestimoConsultar"));
    setWindowTitle(QStringLiteral("Listar Capital de Giro / Empréstimos"));
    // gfEscolherEmprestimo opens this form modally, so it is not made an MDI child.
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    lblDataInicial = ui::rotulo("lblDataInicial", QStringLiteral("Período de"), this);
    txtDataInicial = caixaData("txtDataInicial", this);
    lblDataFinal = ui::rotulo("lblDataFinal", QStringLiteral("até"), this);
    txtDataFinal = caixaData("txtDataFinal", this);
    lblTipo = ui::rotulo("lblTipo", QStringLiteral("Classificação"), this);
    cmbTipo = contas::telas::comboPesquisa("cmbTipo", this);
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblDataInicial, txtDataInicial, lblDataFinal, txtDataFinal, lblTipo})
        topo->addWidget(w);
    topo->addWidget(cmbTipo, 1);
    principal->addLayout(topo);

    contas::telas::RegrasPessoa regras;
    regras.classesLista = [] { return QStringLiteral("1"); };
    regras.somenteHabilitadas = true;
    // classe_ is read when the lookup runs, not when the rules are built, so a class picked later
    // takes effect without recreating the field.
    regras.classesLocalizar = [this] { return QString::number(classe_); };
    // The grid is created further down. These callbacks reach it through this, so nothing may
    // trigger them before the constructor has made it.
    regras.aoEscolher = [this] { msMontarGridContrato(true); };
    regras.aoLocalizar = [this] {
        msMontarGridContrato(true);
        ui::enviarTab();
    };
    pessoa = contas::telas::criarCampoPessoa(this, QStringLiteral("Cliente"), regras);
    auto* lp = new QHBoxLayout;
    lp->addWidget(pessoa.lblCliente);
    lp->addWidget(pessoa.txtCliente);
    lp->addWidget(pessoa.btnRaioCliente);
    lp->addWidget(pessoa.cmbCliente, 1);
    principal->addLayout(lp);

    grdVenda = ui::criar<ui::Grade>("grdVenda", this);
    grdVenda->definirSelecaoPorLinha(true);
    principal->addWidget(grdVenda, 1);
    btnRequisitar = ui::botao("btnRequisitar", QStringLiteral("&Requisitar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnRequisitar, btnLimpar, btnSair}));

    for (ui::CaixaMascara* c : {txtDataInicial, txtDataFinal}) {
        ui::selecionarAoFocar(c);
        ui::aoDigitar(c, [this](int& t) {
            if (t == ui::tecla::Enter) msMontarGridContrato(true);
        });
    }
    // The party and the rows on screen belong to the class chosen before, so both are cleared
    // before another can be picked. The classes are loaded here, at each opening of the list.
    connect(cmbTipo, &ui::Combo::abrindoLista, this, [this] {
        msConfigurarGridContrato();
        contas::telas::limparPessoa(pessoa);
        pessoa.cmbCliente->limpar();
        listarClasses();
    });
    connect(cmbTipo, &ui::Combo::clique, this, [this] {
        // Moving through the list with the arrow keys must not change the class at each step, and
        // a negative index means no entry is selected. In both cases classe_ and the label stay as
        // they were.
        if (ui::Combo::navegandoComSetas() || cmbTipo->indice() < 0) return;
        classe_ = cmbTipo->dadoSelecionado();
        pessoa.lblCliente->setText(rotuloDaClasse(cmbTipo->texto()));
        ui::enviarTab();
    });
    // Opening the party list drops the old rows, and with them escolhido_, so a contract of the
    // previous party cannot be requested by mistake.
    connect(pessoa.cmbCliente, &ui::Combo::abrindoLista, this, [this] { msConfigurarGridContrato(); });
    connect(grdVenda, &ui::Grade::clique, this, [this] {
        const int linha = grdVenda->linhaMouse();
        // Row 0 is the header. With three contracts the grid has 4 rows and only 1 to 3 give a
        // number, read from column 0; a click elsewhere resets the choice to 0.
        escolhido_ = linha >= 1 && linha < grdVenda->linhas() ? grdVenda->textoMatriz(linha, 0).toLong() : 0;
    });
    // The double click reads no row itself: it returns whatever escolhido_ holds at that moment.
    connect(grdVenda, &ui::Grade::cliqueDuplo, this, [this] { btnRequisitar->click(); });
    connect(btnRequisitar, &QPushButton::clicked, this, [this] {
        // Must be set before the form closes, because gfEscolherEmprestimo reads it once the modal
        // call returns. With no row chosen it is 0, the same answer as leaving.
        glParametro1 = escolhido_;
        descarregar();
    });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        msMontarGridContrato(false);
        ui::focarSePuder(txtDataInicial);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] {
        glParametro1 = 0;
        descarregar();
    });
}

void frmEmprestimoConsultar::aoCarregar()
{
    gfCentralizarFormulario(this);
    // Zeroed on loading so that closing the window without either button also means no contract.
    glParametro1 = 0;
    escolhido_ = 0;
    msLimpar();
    msMontarGridContrato(false);
}

void frmEmprestimoConsultar::listarClasses()
{
    gfMontarComboPesquisa(cmbTipo, lblTipo, QStringLiteral("ClassePessoa"), QStringLiteral("ClassePessoaID"),
                          QStringLiteral("Descricao"), QStringLiteral("Descricao"), false, false);
}

void frmEmprestimoConsultar::msLimpar()
{
    // The lookup and the list both start with the clients, as the classification reads.
    classe_ = 1;
    cmbTipo->limpar();
    cmbTipo->definirTexto(QStringLiteral("Cliente"));
    cmbTipo->definirTag(1);
    pessoa.lblCliente->setText(QStringLiteral("Cliente"));
    // The period proposed runs from 15 days before the working date up to that date: for the 20th,
    // from the 5th to the 20th.
    mostrarData(txtDataInicial, gdtDataTrabalho.addDays(-15));
    mostrarData(txtDataFinal, gdtDataTrabalho);
    contas::telas::limparPessoa(pessoa);
    pessoa.cmbCliente->limpar();
    msConfigurarGridContrato();
}

bool frmEmprestimoConsultar::mfConsistirPeriodo()
{
    // A blank date is accepted, so the check passes with both boxes empty. The first filled date
    // that fails ends the loop.
    for (auto [campo, rotulo] : {std::pair{txtDataInicial, lblDataInicial}, std::pair{txtDataFinal, lblDataFinal}})
        if (!campo->vazia() && !gfConsistirCampoData(campo, rotulo, 2)) return false;
    return true;
}

// Leaves the grid with its header row alone and forgets the chosen contract. Column 0 has width 0:
// it carries the contract number out of sight for the click handler.
void frmEmprestimoConsultar::msConfigurarGridContrato()
{
    const std::pair<const char*, int> colunas[] = {{"", 0},
                                                   {"Data", 1200},
                                                   {"Pessoa / Credor", 5400},
                                                   {"Num.Contrato", 1200},
                                                   {"Valor Total", 1600}};
    grdVenda->definirColunas(5);
    grdVenda->definirLinhas(1);
    for (int c = 0; c < 5; ++c) {
        grdVenda->definirTextoMatriz(0, c, QString::fromUtf8(colunas[c].first));
        grdVenda->definirLarguraColuna(c, colunas[c].second);
    }
    grdVenda->definirAlinhamentoColuna(4, Qt::AlignRight | Qt::AlignVCenter);
    grdVenda->definirAlinhamentoCelula(0, 4, Qt::AlignRight | Qt::AlignVCenter);
    grdVenda->definirNegritoLinha(0, true);
    escolhido_ = 0;
}

void frmEmprestimoConsultar::msMontarGridContrato(bool pbConsistirPeriodo)
{
    ui::CursorOcupado ocupado;
    // A refused period returns before the grid is touched, so the earlier rows and the choice
    // remain.
    if (pbConsistirPeriodo && !mfConsistirPeriodo()) return;
    msConfigurarGridContrato();
    const QList<tesouraria::LinhaEmprestimo> l =
        tesouraria::gfListarEmprestimos(contas::telas::pessoaEscolhida(pessoa));
    // One row more than the contracts, for the header. An empty list leaves the header alone.
    grdVenda->definirLinhas(int(l.size()) + 1);
    int linha = 1;
    for (const tesouraria::LinhaEmprestimo& e : l) {
        // The order must match the columns set in msConfigurarGridContrato, with the number first,
        // since a click converts cell 0 back to the contract number.
        const QStringList celulas{QString::number(e.id), gfFormatarDataMascara(e.data, true),
                                  QLatin1Char(' ') + e.nome.toUpper(), e.numeroContrato, gfFormatarValor(e.total)};
        for (int c = 0; c < celulas.size(); ++c) grdVenda->definirTextoMatriz(linha, c, celulas[c]);
        ++linha;
    }
}

long gfEscolherEmprestimo()
{
    comum::abrirModal<frmEmprestimoConsultar>({.glParametro1 = 0});
    // Copied before the global is reset, so that the choice does not linger there for the next
    // form that uses glParametro1.
    const long escolhido = glParametro1;
    glParametro1 = 0;
    return escolhido;
}
