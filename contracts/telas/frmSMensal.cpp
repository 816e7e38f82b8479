/*
 * Builds and runs the screen for one client's monthly service record and its items. The
 * constructor creates the widgets and ligarControles wires them; aoCarregar then puts the form in
 * its empty state. Choosing a client loads the stored record through the contratos functions, and
 * saving goes the other way: fields to struct, checks, confirmation, store. The shared state is
 * servicoMensalId_ and itemId_, where zero means nothing stored is being edited. The header has to
 * be stored or loaded before items can be added, because each item carries servicoMensalId_.
 */
#include "contracts/telas/frmSMensal.h"

#include "calc/impostos_servico.h"
#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/geometria.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teclado.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ct = contas::telas;

namespace {

// The quantity as stored, every decimal and no grouping: 12345,67 and 2.
QString quantidadeGuardada(double pdQuantidade)
{
    // The locale is fixed so that the decimal sign is a comma whatever the machine's settings. The
    // 'f' format keeps large numbers out of exponent form, and the shortest precision gives just
    // the digits needed to read the same double back, so 0.1 shows as 0,1 with no binary tail.
    QLocale l(QLocale::Portuguese, QLocale::Brazil);
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(pdQuantidade, 'f', QLocale::FloatingPointShortest);
}

// The chosen item's id, or the id a load left in the tag.
long idDoCombo(const ui::Combo* c) { return c->indice() >= 0 ? c->dadoSelecionado() : c->tag().toLong(); }

} // namespace

// Widgets are created with a parent inside the form, so Qt destroys them with it and the member
// pointers are never deleted here. The order of creation matters only in that a widget must exist
// before it is placed in a layout or connected.
frmSMensal::frmSMensal(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmSMensal"));
    setWindowTitle(QStringLiteral("Serviços Fixo Mensais"));
    definirPreviaTeclado(true); // F2 anywhere: the standard texts
    auto* l = new QVBoxLayout(this);
    // molduraGrade takes this pointer by reference and sets it to the new frame's grid; the
    // addWidget calls below depend on that. The same pattern serves gf and gs.
    QGridLayout* g = nullptr;
    auto* fraServico = ui::molduraGrade("fraServico", QString(), this, g);
    ct::RegrasPessoa regras;
    regras.classesLista = [] { return QStringLiteral("1"); };
    regras.classesLocalizar = [] { return QStringLiteral("1"); };
    regras.incluirEmpresa = true;
    regras.somenteHabilitadas = true;
    // Picking from the list and finding by text both end in the same load, so the record on screen
    // follows the client whichever way it was chosen. The code field does the same from its own
    // button in ligarControles.
    regras.aoEscolher = [this] { msMontarServicoMensal(); };
    regras.aoLocalizar = [this] { msMontarServicoMensal(); };
    cliente = ct::criarCampoPessoa(fraServico, QStringLiteral("Cliente"), regras);
    lblCodigoCliente = ui::rotulo("lblCodigoCliente", QStringLiteral("Código"), fraServico);
    txtCodigoCliente = ui::caixa("txtCodigoCliente", fraServico, 20);
    btnRaioCodigoCliente = ui::botao("btnRaioCodigoCliente", QStringLiteral("..."), fraServico);
    g->addWidget(cliente.lblCliente, 0, 0);
    g->addWidget(cliente.txtCliente, 0, 1);
    g->addWidget(cliente.btnRaioCliente, 0, 2);
    g->addWidget(lblCodigoCliente, 0, 3);
    g->addWidget(txtCodigoCliente, 0, 4);
    g->addWidget(btnRaioCodigoCliente, 0, 5);
    g->addWidget(cliente.cmbCliente, 1, 1, 1, 5);
    btnBuscarCliente = ui::botao("btnBuscarCliente", QStringLiteral("..."), fraServico);
    g->addWidget(btnBuscarCliente, 1, 6);
    lblNatureza = ui::rotulo("lblNatureza", QStringLiteral("CFOP/Natureza de Operação"), fraServico);
    txtNatureza = ui::caixa("txtNatureza", fraServico, 10);
    cmbNatureza = ct::comboPesquisa("cmbNatureza", fraServico);
    g->addWidget(lblNatureza, 2, 0);
    g->addWidget(txtNatureza, 2, 1);
    g->addWidget(cmbNatureza, 2, 2, 1, 4);
    btnBuscarNatureza = ui::botao("btnBuscarNatureza", QStringLiteral("..."), fraServico);
    g->addWidget(btnBuscarNatureza, 2, 6);
    l->addWidget(fraServico);

    QGridLayout* gf = nullptr;
    auto* fraFinanceiro = ui::molduraGrade("fraFinanceiro", QStringLiteral("Financeiro"), this, gf);
    lblTipoPagamento = ui::rotulo("lblTipoPagamento", QStringLiteral("Tipo de Pagto."), fraFinanceiro);
    cmbTipoPagamento = ct::comboPesquisa("cmbTipoPagamento", fraFinanceiro);
    lblCondicoes = ui::rotulo("lblCondicoes", QStringLiteral("Cond. Pagto."), fraFinanceiro);
    cmbCondicoes = ct::comboPesquisa("cmbCondicoes", fraFinanceiro);
    lblDiaVencimento = ui::rotulo("lblDiaVencimento", QStringLiteral("Dia Vencto"), fraFinanceiro);
    txtDiaVencimento = ui::caixa("txtDiaVencimento", fraFinanceiro, 2);
    auto* fraVencimento = ui::moldura("fraVencimento", QStringLiteral("Vencimento"), fraFinanceiro);
    optMesSeguinte = new QRadioButton(QStringLiteral("Mês Seguinte da Transação"), fraVencimento);
    optMesSeguinte->setObjectName(QStringLiteral("optMesSeguinte"));
    optMesTransacao = new QRadioButton(QStringLiteral("Mês da Transação"), fraVencimento);
    optMesTransacao->setObjectName(QStringLiteral("optMesTransacao"));
    fraVencimento->layout()->addWidget(optMesSeguinte);
    fraVencimento->layout()->addWidget(optMesTransacao);
    lblCusto = ui::rotulo("lblCusto", QStringLiteral("Centro  Custo"), fraFinanceiro);
    cmbCusto = ct::comboPesquisa("cmbCusto", fraFinanceiro);
    chkNotaManual = ui::marca("chkNotaManual", QStringLiteral("Nota Fiscal Manual"), fraFinanceiro);
    gf->addWidget(lblTipoPagamento, 0, 0);
    gf->addWidget(cmbTipoPagamento, 0, 1);
    gf->addWidget(lblCondicoes, 0, 2);
    // The condition's register button has no action: the condition check offers it all the same.
    btnBuscarCondicoes = ui::botao("btnBuscarCondicoes", QStringLiteral("..."), fraFinanceiro);
    gf->addLayout(ui::linhaCampo({cmbCondicoes, btnBuscarCondicoes}), 0, 3);
    gf->addWidget(lblDiaVencimento, 1, 0);
    gf->addWidget(txtDiaVencimento, 1, 1);
    gf->addWidget(fraVencimento, 1, 2, 1, 2);
    gf->addWidget(lblCusto, 2, 0);
    gf->addWidget(cmbCusto, 2, 1);
    gf->addWidget(chkNotaManual, 2, 2);
    l->addWidget(fraFinanceiro);
    auto* fraOutros =
        ui::moldura("fraOutros",
                    QStringLiteral("Dados Adicionais (Pressione F2 para consultar o cadastro de observações)"), this);
    txtOutros = ui::criar<QPlainTextEdit>("txtOutros", fraOutros);
    txtOutros->setMaximumHeight(60);
    fraOutros->layout()->addWidget(txtOutros);
    l->addWidget(fraOutros);

    QGridLayout* gs = nullptr;
    // Kept as a member, unlike the other frames, because the item section is switched on and off
    // as a block: off in msLimpar, on once a header record is loaded or saved.
    fraServio = ui::molduraGrade("fraServio", QStringLiteral("Serviços Prestados"), this, gs);
    txtServico = ui::caixa("txtServico", fraServio, 20);
    lblServico = ui::rotulo("lblServico", QStringLiteral("Referência"), fraServio);
    cmbServico = ct::comboPesquisa("cmbServico", fraServio);
    txtComplementoServico = ui::caixa("txtComplementoServico", fraServio, 50);
    chkComplemento = ui::marca("chkComplemento", QStringLiteral("MES/ANO no Complemento"), fraServio);
    lblValorServico = ui::rotulo("lblValorServico", QStringLiteral("Valor Unitário"), fraServio);
    txtValorServico = ui::caixa("txtValorServico", fraServio, 15);
    lblQuantidade = ui::rotulo("lblQuantidade", QStringLiteral("Quantidade"), fraServio);
    txtQuantidade = ui::caixa("txtQuantidade", fraServio, 10);
    panPercentualISS = ui::painel("panPercentualISS", fraServio, Qt::AlignRight | Qt::AlignVCenter, 60);
    panUnidadeMedidaServico = ui::painel("panUnidadeMedidaServico", fraServio, Qt::AlignCenter, 40);
    btnGravarServico = ui::botao("btnGravarServico", QStringLiteral("Gravar"), fraServio);
    btnExcluirProduto = ui::botao("btnExcluirProduto", QStringLiteral("Excluir"), fraServio);
    btnLimparProduto = ui::botao("btnLimparProduto", QStringLiteral("Limpar"), fraServio);
    gs->addWidget(lblServico, 0, 0);
    gs->addWidget(txtServico, 0, 1);
    btnBuscarServico = ui::botao("btnBuscarServico", QStringLiteral("..."), fraServio);
    gs->addLayout(ui::linhaCampo({cmbServico, btnBuscarServico}), 0, 2, 1, 3);
    gs->addWidget(ui::rotulo("lblComplemento", QStringLiteral("Complemento"), fraServio), 1, 0);
    gs->addWidget(txtComplementoServico, 1, 1, 1, 2);
    gs->addWidget(chkComplemento, 1, 3);
    gs->addWidget(lblValorServico, 2, 0);
    gs->addWidget(txtValorServico, 2, 1);
    gs->addWidget(lblQuantidade, 2, 2);
    gs->addWidget(txtQuantidade, 2, 3);
    gs->addWidget(ui::rotulo("lblPercentualISS", QStringLiteral("Percentual do ISS"), fraServio), 3, 0);
    gs->addWidget(panPercentualISS, 3, 1);
    gs->addWidget(ui::rotulo("lblUnidade", QStringLiteral("Un. Medida"), fraServio), 3, 2);
    gs->addWidget(panUnidadeMedidaServico, 3, 3);
    gs->addLayout(ui::linhaBotoes({btnGravarServico, btnExcluirProduto, btnLimparProduto}), 4, 0, 1, 5);
    grdServico = ui::criar<ui::Grade>("grdServico", fraServio);
    gs->addWidget(grdServico, 5, 0, 1, 5);
    l->addWidget(fraServio, 1);

    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    l->addLayout(ui::linhaBotoes({btnGravar, btnExcluir, btnLimpar, btnSair}));
    // On a short screen the fields scroll; the action buttons stay in view.
    ui::rolarAcimaDosBotoes(this, btnGravar);

    // Must stay after the last widget is created: the connections use the member pointers, which
    // are null until then.
    ligarControles();
}

// What the fields, lists and buttons do.
void frmSMensal::ligarControles()
{
    ui::enterPressiona(txtCodigoCliente, btnRaioCodigoCliente);
    ui::enterPressiona(txtQuantidade, btnGravarServico);
    ui::enterPressiona(txtValorServico, btnGravarServico);
    ui::enterPressiona(txtDiaVencimento, btnGravar);
    // The list the drop-down just filled stays: the rest of the screen starts again.
    connect(cliente.cmbCliente, &ui::Combo::abrindoLista, this, [this] { msLimpar(false); });
    // Three steps, each stopping the chain on failure: the code must be filled in, it must match a
    // client, and only then is that client's record loaded. The lookup puts its answer in
    // cmbCliente, which is where msMontarServicoMensal reads the client from.
    connect(btnRaioCodigoCliente, &QPushButton::clicked, this, [this] {
        if (!gfConsistirCampoObrigatorio(txtCodigoCliente, lblCodigoCliente, giNivelExperiencia)) return;
        if (gfLocalizarClienteCodigo(txtCodigoCliente->text(), txtCodigoCliente, lblCodigoCliente, cliente.cmbCliente,
                                     QStringLiteral("1")))
            msMontarServicoMensal();
    });
    connect(cmbNatureza, &ui::Combo::abrindoLista, this,
            [this] { gfMontarComboNatureza(cmbNatureza, lblNatureza, 2, 2); });
    // idDoCombo is used rather than the selected index so that a nature placed by a load, known
    // only from the tag, still gives its code.
    connect(cmbNatureza, &ui::Combo::clique, this,
            [this] { gfPreencherCodigoPorID(txtNatureza, idDoCombo(cmbNatureza), QStringLiteral("Natureza")); });
    // The payment conditions are listed by payment type, so a condition chosen under the old type
    // is dropped before another type can be picked. The list is read again at each opening.
    connect(cmbTipoPagamento, &ui::Combo::abrindoLista, this, [this] {
        ct::esvaziar(cmbCondicoes);
        gfMontarComboPesquisa(cmbTipoPagamento, lblTipoPagamento, QStringLiteral("TipoLancamento"),
                              QStringLiteral("TipoLancamentoID"), QStringLiteral("Descricao"), {}, false, false);
    });
    // Opening the list puts the due day back to its disabled, empty state, since whether a day is
    // needed depends on the condition about to be chosen. With no payment type (id 0) the list is
    // not filled, as there is nothing to filter by.
    connect(cmbCondicoes, &ui::Combo::abrindoLista, this, [this] {
        habilitarDia(false);
        if (idDoCombo(cmbTipoPagamento) != 0)
            gfMontarComboCondicaoPagamento(cmbCondicoes, lblCondicoes, idDoCombo(cmbTipoPagamento), true);
    });
    connect(cmbCondicoes, &ui::Combo::clique, this, [this] {
        // Moves with the arrow keys and an empty selection are ignored here, so the due-day fields
        // do not switch on and off while the user passes over entries.
        if (ui::Combo::navegandoComSetas() || cmbCondicoes->indice() < 0) return;
        const bool dia = contratos::pedeDiaVencimento(cmbCondicoes->dadoSelecionado());
        habilitarDia(dia);
        // habilitarDia(true) leaves the options as they are, and opening the list has cleared
        // both, so a default is set here. A condition that asks for no day keeps both unchecked,
        // which registro reads as kVencimentoNenhum.
        if (dia) optMesSeguinte->setChecked(true);
    });
    connect(cmbCusto, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboFixa(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                          QStringLiteral("Descricao"), false, {}, false);
    });
    // Opening the service list starts a fresh item: msLimparServico also sets itemId_ to 0. If
    // item 12 was brought up by a double click and the list is then opened, the next save goes out
    // with id 0, not 12.
    connect(cmbServico, &ui::Combo::abrindoLista, this, [this] {
        msLimparServico();
        gfMontarComboServico(cmbServico, lblServico);
    });
    connect(cmbServico, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbServico->indice() < 0) return;
        // The tag is kept equal to the selection because idDoCombo falls back on it when no index
        // is selected; without this line it could still answer with an earlier service.
        cmbServico->definirTag(cmbServico->dadoSelecionado());
        escolherServico(true);
    });
    // Brings the double-clicked row back into the fields for editing. The item is read again by
    // its id, and its own stored price and complement are shown instead of the values
    // escolherServico would fetch for the service.
    connect(grdServico, &ui::Grade::cliqueDuplo, this, [this] {
        const long id = grdServico->textoMatriz(grdServico->linha(), 0).toLong();
        // Column 0 is the zero-width column where msMontarGridServico keeps the item id. On the
        // heading row that cell is empty, toLong gives 0 and no read is made. An item that can't
        // be read also leaves the fields untouched.
        const std::optional<contratos::ItemServicoMensal> i = id > 0 ? contratos::msMontarServico(id) : std::nullopt;
        if (!i) return;
        // From here until msLimparServico runs, saving and deleting act on this item.
        itemId_ = i->id;
        gfCarregarComboRegistro(cmbServico, lblServico, QStringLiteral("Servico"), QStringLiteral("ServicoID"),
                                QStringLiteral("Descricao"), i->servicoId);
        txtServico->setText(gfPegarCodigoServico(i->servicoId));
        txtComplementoServico->setText(i->complemento);
        txtValorServico->setText(gfFormatarValor(i->valorUnitario));
        txtQuantidade->setText(gfFormatarValor(i->quantidade));
        chkComplemento->setChecked(i->mesAno);
        // The rate is copied from column 6 of the grid, so this index has to follow any change in
        // the column order of msMontarGridServico.
        panPercentualISS->setText(grdServico->textoMatriz(grdServico->linha(), 6));
        // Nothing else enables this button: deleting an item needs itemId_ to point at a stored
        // one, and msLimparServico turns the button off when it zeroes the id.
        btnExcluirProduto->setEnabled(true);
    });
    connect(btnGravar, &QPushButton::clicked, this, &frmSMensal::msGravar);
    connect(btnGravarServico, &QPushButton::clicked, this, &frmSMensal::msGravarServico);
    connect(btnExcluir, &QPushButton::clicked, this, [this] {
        if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
        // The form's tag travels with the request as a 16-bit number; an empty tag converts to 0.
        // The screen is cleared only when the deletion succeeds, so after a failure the record is
        // still there to try again.
        if (!comum::mostrarResultado(contratos::msExcluirServicoMensal(servicoMensalId_, qint16(tag().toInt())), this))
            return;
        msLimpar();
        ui::focarSePuder(cliente.txtCliente);
    });
    connect(btnExcluirProduto, &QPushButton::clicked, this, [this] {
        if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
        comum::mostrarResultado(contratos::msExcluirServico(itemId_, qint16(tag().toInt())), this);
        msLimparServico();
        // The grid is read again from storage whatever the result was, so the rows show what is
        // really stored and not what the deletion was expected to leave.
        msMontarGridServico();
        ui::focarSePuder(txtServico);
    });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        ui::focarSePuder(cliente.txtCliente);
    });
    connect(btnLimparProduto, &QPushButton::clicked, this, [this] {
        msLimparServico();
        ui::focarSePuder(txtServico);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    connect(btnBuscarCliente, &QPushButton::clicked, this, [] {
        // The global has to be set before the window is created, because the new window can look
        // at it as early as its own construction.
        gsParametro1 = QStringLiteral("CAD");
        if (ui::Formulario* f = ui::criarJanela(QStringLiteral("frmcli"))) f->mostrar();
    });
    const std::pair<QPushButton*, const char*> cadastrosMensais[] = {{btnBuscarNatureza, "frmNatur"},
                                                                     {btnBuscarServico, "frmServi"}};
    // The handler runs long after this array has gone, so the init capture copies the name's
    // pointer. That is enough, since the string literal behind it lives as long as the program.
    for (const auto& [botao, janela] : cadastrosMensais)
        connect(botao, &QPushButton::clicked, this, [j = janela] {
            if (ui::Formulario* f = ui::criarJanela(QString::fromLatin1(j))) f->mostrar();
        });
}

// msLimpar comes first and only deselects the payment type; the list itself is filled here. Later
// calls to msLimpar therefore leave the list in place, ready for the next client.
void frmSMensal::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
    gfMontarComboPesquisa(cmbTipoPagamento, lblTipoPagamento, QStringLiteral("TipoLancamento"),
                          QStringLiteral("TipoLancamentoID"), QStringLiteral("Descricao"), {}, false, false);
}

// Switching off also erases the day and both options, so a hidden leftover can't reach registro.
// Switching on changes no values, which lets callers set them afterwards.
void frmSMensal::habilitarDia(bool pbHabilitar)
{
    if (!pbHabilitar) {
        txtDiaVencimento->clear();
        // Qt refuses to uncheck the checked button of an auto-exclusive group. Taking
        // optMesSeguinte out of the group frees it, and leaves optMesTransacao alone in its own,
        // which frees that one too. The flag is restored afterwards so the two exclude each other
        // again.
        optMesSeguinte->setAutoExclusive(false);
        optMesSeguinte->setChecked(false);
        optMesTransacao->setChecked(false);
        optMesSeguinte->setAutoExclusive(true);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{txtDiaVencimento, optMesSeguinte, optMesTransacao})
        w->setEnabled(pbHabilitar);
}

// Puts the form back to a new, unsaved record. Passing false keeps the client field, which is
// needed while its own list is dropping down: clearing it then would throw away the entries just
// loaded.
void frmSMensal::msLimpar(bool pbCliente)
{
    // Zeroed before the call to msMontarGridServico at the end, which would otherwise list the
    // items of the previous record again.
    servicoMensalId_ = 0;
    chkNotaManual->setChecked(false);
    if (pbCliente) ct::limparPessoa(cliente);
    txtCodigoCliente->clear();
    gfMontarComboFixa(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                      QStringLiteral("Descricao"), false, {}, false);
    // A cost centre is proposed instead of a blank: the first of the list, if there is one. The
    // tag is then matched to it, or set to 0 for an empty list, so idDoCombo can't return the
    // centre of the previous client.
    if (cmbCusto->quantidade() > 0) cmbCusto->definirIndice(0);
    cmbCusto->definirTag(cmbCusto->indice() >= 0 ? cmbCusto->dadoSelecionado() : 0);
    ct::esvaziar(cmbCondicoes);
    cmbTipoPagamento->definirIndice(-1);
    cmbTipoPagamento->definirTag(0);
    ct::esvaziar(cmbNatureza);
    txtNatureza->clear();
    habilitarDia(false);
    txtOutros->clear();
    msLimparServico();
    // Items stay closed until a header exists, because they need its id. msMontarServicoMensal and
    // msGravar open the section again.
    fraServio->setEnabled(false);
    btnGravarServico->setEnabled(false);
    btnExcluir->setEnabled(false);
    grdServico->limpar();
    msMontarGridServico();
}

// Besides emptying the fields, this ends the editing of an item: with itemId_ at 0 the next save
// is for a new one. It leaves the grid and the header alone, so it can run between two items of
// the same client.
void frmSMensal::msLimparServico()
{
    itemId_ = 0;
    txtServico->clear();
    ct::esvaziar(cmbServico);
    txtComplementoServico->clear();
    chkComplemento->setChecked(false);
    txtValorServico->clear();
    txtQuantidade->clear();
    panPercentualISS->clear();
    panUnidadeMedidaServico->clear();
    btnExcluirProduto->setEnabled(false);
}

// Loads the record of the client now chosen and spreads it over the fields. Delete is switched off
// first and comes back only once a record has been found.
void frmSMensal::msMontarServicoMensal()
{
    const long pessoa = ct::pessoaEscolhida(cliente);
    txtCodigoCliente->setText(gfPegarCodigoPessoa(pessoa));
    btnExcluir->setEnabled(false);
    const std::optional<contratos::ServicoMensal> s = contratos::msMontarServicoMensal(pessoa);
    if (!s) return;
    servicoMensalId_ = s->id;
    btnExcluir->setEnabled(true);
    chkNotaManual->setChecked(s->notaManual);
    gfCarregarComboRegistro(cmbNatureza, lblNatureza, QStringLiteral("Natureza"), QStringLiteral("NaturezaID"),
                            QStringLiteral("Descricao"), s->naturezaId);
    gfPreencherCodigoPorID(txtNatureza, s->naturezaId, QStringLiteral("Natureza"));
    gfCarregarComboRegistro(cmbTipoPagamento, lblTipoPagamento, QStringLiteral("TipoLancamento"),
                            QStringLiteral("TipoLancamentoID"), QStringLiteral("Descricao"), s->tipoPagamentoId);
    gfCarregarComboRegistro(cmbCondicoes, lblCondicoes, QStringLiteral("CondicaoPagamento"),
                            QStringLiteral("CondicaoPagamentoID"), QStringLiteral("Descricao"), s->condicaoPagamentoId);
    // Has to run before the options and the day are filled in below: when the condition asks for
    // no day it clears all three fields, and would wipe values already written.
    habilitarDia(contratos::pedeDiaVencimento(s->condicaoPagamentoId));
    optMesSeguinte->setChecked(s->tipoVencimento == contratos::kMesSeguinte);
    optMesTransacao->setChecked(s->tipoVencimento == contratos::kMesTransacao);
    gfPosicionarCombo(cmbCusto, s->centroCustoId);
    // The id also goes to the tag, so that if the list has no entry for this centre and nothing
    // ends up selected, idDoCombo still returns the stored one and a save keeps it.
    cmbCusto->definirTag(s->centroCustoId);
    // Zero stands for no due day and shows as an empty field; registro turns the empty field back
    // into 0, so loading and saving leaves it unchanged.
    txtDiaVencimento->setText(s->diaVencimento != 0 ? QString::number(s->diaVencimento) : QString());
    txtOutros->setPlainText(s->descricao);
    fraServio->setEnabled(true);
    btnGravarServico->setEnabled(true);
    btnExcluirProduto->setEnabled(false);
    msMontarGridServico();
}

// Rebuilds the grid from nothing each time, so it can be called after any change. It relies on
// servicoMensalId_ being up to date: with 0 it stops after the headings.
void frmSMensal::msMontarGridServico()
{
    grdServico->limpar();
    grdServico->definirColunas(7);
    grdServico->definirLinhas(1);
    grdServico->definirLinhasFixas(1);
    grdServico->definirSelecaoPorLinha(true);
    // The column count, the headings, the widths and the loop limit go together; a new column
    // means changing all four, and the cell numbers used on double click. Column 0 has width 0
    // because it carries the item id for the code, not for the user.
    const char* titulos[] = {"", "Código", "Descrição do Serviço", "Valor Unitário", "Qtde", "Valor Total", "% ISS"};
    const int larguras[] = {0, 950, 5000, 1200, 700, 1200, 750};
    for (int c = 0; c < 7; ++c) {
        grdServico->definirTextoMatriz(0, c, QString::fromUtf8(titulos[c]));
        grdServico->definirLarguraColuna(c, larguras[c]);
        if (c != 2) grdServico->definirAlinhamentoColuna(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (servicoMensalId_ == 0) return;
    for (const contratos::LinhaItemServicoMensal& i : contratos::listarItens(servicoMensalId_)) {
        const int linha = grdServico->adicionarLinha();
        grdServico->definirTextoMatriz(linha, 0, QString::number(i.id));
        grdServico->definirTextoMatriz(linha, 1, i.codigo);
        grdServico->definirTextoMatriz(linha, 2, i.descricao);
        grdServico->definirTextoMatriz(linha, 3, gfFormatarValor(i.valorUnitario));
        // The quantity is shown with all its stored decimals, so that the total beside it can be
        // checked by hand; a quantity of 1.125 appears as 1,125.
        grdServico->definirTextoMatriz(linha, 4, quantidadeGuardada(i.quantidade));
        // The product is rounded to cents before formatting: 3.33 at a quantity of 1.25 makes
        // 4.1625, which becomes 4.16. The total is worked out for display and is not part of the
        // stored item.
        grdServico->definirTextoMatriz(linha, 5, gfFormatarValor(gfArredondar(i.valorUnitario * i.quantidade, 2)));
        grdServico->definirTextoMatriz(linha, 6, gfFormatarValor(i.percentualISS));
    }
}

// Fills price, ISS rate and code for the chosen service. The client goes into the query along with
// the service, so the client should be chosen first. When no data comes back the whole item entry
// is cleared, itemId_ included.
void frmSMensal::escolherServico(bool pbUnidade)
{
    const long servico = idDoCombo(cmbServico);
    txtServico->setText(gfPegarCodigoServico(servico));
    const std::optional<DadosServico> d = lerDadosServico(servico, ct::pessoaEscolhida(cliente), 0);
    if (!d) {
        msLimparServico();
        return;
    }
    txtValorServico->setText(gfFormatarValor(d->preco));
    panPercentualISS->setText(gfFormatarValor(d->aliquotaISS));
    if (pbUnidade) panUnidadeMedidaServico->setText(d->unidade);
}

// Collects the header fields into a struct without checking them; msGravar passes the result to
// mfConsistir. The id is 0 for a record not yet stored.
contratos::ServicoMensal frmSMensal::registro() const
{
    contratos::ServicoMensal s;
    s.id = servicoMensalId_;
    s.pessoaId = ct::pessoaEscolhida(cliente);
    s.tipoPagamentoId = idDoCombo(cmbTipoPagamento);
    s.condicaoPagamentoId = idDoCombo(cmbCondicoes);
    // toLong gives 0 for an empty text and for one that is not a number: "10" becomes 10, while ""
    // and "1a" both become 0.
    s.diaVencimento = txtDiaVencimento->text().trimmed().toLong();
    s.tipoVencimento = optMesSeguinte->isChecked()    ? contratos::kMesSeguinte
                       : optMesTransacao->isChecked() ? contratos::kMesTransacao
                                                      : contratos::kVencimentoNenhum;
    s.notaManual = chkNotaManual->isChecked();
    s.naturezaId = idDoCombo(cmbNatureza);
    s.centroCustoId = idDoCombo(cmbCusto);
    s.descricao = txtOutros->toPlainText();
    return s;
}

// Turns a failed check into a mark on the field concerned. The check names the field in r.campo,
// and the table is searched for a widget with that object name, so renaming a widget breaks the
// match without a compile error. A name not in the table falls through to the general message.
bool frmSMensal::mostrarChecagem(const comum::Resultado& r)
{
    if (r.ok) return true;
    const std::pair<QWidget*, QWidget*> campos[] = {{cmbTipoPagamento, lblTipoPagamento},
                                                    {cmbCondicoes, lblCondicoes},
                                                    {txtDiaVencimento, lblDiaVencimento},
                                                    {cmbCusto, lblCusto},
                                                    {cmbNatureza, lblNatureza},
                                                    {cliente.cmbCliente, cliente.lblCliente},
                                                    {cmbServico, lblServico},
                                                    {txtServico, lblServico},
                                                    {txtValorServico, lblValorServico},
                                                    {txtQuantidade, lblQuantidade}};
    for (const auto& [campo, rotulo] : campos)
        if (campo->objectName() == r.campo)
            return gfMarcarFalhaCampo(campo, rotulo, giNivelExperiencia, r.mensagem, true);
    return comum::mostrarResultado(r, this);
}

// Checks, confirms and stores the header. The same struct goes through all the steps, so what is
// stored is what was checked, even if a field changes meanwhile.
void frmSMensal::msGravar()
{
    contratos::ServicoMensal s = registro();
    {
        // The inner braces end the busy cursor before the confirmation opens. The search for
        // another record of the same client runs only when the plain field checks have passed.
        ui::CursorOcupado cursor;
        comum::Resultado r = contratos::mfConsistir(s);
        if (r.ok && contratos::mfVerificarServicoMensalCliente(s))
            r = comum::Resultado::falha(contratos::kClienteComServicoMensal, QStringLiteral("cmbCliente"));
        if (!mostrarChecagem(r)) return;
    }
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    if (!comum::mostrarResultado(contratos::msGravar(s, qint16(tag().toInt())), this)) return;
    // The id is taken back from the struct after the save. It is what lets items be added to a new
    // record straight away, so the item section opens only after this point.
    servicoMensalId_ = s.id;
    btnExcluir->setEnabled(true);
    fraServio->setEnabled(true);
    btnGravarServico->setEnabled(true);
    ui::focarSePuder(cliente.txtCliente);
}

// Stores one item under the current header. On any failure, or if the user declines, it returns
// with the fields and itemId_ intact, so the entry can be corrected and sent again.
void frmSMensal::msGravarServico()
{
    contratos::ItemServicoMensal i;
    // Zero for a new item, or the id set by a double click in the grid. The repeated-service check
    // receives it too, inside the struct.
    i.id = itemId_;
    i.servicoMensalId = servicoMensalId_;
    i.servicoId = idDoCombo(cmbServico);
    i.complemento = txtComplementoServico->text();
    i.mesAno = chkComplemento->isChecked();
    i.valorUnitario = ct::valorDe(txtValorServico);
    i.quantidade = ct::valorDe(txtQuantidade);
    comum::Resultado r = contratos::mfConsistirServico(i);
    if (r.ok && contratos::mfVerificarServicoRepetido(i))
        r = comum::Resultado::falha(contratos::kClienteComServicoMensal, QStringLiteral("txtServico"));
    if (!mostrarChecagem(r)) return;
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    if (!comum::mostrarResultado(contratos::msGravarServico(i, qint16(tag().toInt())), this)) return;
    // The stored items are listed again before the entry is cleared; clearing then resets itemId_,
    // so the next save does not overwrite the item just stored.
    msMontarGridServico();
    msLimparServico();
    ui::focarSePuder(txtServico);
}

void frmSMensal::aoTeclarFormulario(int& codigo, Qt::KeyboardModifiers)
{
    if (codigo != ui::tecla::F2) return;
    // The key code comes by reference; setting it to 0 leaves the caller no F2 to act on after the
    // lookup.
    codigo = 0;
    consultarObservacoes();
}

// The standard-text lookup answers the chosen text in gsParametro1, appended on a line of its own.
void frmSMensal::consultarObservacoes()
{
    if (!ui::janelaRegistrada(QStringLiteral("frmCoHis"))) return;
    // The parameter starts empty so that an old value, such as the "CAD" left by the client
    // register button, is not mistaken for an answer. Closing the lookup without a choice leaves
    // it empty and the text unchanged.
    if (!comum::abrirModal(QStringLiteral("frmCoHis"), {.gsParametro1 = QString()}) || gsParametro1.isEmpty()) return;
    const QString atual = txtOutros->toPlainText();
    // An empty field takes the text alone, so no blank line is put in front. Otherwise "A" and a
    // chosen "B" give A, a line break and B.
    txtOutros->setPlainText(atual.isEmpty() ? gsParametro1 : atual + QStringLiteral("\r\n") + gsParametro1);
}
