/*
 * Runs one filter screen in several modes, set by global parameters that aoCarregar copies into
 * members when the form loads. The mode decides the title, the captions and person classes, and
 * which filters are enabled. State, city and neighbourhood form a chain in which each list depends
 * on the ID held in the tag of the combo before it. On printing, the filters are checked and
 * confirmed, filtro() gathers the values, and msImprimir adds the heading texts that describe
 * them. The fiscal report menus stay disabled from load until aoDescarregar.
 */
#include "reports/telas/frmRelVe.h"

#include "common/globais.h"
#include "common/nulos.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/grupos.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teclado.h"
#include "reports/telas/filtros_relatorio.h"
#include "reports/telas/impressao_comerciais.h"
#include "reports/telas/quadro_pessoa.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The menu caption of each screen number the report menus open this screen with.
QString legendaMenuVendas(long tela)
{
    // Numbers without a case of their own get the plain sales caption, including 23, which
    // aoCarregar uses when no screen number was set.
    switch (tela) {
    case 181: return QStringLiteral("Prestações de Serviços");
    case 182: return QStringLiteral("Vendas / Prestações de Serviços (Conjugado)");
    case 183: return QStringLiteral("Outras Saídas");
    case 184: return QStringLiteral("Entradas");
    case 185: return QStringLiteral("Outras Entradas");
    case 172: return QStringLiteral("Pedidos de Venda");
    case 173: return QStringLiteral("Pedidos de Prestação de Serviços");
    case 174: return QStringLiteral("Pedidos de Venda / Prestação de Serviços");
    case 175: return QStringLiteral("Proposta de Venda");
    case 176: return QStringLiteral("Proposta de Prestação de Serviços");
    case 177: return QStringLiteral("Proposta de Venda / Prestação de Serviços (Conjugado)");
    case 178: return QStringLiteral("Pedidos de Compra");
    default: break;
    }
    return QStringLiteral("Vendas");
}

// Menu names that habilitarMenusFiscais switches as a group: off when the form loads and on again
// when it unloads.
const char* const kMenusFiscaisVendas[] = {"mnuRelatorioVendas", "mnuRelPrestacao",     "mnuRelVendaPrestacao",
                                           "mnuRelOutrasSaidas", "mnuRelatorioEntrada", "mnuRelOutrasEntradas"};

// Returns a combo to "nothing chosen". The tag matters as much as the text, because the filter and
// the dependent lists read it with toLong() and treat 0 as no choice.
void esvaziarComboVendas(ui::Combo* c)
{
    c->limpar();
    c->definirTexto(QString());
    c->definirTag(QStringLiteral("0"));
}

// Text that does not match dd/MM/yyyy gives an invalid QDate, so on the print path
// mfConsistirFiltros checks both dates before this runs.
QDate dataVendas(const ui::CaixaMascara* c) { return QDate::fromString(c->texto(), QStringLiteral("dd/MM/yyyy")); }

// The result of the parse is ignored and v starts at 0, so this cannot tell an unreadable text
// from a real zero. The print path has the field checked by mfConsistirFiltros first.
double valorVendas(const QLineEdit* c)
{
    double v = 0;
    gfLerNumeroBrasil(c->text().trimmed(), &v);
    return v;
}

} // namespace

frmRelVe::frmRelVe(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmRelVe"));
    setWindowTitle(QStringLiteral("Relatório de Vendas"));
    auto* l = new QVBoxLayout(this);

    auto* linha1 = new QHBoxLayout;
    // The optCliente numbers run on across the two boxes: 0 and 1 belong to the client, 2 and 3 to
    // the seller.
    quadroCliente = new filtros::QuadroPessoa(this, QStringLiteral("Cliente"), QStringLiteral("optCliente"), 0, 1,
                                              QStringLiteral("Cliente"), QStringLiteral("Cliente"));
    quadroVendedor = new filtros::QuadroPessoa(this, QStringLiteral("Vendedor"), QStringLiteral("optCliente"), 2, 3,
                                               QStringLiteral("Vendedor"), QStringLiteral("Vendedor"));
    linha1->addWidget(quadroCliente->moldura);
    linha1->addWidget(quadroVendedor->moldura);
    l->addLayout(linha1);

    QGridLayout* gl = nullptr;
    fraLocalidades = ui::molduraGrade("fraLocalidades", QStringLiteral("Localidades"), this, gl);
    // Creates the label, combo and clear button of one place and stores them in the members passed
    // by reference. Each place takes three grid columns, which is why the calls below start at 0,
    // 3 and 6. The combo's column gets the stretch, so the three combos share the spare width.
    const auto local = [&](const char* rotulo, const char* combo, const char* limpar, const QString& texto, int col,
                           QLabel*& lbl, ui::Combo*& cmb, QPushButton*& btn) {
        lbl = ui::rotulo(rotulo, texto, fraLocalidades);
        cmb = new ui::Combo(fraLocalidades, true);
        cmb->setObjectName(QLatin1String(combo));
        cmb->definirEnterClica(true);
        ui::selecionarAoFocar(cmb);
        btn = ui::botao(limpar, QStringLiteral("X"), fraLocalidades);
        gl->addWidget(lbl, 0, col);
        gl->addWidget(cmb, 0, col + 1);
        gl->addWidget(btn, 0, col + 2);
        gl->setColumnStretch(col + 1, 1);
    };
    local("lblEstado", "cmbEstado", "btnLimparEstado", QStringLiteral("Estado"), 0, lblEstado, cmbEstado,
          btnLimparEstado);
    local("lblCidade", "cmbCidade", "btnLimparCidade", QStringLiteral("Cidade"), 3, lblCidade, cmbCidade,
          btnLimparCidade);
    local("lblBairro", "cmbBairro", "btnLimparBairro", QStringLiteral("Bairro"), 6, lblBairro, cmbBairro,
          btnLimparBairro);
    l->addWidget(fraLocalidades);

    auto* linha3 = new QHBoxLayout;
    const filtros::QuadroPeriodo periodo = filtros::criarQuadroPeriodo(this);
    fraDataTransacao = periodo.fraPeriodo;
    // The shared period box is given its own name and title here, since on this screen it filters
    // by transaction date.
    fraDataTransacao->setObjectName(QStringLiteral("fraDataTransacao"));
    fraDataTransacao->setTitle(QStringLiteral("Data da Transação"));
    lblDataInicial = periodo.lblDataInicial;
    txtDataInicial = periodo.txtDataInicial;
    lblDataFinal = periodo.lblDataFinal;
    txtDataFinal = periodo.txtDataFinal;
    linha3->addWidget(fraDataTransacao);
    QGridLayout* gf = nullptr;
    fraFaixa = ui::molduraGrade("fraFaixa", QStringLiteral("Faixa de Valores Totais"), this, gf);
    lblFaixaInicial = ui::rotulo("lblFaixaInicial", QStringLiteral("Inicial"), fraFaixa);
    txtFaixaInicial = ui::caixa("txtFaixaInicial", fraFaixa, 30);
    lblFaixaFinal = ui::rotulo("lblFaixaFinal", QStringLiteral("Final"), fraFaixa);
    txtFaixaFinal = ui::caixa("txtFaixaFinal", fraFaixa, 30);
    txtFaixaInicial->setAlignment(Qt::AlignRight);
    txtFaixaFinal->setAlignment(Qt::AlignRight);
    gf->addWidget(lblFaixaInicial, 0, 0);
    gf->addWidget(txtFaixaInicial, 0, 1);
    gf->addWidget(lblFaixaFinal, 0, 2);
    gf->addWidget(txtFaixaFinal, 0, 3);
    linha3->addWidget(fraFaixa);
    auto* custo = new QHBoxLayout;
    lblCusto = ui::rotulo("lblCusto", QStringLiteral("C. Custo"), this);
    cmbCusto = new ui::Combo(this, false);
    cmbCusto->setObjectName(QStringLiteral("cmbCusto"));
    btnLimparCusto = ui::botao("btnLimparCusto", QStringLiteral("X"), this);
    custo->addWidget(lblCusto);
    custo->addWidget(cmbCusto, 1);
    custo->addWidget(btnLimparCusto);
    linha3->addLayout(custo);
    l->addLayout(linha3);

    auto* linha4 = new QHBoxLayout;
    fraOrdem = new QGroupBox(QStringLiteral("Ordem de Impressão"), this);
    fraOrdem->setObjectName(QStringLiteral("fraOrdem"));
    auto* lo = new QHBoxLayout(fraOrdem);
    optOrdem = new ui::GrupoOpcoes(this);
    // The index in this array becomes the button's number in optOrdem, and filtro() casts that
    // number to the report's order enum. Reordering the captions alone would make the report sort
    // by something else.
    const char* ordens[] = {"Data", "Nota Fiscal", "Transação"};
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(ordens[i]), fraOrdem);
        o->setObjectName(QStringLiteral("optOrdem_%1").arg(i));
        optOrdem->adicionar(i, o);
        lo->addWidget(o);
    }
    linha4->addWidget(fraOrdem);
    fraFiltro = new QGroupBox(QStringLiteral("Filtro"), this);
    fraFiltro->setObjectName(QStringLiteral("fraFiltro"));
    auto* lf = new QHBoxLayout(fraFiltro);
    chkQuantidadeMaior = ui::marca("chkQuantidadeMaior", QStringLiteral("Imprimir Somente Notas Fiscais"), fraFiltro);
    chkUnificadas = ui::marca("chkUnificadas", QStringLiteral("Imprimir Transações Unificadas"), fraFiltro);
    lf->addWidget(chkQuantidadeMaior);
    lf->addWidget(chkUnificadas);
    linha4->addWidget(fraFiltro);
    l->addLayout(linha4);

    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    l->addLayout(ui::linhaBotoes({btnImprimir, btnLimpar, btnSair}));

    // Cities and neighbourhoods belong to a state, so opening the state list already empties both.
    // This happens even if the user then picks the same state again.
    connect(cmbEstado, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        esvaziarComboVendas(cmbCidade);
        esvaziarComboVendas(cmbBairro);
        gfMontarComboPesquisa(cmbEstado, lblEstado, QStringLiteral("Estado"), QStringLiteral("EstadoID"),
                              QStringLiteral("Nome"), QString(), false, false);
    });
    connect(cmbCidade, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        // The tag holds the ID of the chosen state. While it is 0 there is nothing to list cities
        // for, and the list is not loaded. The neighbourhood list depends on the city's tag in the
        // same way.
        if (cmbEstado->tag().toLong() > 0) gfMontarComboCidade(cmbCidade, lblCidade, cmbEstado->tag().toLong());
    });
    connect(cmbBairro, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        if (cmbCidade->tag().toLong() > 0) gfMontarComboBairro(cmbBairro, lblBairro, cmbCidade->tag().toLong());
    });
    // Keeps each tag equal to the selected record's ID, or 0 when nothing is selected. The tags
    // feed the next list in the chain, the filter and the heading text. The cost-centre combo is
    // not in this loop, because its index and selected data are read directly.
    for (ui::Combo* c : {cmbEstado, cmbCidade, cmbBairro})
        connect(c, &ui::Combo::clique, this, [c] { c->definirTag(c->indice() < 0 ? 0L : c->dadoSelecionado()); });
    // Clearing works downwards: the state button empties three combos, the city button two and the
    // neighbourhood button one, so no city stays behind without its state.
    connect(btnLimparEstado, &QPushButton::clicked, this, [this] {
        for (ui::Combo* c : {cmbEstado, cmbCidade, cmbBairro}) esvaziarComboVendas(c);
    });
    connect(btnLimparCidade, &QPushButton::clicked, this, [this] {
        for (ui::Combo* c : {cmbCidade, cmbBairro}) esvaziarComboVendas(c);
    });
    connect(btnLimparBairro, &QPushButton::clicked, this, [this] { esvaziarComboVendas(cmbBairro); });
    connect(cmbCusto, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboFixa(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                          QStringLiteral("Codigo"), false, {}, false);
    });
    connect(btnLimparCusto, &QPushButton::clicked, this, [this] { esvaziarComboVendas(cmbCusto); });
    connect(btnImprimir, &QPushButton::clicked, this, &frmRelVe::btnImprimir_Click);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        quadroCliente->optTodos->setFocus(Qt::OtherFocusReason);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    for (QWidget* w : std::initializer_list<QWidget*>{txtDataInicial, txtDataFinal, txtFaixaInicial, txtFaixaFinal,
                                                      quadroCliente->optTodos, quadroCliente->optNomeado,
                                                      quadroVendedor->optTodos, quadroVendedor->optNomeado, cmbCusto})
        ui::enterPressiona(w, btnImprimir);
    ui::selecionarAoFocar(txtFaixaInicial);
    ui::selecionarAoFocar(txtFaixaFinal);
}

// Holds the member's initial 23 until aoCarregar copies the real screen number.
long frmRelVe::telaAcesso() const { return tela_; }

// Copies the mode out of the globals once. Later code reads the members, so a change to the
// globals while the form is open does not alter this report.
void frmRelVe::aoCarregar()
{
    // For example, 184 gives the title "Relatório de Entradas", while 0 falls back to 23 and gives
    // "Relatório de Vendas".
    tela_ = glTelaID > 0 ? glTelaID : 23;
    direcao_ = int(glParametro1);
    tipoTransacao_ = int(glParametro2);
    tipoPrevia_ = int(glParametro3);
    // The family text counts only for draft kinds; otherwise it is left empty so an old value in
    // gsParametro1 does not reach the filter.
    familia_ = tipoPrevia_ > 0 ? gsParametro1 : QString();
    setWindowTitle(QStringLiteral("Relatório de ") + legendaMenuVendas(tela_));
    const bool entradas = direcao_ == 1;
    // Direction 1 shows Fornecedor and Comprador and searches person classes 4 and 9. Direction 2
    // shows Cliente and Vendedor and searches classes 1 and 2.
    quadroCliente->optNomeado->setText(direcao_ == 2 ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"));
    quadroVendedor->optNomeado->setText(entradas ? QStringLiteral("Comprador") : QStringLiteral("Vendedor"));
    quadroCliente->classes = entradas ? QStringLiteral("4") : QStringLiteral("1");
    quadroVendedor->classes = entradas ? QStringLiteral("9") : QStringLiteral("2");
    chkQuantidadeMaior->setEnabled(direcao_ == 2);
    chkUnificadas->setEnabled(direcao_ == 2);
    // Draft kinds 1 and 2 have neither the invoice filter nor the order by invoice, which is
    // option 1. This must come after the two lines above, which would otherwise enable the check
    // box again.
    if (tipoPrevia_ == 1 || tipoPrevia_ == 2) {
        chkQuantidadeMaior->setEnabled(false);
        optOrdem->opcao(1)->setEnabled(false);
    }
    // Place filters apply only when there is no draft kind. filtro() makes the same test, so the
    // two conditions have to change together.
    const bool locais = tipoPrevia_ == 0;
    for (QWidget* w : std::initializer_list<QWidget*>{cmbEstado, cmbCidade, cmbBairro, btnLimparEstado, btnLimparCidade,
                                                      btnLimparBairro})
        w->setEnabled(locais);
    // The combos take the frame's own background when disabled, so they look as inactive as they
    // are.
    for (ui::Combo* c : {cmbEstado, cmbCidade, cmbBairro})
        ui::definirCorFundo(c, locais ? ui::corFundoCampo() : fraLocalidades->palette().window().color());
    habilitarMenusFiscais(false);
    gfCentralizarFormulario(this);
    // Marks order 0 among other defaults, so the order that may just have been disabled is not
    // left selected.
    msLimpar();
}

// Undoes the menu change made in aoCarregar. Without it the six fiscal menus would stay disabled
// after the form is gone.
bool frmRelVe::aoDescarregar()
{
    habilitarMenusFiscais(true);
    return true;
}

void frmRelVe::habilitarMenusFiscais(bool pbHabilitar)
{
    for (const char* menu : kMenusFiscaisVendas) ui::servicos().habilitarMenu(QLatin1String(menu), pbHabilitar);
}

// Restores the starting filters but leaves the mode members alone, so the clear button keeps the
// screen in the mode it was opened with.
void frmRelVe::msLimpar()
{
    quadroCliente->escolherTodos();
    quadroVendedor->escolherTodos();
    for (ui::Combo* c : {cmbEstado, cmbCidade, cmbBairro, cmbCusto}) esvaziarComboVendas(c);
    // The period ends on the work date and starts 15 days earlier: a work date on the 20th gives
    // the 5th to the 20th, 16 days counting both ends.
    txtDataInicial->definirTexto(gdtDataTrabalho.addDays(-15).toString(QStringLiteral("dd/MM/yyyy")));
    txtDataFinal->definirTexto(gdtDataTrabalho.toString(QStringLiteral("dd/MM/yyyy")));
    txtFaixaInicial->setText(QStringLiteral("0,00"));
    // The default upper limit is ten to the fifteenth power, high enough to exclude no ordinary
    // total. It is written in Brazilian format because valorVendas reads it back that way.
    txtFaixaFinal->setText(QStringLiteral("1.000.000.000.000.000,00"));
    optOrdem->marcar(0);
    chkQuantidadeMaior->setChecked(false);
    chkUnificadas->setChecked(false);
}

bool frmRelVe::mfConsistirFiltros()
{
    const int n = giNivelExperiencia;
    // The client combo is checked only when one named client was asked for; with "all" marked its
    // content does not matter.
    if (!quadroCliente->todos() && !gfConsistirCampoPesquisa(quadroCliente->cmbPessoa, quadroCliente->optNomeado, n))
        return false;
    // The chain stops at the first check that fails. Each date and each amount is checked on its
    // own before the pair is compared, so the comparisons work on fields that have already passed.
    return gfConsistirCampoData(txtDataInicial, lblDataInicial, n)
           && gfConsistirCampoData(txtDataFinal, lblDataFinal, n)
           && gfConsistirPeriodo(txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal, n)
           && gfConsistirCampoObrigatorio(txtFaixaInicial, lblFaixaInicial, n)
           && gfConsistirCampoNumericoOpcional(txtFaixaInicial, lblFaixaInicial, n)
           && gfConsistirCampoObrigatorio(txtFaixaFinal, lblFaixaFinal, n)
           && gfConsistirCampoNumericoOpcional(txtFaixaFinal, lblFaixaFinal, n)
           && gfConsistirFaixaValores(txtFaixaInicial, txtFaixaFinal, lblFaixaInicial, lblFaixaFinal, n);
}

// Reads the screen into the report's filter without changing or checking anything, so
// mfConsistirFiltros has to pass first.
relatorios::FiltroVendas frmRelVe::filtro() const
{
    relatorios::FiltroVendas f;
    f.direcao = direcao_;
    f.tipoTransacao = tipoTransacao_;
    f.tipoPrevia = tipoPrevia_;
    f.familia = familia_;
    f.pessoaId = quadroCliente->pessoaId();
    f.vendedorId = quadroVendedor->pessoaId();
    // With a draft kind the three place IDs are not assigned and keep the values a new
    // FiltroVendas has.
    if (tipoPrevia_ == 0) {
        f.estadoId = cmbEstado->tag().toLong();
        f.cidadeId = cmbCidade->tag().toLong();
        f.bairroId = cmbBairro->tag().toLong();
    }
    f.inicial = dataVendas(txtDataInicial);
    f.final = dataVendas(txtDataFinal);
    f.valorInicial = valorVendas(txtFaixaInicial);
    f.valorFinal = valorVendas(txtFaixaFinal);
    f.centroCustoId = cmbCusto->indice() >= 0 ? cmbCusto->dadoSelecionado() : 0;
    // If no order is marked, a negative index such as -1 becomes 0, the order by date, instead of
    // being cast to a value outside the three options.
    f.ordem = static_cast<relatorios::OrdemVendas>(std::max(0, optOrdem->indiceMarcado()));
    // A mark on a disabled box is ignored, so an option that the mode turned off cannot reach the
    // report.
    f.somenteNotas = chkQuantidadeMaior->isEnabled() && chkQuantidadeMaior->isChecked();
    f.unificadas = chkUnificadas->isEnabled() && chkUnificadas->isChecked();
    return f;
}

void frmRelVe::btnImprimir_Click()
{
    CursorRelatorio cursor;
    // The confirmation is asked only after the filters pass, and msImprimir relies on both. The
    // cursor object lives through all three steps and is released on leaving the method.
    if (mfConsistirFiltros() && gfConfirmarImpressao()) msImprimir();
}

// Writes the heading lines that describe the filter, then sends them with the values from
// filtro(). A filter added there needs its text here, or the printed page will not mention it.
void frmRelVe::msImprimir()
{
    TextosVendas t;
    t.titulo = windowTitle();
    t.unidade = ui::servicos().nomeUnidadeAtual();
    const bool entradas = direcao_ == 1;
    const bool todosVendedores = quadroVendedor->todos();
    // Joins the document number and the name as "number - name". Only the headings without a draft
    // kind use it; the draft ones print the name alone.
    const QString vendedor =
        quadroVendedor->txtDocumento->text() + QStringLiteral(" - ") + quadroVendedor->cmbPessoa->texto();
    if (tipoPrevia_ > 0) {
        t.vendedor = todosVendedores ? QStringLiteral("Vendedor: Todos")
                                     : QStringLiteral("Vendedor: ") + quadroVendedor->cmbPessoa->texto();
        t.cliente = quadroCliente->todos() ? QStringLiteral("Cliente: Todos")
                                           : QStringLiteral("Cliente: ") + quadroCliente->cmbPessoa->texto();
        t.localidade = QStringLiteral("Localidade: ");
    } else {
        if (entradas)
            t.vendedor = todosVendedores ? QStringLiteral("Comprador: Todos os Compradores")
                                         : QStringLiteral("Comprador: CNPJ/CPF ") + vendedor;
        else
            t.vendedor = todosVendedores ? QStringLiteral("Vendedor: Todos os Vendedores")
                                         : QStringLiteral("Vendedor: CNPJ/CPF ") + vendedor;
        // Adds a part for each place whose tag is above 0. State Bahia and city Ilhéus give
        // "Filtro: Estado: Bahia, Cidade: Ilhéus", and no choice leaves just "Filtro: ". City and
        // neighbourhood carry their own leading comma because their lists load only after the
        // level above is chosen.
        QString local = QStringLiteral("Filtro: ");
        if (cmbEstado->tag().toLong() > 0) local += QStringLiteral("Estado: ") + cmbEstado->texto();
        if (cmbCidade->tag().toLong() > 0) local += QStringLiteral(", Cidade: ") + cmbCidade->texto();
        if (cmbBairro->tag().toLong() > 0) local += QStringLiteral(", Bairro: ") + cmbBairro->texto();
        t.localidade = local;
    }
    t.centroCusto = cmbCusto->indice() >= 0 ? QStringLiteral("Centro de Custo: ") + cmbCusto->texto()
                                            : QStringLiteral("Centro de Custo: Todos");
    gfImprimirVendas(filtro(), t, tag() == QLatin1String("1") ? 1 : 0);
    setFocus(Qt::OtherFocusReason);
}
