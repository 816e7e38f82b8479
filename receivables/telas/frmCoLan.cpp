/*
 * Filters titles and lets one be picked, with the answer travelling back through the global
 * glParametro1. The constructor builds the widgets and wires nearly every filter change to
 * msMontarGrid, which checks the dates, empties the grid, queries through contas::listarTitulos
 * and refills it. A click on a row stores its id in escolhido_, and the request button copies that
 * to glParametro1 before unloading. gfConsultarLancamento wraps the whole exchange: it opens the
 * form modally, reads the global afterwards and resets it. A search forgets the current choice,
 * because the rows it came from are gone.
 */
#include "receivables/telas/frmCoLan.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/teclado.h"
#include "receivables/titulos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace contas::telas;

// Builds the layout first and connects the signals last, since the connections use the widget
// pointers filled in along the way. Dates, column headings and the initial filter state are left
// to aoCarregar.
frmCoLan::frmCoLan(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmCoLan"));
    setWindowTitle(QStringLiteral("Consulta de Lançamentos"));
    definirFilhoMdi(false);
    auto* l = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* fraPeriodo = new QGroupBox(QStringLiteral("Período"), this);
    fraPeriodo->setObjectName(QStringLiteral("fraPeriodo"));
    auto* lp = new QHBoxLayout(fraPeriodo);
    lblDataInicial = ui::rotulo("lblDataInicial", QStringLiteral("Inicio"), fraPeriodo);
    txtDataInicial = caixaData("txtDataInicial", fraPeriodo);
    lblDataFinal = ui::rotulo("lblDataFinal", QStringLiteral("até"), fraPeriodo);
    txtDataFinal = caixaData("txtDataFinal", fraPeriodo);
    for (QWidget* w : std::initializer_list<QWidget*>{lblDataInicial, txtDataInicial, lblDataFinal, txtDataFinal})
        lp->addWidget(w);
    topo->addWidget(fraPeriodo);
    fraSenso = ui::moldura("fraSenso", QStringLiteral("Senso"), this);
    chkReceber = ui::empilhar(ui::marca("chkReceber", QStringLiteral("Entradas/Recebimentos"), fraSenso));
    chkPagar = ui::empilhar(ui::marca("chkPagar", QStringLiteral("Saídas/Pagamentos"), fraSenso));
    topo->addWidget(fraSenso);
    fraSituacao = new QGroupBox(QStringLiteral("Situação"), this);
    fraSituacao->setObjectName(QStringLiteral("fraSituacao"));
    auto* ls = new QGridLayout(fraSituacao);
    chkPrevisto = ui::marca("chkPrevisto", QStringLiteral("Previstos"), fraSituacao);
    chkPago = ui::marca("chkPago", QStringLiteral("Pagos"), fraSituacao);
    chkAtrasado = ui::marca("chkAtrasado", QStringLiteral("Atrasados"), fraSituacao);
    chkNegociados = ui::marca("chkNegociados", QStringLiteral("Negociados"), fraSituacao);
    ls->addWidget(chkPrevisto, 0, 0);
    ls->addWidget(chkPago, 0, 1);
    ls->addWidget(chkAtrasado, 1, 0);
    ls->addWidget(chkNegociados, 1, 1);
    topo->addWidget(fraSituacao);
    l->addLayout(topo);

    auto* fraPessoa = new QGroupBox(this);
    fraPessoa->setObjectName(QStringLiteral("fraPessoa"));
    auto* lpe = new QHBoxLayout(fraPessoa);
    RegrasPessoa regras;
    // Both lookups share one class list, so a party found by searching is also one the combo may
    // offer. Choosing a party by either route refreshes the grid at once; the search route also
    // sends a Tab to move on from the field.
    regras.classesLista = [] { return QStringLiteral("1,4,6"); };
    regras.classesLocalizar = regras.classesLista;
    regras.esvaziarAoAbrir = true;
    regras.aoEscolher = [this] { msMontarGrid(); };
    regras.aoLocalizar = [this] {
        msMontarGrid();
        ui::enviarTab();
    };
    pessoa = criarCampoPessoa(fraPessoa, QStringLiteral("Pessoa"), regras);
    btnLimparPessoa = ui::botao("btnLimparPessoa", QStringLiteral("X"), fraPessoa);
    for (QWidget* w : std::initializer_list<QWidget*>{pessoa.lblCliente, pessoa.txtCliente, pessoa.btnRaioCliente,
                                                      pessoa.cmbCliente, btnLimparPessoa})
        lpe->addWidget(w, w == pessoa.cmbCliente ? 1 : 0);
    l->addWidget(fraPessoa);

    auto* ordens = new QHBoxLayout;
    // Holds the addresses of the member pointers, so the loop below can create each button and
    // store it in its member. It must run before the table of sort orders further down, which
    // copies the pointer values.
    const std::pair<QPushButton**, std::pair<const char*, const char*>> botoesOrdem[] = {
        {&btnSenso, {"btnSenso", "Senso"}},
        {&btnPessoa, {"btnPessoa", "Pessoa"}},
        {&btnSituacao, {"btnSituacao", "Situação"}},
        {&btnVencimento, {"btnVencimento", "Vencimento"}},
        {&btnValor, {"btnValor", "Valor"}},
        {&btnPagamento, {"btnPagamento", "Pagamento"}}};
    for (const auto& [botao, nomes] : botoesOrdem) {
        *botao = ui::botao(nomes.first, QString::fromUtf8(nomes.second), this);
        ordens->addWidget(*botao);
    }
    l->addLayout(ordens);
    grdVenda = ui::criar<ui::Grade>("grdVenda", this);
    grdVenda->definirSelecaoPorLinha(true);
    l->addWidget(grdVenda, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btnRequisitar = ui::botao("btnRequisitar", QStringLiteral("&Requisitar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    for (QPushButton* b : {btnRequisitar, btnLimpar, btnSair}) botoes->addWidget(b);
    l->addLayout(botoes);

    // Uses clicked rather than a state-change signal: setChecked does not emit clicked, so
    // msLimpar and aoAtivar can change the boxes without starting a search for each one.
    for (QCheckBox* c : {chkReceber, chkPagar, chkPrevisto, chkPago, chkAtrasado, chkNegociados})
        connect(c, &QCheckBox::clicked, this, [this] { msMontarGrid(); });
    for (ui::CaixaMascara* c : {txtDataInicial, txtDataFinal}) {
        // Enter searches even when the period is unchanged, and lets msMontarGrid report a bad
        // date. The key is taken by reference and zeroed once handled here.
        ui::aoDigitar(c, [this](int& t) {
            if (t != ui::tecla::Enter) return;
            t = 0;
            msMontarGrid();
        });
        // A period typed and left searches too, once both ends read as dates.
        ui::aoPerderFoco(c, [this] {
            // The comparison avoids a second query when Enter has already searched this period, or
            // when the user merely tabs through. The validity tests keep a half-typed date from
            // raising a message on leaving the field.
            if (periodoNaLista() != periodoDigitado() && dataDe(txtDataInicial).isValid()
                && dataDe(txtDataFinal).isValid())
                msMontarGrid();
        });
    }
    using contas::OrdemTitulos;
    const std::pair<QPushButton*, OrdemTitulos> ordem[] = {
        {btnSenso, OrdemTitulos::Senso}, {btnPessoa, OrdemTitulos::Pessoa}, {btnSituacao, OrdemTitulos::Situacao}, {btnVencimento, OrdemTitulos::Vencimento}, {btnValor, OrdemTitulos::Valor}, {btnPagamento, OrdemTitulos::Pagamento}};
    // The order applies to that one search. Ticking a box or changing the period afterwards calls
    // msMontarGrid with its default order, Consulta.
    for (const auto& [botao, o] : ordem) connect(botao, &QPushButton::clicked, this, [this, o = o] { msMontarGrid(o); });
    connect(btnLimparPessoa, &QPushButton::clicked, this, [this] {
        limparPessoa(pessoa);
        msMontarGrid(contas::OrdemTitulos::Senso);
    });
    connect(grdVenda, &ui::Grade::clique, this, [this] {
        const int linha = grdVenda->linhaMouse();
        // Row 0 is the heading, so only rows from 1 on count, and a click elsewhere keeps the
        // earlier choice. The id is read from column 0, which configurarGrade gives zero width.
        if (grdVenda->linhas() > 1 && linha >= 1) escolhido_ = grdVenda->textoMatriz(linha, 0).toLong();
    });
    // Goes through the button so that a double click gets the same check for an empty choice. It
    // relies on escolhido_ having been set by the click handler above.
    connect(grdVenda, &ui::Grade::cliqueDuplo, this, [this] { btnRequisitar->click(); });
    connect(btnRequisitar, &QPushButton::clicked, this, [this] {
        if (escolhido_ <= 0) {
            // Leaving as "&Sair" does would look like a choice that got lost.
            ui::dialogos().mensagem(QStringLiteral("Nenhum lançamento foi selecionado na lista."), ui::Botoes::Ok,
                                    ui::Icone::Informacao, gsUsuario);
            grdVenda->setFocus();
            return;
        }
        glParametro1 = escolhido_;
        descarregar();
    });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        pessoa.txtCliente->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] {
        glParametro1 = 0;
        descarregar();
    });
}

void frmCoLan::aoCarregar()
{
    gfCentralizarFormulario(this);
    configurarGrade();
    msLimpar();
}

// Ticks the enabled direction without searching. With no status ticked yet the grid would stay
// empty anyway.
void frmCoLan::aoAtivar()
{
    // The caller left enabled the direction it works in.
    for (QCheckBox* c : {chkReceber, chkPagar}) c->setChecked(c->isEnabled());
}

// Fixes the column positions that msMontarGrid fills by index: a column added or moved here needs
// the same change in its list of cells. Column 0 has no heading and no width because it carries
// the LancamentoID for the click handler.
void frmCoLan::configurarGrade()
{
    grdVenda->definirColunas(7);
    grdVenda->definirLinhas(1);
    const std::pair<const char*, int> colunas[] = {{"", 0}, {"Senso", 800}, {"Pessoa", 3000}, {"Situação", 950}, {"Vencimento", 1200}, {"Valor", 1500}, {"Pagamento", 1100}};
    for (int c = 0; c < 7; ++c) {
        grdVenda->definirTextoMatriz(0, c, QString::fromUtf8(colunas[c].first));
        grdVenda->definirLarguraColuna(c, colunas[c].second);
    }
    grdVenda->definirAlinhamentoCelula(0, 5, Qt::AlignRight | Qt::AlignVCenter);
    grdVenda->definirAlinhamentoCelula(0, 6, Qt::AlignRight | Qt::AlignVCenter);
    grdVenda->definirNegritoLinha(0, true);
}

void frmCoLan::msLimpar()
{
    for (QCheckBox* c : {chkReceber, chkPagar, chkPrevisto, chkPago, chkAtrasado, chkNegociados}) c->setChecked(false);
    limparPessoa(pessoa);
    grdVenda->definirLinhas(1);
    escolhido_ = 0;
    // The default period runs from 30 days before the working date up to that date: for 31 March
    // it starts on 1 March.
    mostrarData(txtDataInicial, gdtDataTrabalho.addDays(-30));
    mostrarData(txtDataFinal, gdtDataTrabalho);
    // Taken after both dates are shown, so leaving an untouched date field does not count as a new
    // period.
    periodoNaLista_ = periodoDigitado();
}

// Rebuilds the list from the filters on screen. A failed date check returns before anything is
// cleared, so the previous rows and the choice made among them survive.
void frmCoLan::msMontarGrid(contas::OrdemTitulos poOrdem)
{
    ui::CursorOcupado cursor;
    if (!gfConsistirCampoData(txtDataInicial, lblDataInicial, giNivelExperiencia)) return;
    if (!gfConsistirCampoData(txtDataFinal, lblDataFinal, giNivelExperiencia)) return;
    if (!gfConsistirPeriodo(txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal, giNivelExperiencia)) return;
    grdVenda->definirLinhas(1);
    escolhido_ = 0;
    // Recorded before the filter test below, so a period that ends in an empty list still counts
    // as searched.
    periodoNaLista_ = periodoDigitado();
    contas::FiltroTitulos filtro;
    if (chkReceber->isChecked()) filtro.sensos << contas::kReceber;
    if (chkPagar->isChecked()) filtro.sensos << contas::kPagar;
    const std::pair<QCheckBox*, long> situacoes[] = {{chkPrevisto, contas::kPrevisto},
                                                     {chkPago, contas::kPago},
                                                     {chkAtrasado, contas::kAtrasado},
                                                     {chkNegociados, contas::kNegociado}};
    for (const auto& [caixa, situacao] : situacoes)
        if (caixa->isChecked()) filtro.situacoes << situacao;
    // Nothing ticked in a group means no rows, not an unrestricted search: at least one direction
    // and one status are needed.
    if (filtro.sensos.isEmpty() || filtro.situacoes.isEmpty()) return;
    filtro.inicio = dataDe(txtDataInicial);
    filtro.fim = dataDe(txtDataFinal);
    filtro.pessoaId = pessoaEscolhida(pessoa);
    const QList<contas::LinhaTitulo> linhas = contas::listarTitulos(filtro, poOrdem);
    // One row more than the titles, for the heading: 3 titles give 4 rows, filled from 1 to 3.
    grdVenda->definirLinhas(int(linhas.size()) + 1);
    int n = 0;
    for (const contas::LinhaTitulo& t : linhas) {
        ++n;
        const QStringList celulas{QString::number(t.lancamentoId),
                                  t.senso == contas::kReceber ? QStringLiteral("Entradas") : QStringLiteral("Saídas"),
                                  t.nomeParte,
                                  t.textoSituacao,
                                  gfFormatarDataMascara(t.vencimento, true),
                                  gfFormatarValor(t.valor),
                                  gfFormatarDataMascara(t.dataBaixa, true)};
        for (int c = 0; c < celulas.size(); ++c) grdVenda->definirTextoMatriz(n, c, celulas[c]);
        grdVenda->definirAlinhamentoCelula(n, 5, Qt::AlignRight | Qt::AlignVCenter);
    }
}

// Joins the raw texts instead of parsed dates, so incomplete input can be compared too.
QString frmCoLan::periodoDigitado() const { return txtDataInicial->texto() + u'|' + txtDataFinal->texto(); }

// The enabled box is what aoAtivar later ticks: with plSenso 2 only chkPagar is enabled, and the
// search covers payables. The global is copied before being reset, so the id does not linger for
// the next reader of glParametro1.
long gfConsultarLancamento(long plSenso)
{
    comum::abrirModal<frmCoLan>({.glParametro1 = 0}, [plSenso](frmCoLan& f) {
        f.chkReceber->setEnabled(plSenso == contas::kReceber);
        f.chkPagar->setEnabled(plSenso == contas::kPagar);
    });
    const long escolhido = glParametro1;
    glParametro1 = 0;
    return escolhido;
}
