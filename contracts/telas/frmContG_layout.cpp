// The group contract window's three tabs: the group's general data, its contracts and the
// financial summary.
#include "contracts/telas/frmContG.h"

#include "contracts/telas/paineis_contrato.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/grade.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Creates a masked box and sets its mask before returning it, so no caller holds one without a
// mask. In the masks used below, "##/##/####" has eight digit places for a date and "##:##" has
// four for a time.
ui::CaixaMascara* caixaMascaraGrupo(const char* nome, const QString& mascara, QWidget* pai)
{
    auto* c = ui::criar<ui::CaixaMascara>(nome, pai);
    c->definirMascara(mascara);
    return c;
}

} // namespace

// Builds the first tab from top to bottom: a grid for the transaction and the two people, then the
// framed sections, the totals and the buttons. Each control is created under its tab or frame,
// which owns it, and the layouts only position it.
void frmContG::montarDadosGerais(QWidget* aba)
{
    // Passing aba installs v as the page's layout. A widget takes only one, so the builder must
    // run once per page; the other two builders have the same limit.
    auto* v = new QVBoxLayout(aba);
    // The grid gets no parent because aba already has its layout; v adopts it in the addLayout
    // call after the loop.
    auto* g = new QGridLayout;
    lblNumero = ui::rotulo("lblNumero", QStringLiteral("Transação"), aba);
    txtNumero = ui::caixa("txtNumero", aba, 10);
    bntRaioNumero = ui::botao("bntRaioNumero", QStringLiteral("»"), aba);
    btnBinoculoNumero = ui::botao("btnBinoculoNumero", QStringLiteral("?"), aba);
    lblDataTransacao = ui::rotulo("lblDataTransacao", QStringLiteral("Data do Evento"), aba);
    txtDataTransacao = caixaMascaraGrupo("txtDataTransacao", QStringLiteral("##/##/####"), aba);
    lblSituacao = ui::rotulo("lblSituacao", QStringLiteral("Situação"), aba);
    cmbSituacao = ui::lista("cmbSituacao", aba);
    g->addWidget(lblNumero, 0, 0);
    g->addLayout(ui::linhaCampo({txtNumero, bntRaioNumero, btnBinoculoNumero, lblDataTransacao, txtDataTransacao,
                                 lblSituacao, cmbSituacao}),
                 0, 1);
    // The captions are indexed by i, so this array must have an entry for each value in the loop
    // below. The third person used by the window, index 3, belongs to the contracts tab and is
    // built there.
    const QString rotulos[] = {QStringLiteral("Empresa"), QStringLiteral("Vendedor")};
    for (int i : {0, 1}) {
        // The suffix ties the object name to the array slot: i = 1 gives "_1" and so
        // "lblPessoa_1". Each joined name is a temporary, and its constData() pointer is valid
        // only until the end of the statement that uses it.
        const QByteArray n = "_" + QByteArray::number(i);
        // The arrays take an unsigned index, while i stays an int for the captions and the grid
        // rows.
        const auto k = size_t(i);
        lblPessoa[k] = ui::rotulo(("lblPessoa" + n).constData(), rotulos[i], aba);
        // Qt's default Tab order follows creation, not position. Here the two boxes and the combo
        // are created before the three buttons, although the row shows buttons between them, so
        // moving these lines can change keyboard navigation.
        txtCodigoPessoa[k] = ui::caixa(("txtCodigoPessoa" + n).constData(), aba, 20);
        txtPessoa[k] = ui::caixa(("txtPessoa" + n).constData(), aba, 18);
        cmbPessoa[k] = ui::criar<ui::Combo>(("cmbPessoa" + n).constData(), aba);
        btnRaioCodigoPessoa[k] = ui::botao(("btnRaioCodigoPessoa" + n).constData(), QStringLiteral("»"), aba);
        btnRaioPessoa[k] = ui::botao(("btnRaioPessoa" + n).constData(), QStringLiteral("»"), aba);
        btnBuscarPessoa[k] = ui::botao(("btnBuscarPessoa" + n).constData(), QStringLiteral("..."), aba);
        // The caps of 90 and 130 pixels stop the two boxes from growing with the window, which
        // leaves the extra width to the rest of the row.
        txtCodigoPessoa[k]->setMaximumWidth(90);
        txtPessoa[k]->setMaximumWidth(130);
        // Row 0 already holds the transaction fields, so person 0 goes to row 1 and person 1 to
        // row 2.
        g->addWidget(lblPessoa[k], i + 1, 0);
        g->addLayout(ui::linhaCampo({txtCodigoPessoa[k], btnRaioCodigoPessoa[k], txtPessoa[k], btnRaioPessoa[k],
                                     cmbPessoa[k], btnBuscarPessoa[k]}),
                     i + 1, 1);
    }
    v->addLayout(g);

    fraColaborador = ui::moldura("fraColaborador", QStringLiteral("Colaborador"), aba);
    lblProfessor = ui::rotulo("lblProfessor", QStringLiteral("Nome"), fraColaborador);
    txtCodigoColaborador = ui::caixa("txtCodigoColaborador", fraColaborador, 20);
    txtColaborador = ui::caixa("txtColaborador", fraColaborador, 18);
    txtCodigoColaborador->setMaximumWidth(90);
    txtColaborador->setMaximumWidth(130);
    cmbProfessor = ui::criar<ui::Combo>("cmbProfessor", fraColaborador);
    btnBuscarProfessor = ui::botao("btnBuscarProfessor", QStringLiteral("..."), fraColaborador);
    // layout() returns a plain QLayout, which has no addLayout, hence the cast. It is unchecked:
    // ui::moldura must give its frame a box layout, and changing that helper to another kind would
    // break every cast of this form.
    static_cast<QBoxLayout*>(fraColaborador->layout())
        ->addLayout(
            ui::linhaCampo({txtCodigoColaborador, txtColaborador, lblProfessor, cmbProfessor, btnBuscarProfessor}));
    v->addWidget(fraColaborador);

    // Puts the activity and the place side by side. This row also starts without a parent and is
    // adopted by v once both frames are in it.
    auto* linhaAtividade = new QHBoxLayout;
    fraAtividade = ui::moldura("fraAtividade", QStringLiteral("Atividade"), aba);
    cmbAtividade = ui::criar<ui::Combo>("cmbAtividade", fraAtividade);
    btnBuscarAtividade = ui::botao("btnBuscarAtividade", QStringLiteral("..."), fraAtividade);
    static_cast<QBoxLayout*>(fraAtividade->layout())->addLayout(ui::linhaCampo({cmbAtividade, btnBuscarAtividade}));
    fraLocal = ui::moldura("fraLocal", QStringLiteral("Local de Realização"), aba);
    cmbLocal = ui::criar<ui::Combo>("cmbLocal", fraLocal);
    btnBuscarLocal = ui::botao("btnBuscarLocal", QStringLiteral("..."), fraLocal);
    static_cast<QBoxLayout*>(fraLocal->layout())->addLayout(ui::linhaCampo({cmbLocal, btnBuscarLocal}));
    linhaAtividade->addWidget(fraAtividade);
    linhaAtividade->addWidget(fraLocal);
    v->addLayout(linhaAtividade);

    // The helper receives the chkDia array along with the page and returns the frame; this method
    // only places that frame and does not create the check boxes itself.
    fraDiaSemana = contratos_tela::molduraDiasDaSemana(aba, chkDia);
    v->addWidget(fraDiaSemana);

    auto* linhaValores = new QHBoxLayout;
    fraHorario = ui::moldura("fraHorario", QStringLiteral("Horário"), aba);
    txtHoraInicial = caixaMascaraGrupo("txtHoraInicial", QStringLiteral("##:##"), fraHorario);
    txtHoraFinal = caixaMascaraGrupo("txtHoraFinal", QStringLiteral("##:##"), fraHorario);
    // The "às" label between the two times is created inside the list and kept in no member, since
    // it is fixed text; its parent frame owns it.
    static_cast<QBoxLayout*>(fraHorario->layout())
        ->addLayout(
            ui::linhaCampo({txtHoraInicial, ui::rotulo("lblAs", QStringLiteral("às"), fraHorario), txtHoraFinal}));
    lblValorVenda = ui::rotulo("lblValorVenda", QStringLiteral("Vr. Venda"), aba);
    txtValorVenda = ui::caixa("txtValorVenda", aba, 15);
    lblValorCusto = ui::rotulo("lblValorCusto", QStringLiteral("Vr. Custo"), aba);
    txtValorCusto = ui::caixa("txtValorCusto", aba, 15);
    linhaValores->addWidget(fraHorario);
    // The sale and cost values have no frame of their own: they are children of the page and share
    // the row with the time frame.
    linhaValores->addLayout(ui::linhaCampo({lblValorVenda, txtValorVenda, lblValorCusto, txtValorCusto}));
    v->addLayout(linhaValores);

    fraObservacao = ui::moldura("fraObservacao", QStringLiteral("Observação"), aba);
    txtObservacao = ui::caixa("txtObservacao", fraObservacao, 100);
    // No cast is needed here because addWidget, unlike addLayout, belongs to QLayout itself.
    fraObservacao->layout()->addWidget(txtObservacao);
    v->addWidget(fraObservacao);

    // The two totals are labels, not edit boxes, so the user can read them but not type in them.
    // Their captions are made inline and are not kept.
    lblTotalParticipantes = ui::painel("lblTotalParticipantes", aba, Qt::AlignRight, 80);
    lblValorContratos = ui::painel("lblValorContratos", aba, Qt::AlignRight, 100);
    v->addLayout(ui::linhaCampo(
        {ui::rotulo("lblLegendaParticipantes", QStringLiteral("Total de Participantes"), aba), lblTotalParticipantes,
         ui::rotulo("lblLegendaValorContratos", QStringLiteral("Valor dos Contratos"), aba), lblValorContratos}));
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), aba);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), aba);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), aba);
    // The stretch takes the spare height, so the fields stay together at the top and the buttons
    // stay at the bottom when the window grows.
    v->addStretch();
    // btnSair[kDadosGerais] is only read here, so the button must exist before this builder runs;
    // otherwise a null pointer goes into the row.
    v->addLayout(ui::linhaBotoes({btnGravar, btnExcluir, btnLimpar, btnSair[kDadosGerais]}));
}

// Builds the second tab: payment terms in a grid, the participant, the contract's value and
// location, and the list of contracts. The grid has four columns, with captions in 0 and 2 and
// fields in 1 and 3, so each row holds two fields.
void frmContG::montarContratos(QWidget* aba)
{
    auto* v = new QVBoxLayout(aba);
    auto* g = new QGridLayout;
    lblPeriodicidade = ui::rotulo("lblPeriodicidade", QStringLiteral("Periodicidade"), aba);
    cmbPeriodicidade = ui::criar<ui::Combo>("cmbPeriodicidade", aba);
    btnBuscarPeriodicidade = ui::botao("btnBuscarPeriodicidade", QStringLiteral("..."), aba);
    lblTipoPagamento = ui::rotulo("lblTipoPagamento", QStringLiteral("Tipo de Pgto"), aba);
    cmbTipoPagamento = ui::lista("cmbTipoPagamento", aba);
    g->addWidget(lblPeriodicidade, 0, 0);
    // The combo and its search button share one cell through a nested row, which keeps the
    // four-column pattern intact.
    g->addLayout(ui::linhaCampo({cmbPeriodicidade, btnBuscarPeriodicidade}), 0, 1);
    g->addWidget(lblTipoPagamento, 0, 2);
    g->addWidget(cmbTipoPagamento, 0, 3);
    lblParcelas = ui::rotulo("lblParcelas", QStringLiteral("Qtde. de Parcelas"), aba);
    txtParcelas = ui::caixa("txtParcelas", aba, 3);
    lblDataPrimeiraParcela = ui::rotulo("lblDataPrimeiraParcela", QStringLiteral("Data 1º Parcela"), aba);
    txtDataPrimeiraParcela = caixaMascaraGrupo("txtDataPrimeiraParcela", QStringLiteral("##/##/####"), aba);
    g->addWidget(lblParcelas, 1, 0);
    g->addWidget(txtParcelas, 1, 1);
    g->addWidget(lblDataPrimeiraParcela, 1, 2);
    g->addWidget(txtDataPrimeiraParcela, 1, 3);
    lblDataInicial = ui::rotulo("lblDataInicial", QStringLiteral("Data inicial"), aba);
    txtDataInicial = caixaMascaraGrupo("txtDataInicial", QStringLiteral("##/##/####"), aba);
    lblDataFinal = ui::rotulo("lblDataFinal", QStringLiteral("Data Final"), aba);
    txtDataFinal = caixaMascaraGrupo("txtDataFinal", QStringLiteral("##/##/####"), aba);
    g->addWidget(lblDataInicial, 2, 0);
    g->addWidget(txtDataInicial, 2, 1);
    g->addWidget(lblDataFinal, 2, 2);
    g->addWidget(txtDataFinal, 2, 3);
    v->addLayout(g);

    fraCliente = ui::moldura("fraCliente", QStringLiteral("Cliente"), aba);
    // The participant takes slot 3 of the same arrays used for the people on the first tab, so
    // code that works by index can serve both tabs. The names are written out with "_3" to match
    // the suffix built in the loop there, and the parent is the frame, not the page.
    lblPessoa[3] = ui::rotulo("lblPessoa_3", QStringLiteral("Cliente"), fraCliente);
    txtCodigoPessoa[3] = ui::caixa("txtCodigoPessoa_3", fraCliente, 20);
    txtPessoa[3] = ui::caixa("txtPessoa_3", fraCliente, 18);
    cmbPessoa[3] = ui::criar<ui::Combo>("cmbPessoa_3", fraCliente);
    btnRaioCodigoPessoa[3] = ui::botao("btnRaioCodigoPessoa_3", QStringLiteral("»"), fraCliente);
    btnRaioPessoa[3] = ui::botao("btnRaioPessoa_3", QStringLiteral("»"), fraCliente);
    btnBuscarPessoa[3] = ui::botao("btnBuscarPessoa_3", QStringLiteral("..."), fraCliente);
    txtCodigoPessoa[3]->setMaximumWidth(90);
    txtPessoa[3]->setMaximumWidth(130);
    static_cast<QBoxLayout*>(fraCliente->layout())
        ->addLayout(ui::linhaCampo({txtCodigoPessoa[3], btnRaioCodigoPessoa[3], txtPessoa[3], btnRaioPessoa[3],
                                    cmbPessoa[3], btnBuscarPessoa[3]}));
    v->addWidget(fraCliente);

    auto* linha = new QHBoxLayout;
    fraValorContrato = ui::moldura("fraValorContrato", QStringLiteral("Valor do Contratro"), aba);
    txtValorContrato = ui::caixa("txtValorContrato", fraValorContrato, 15);
    fraValorContrato->layout()->addWidget(txtValorContrato);
    // This frame is kept only in a local variable, as nothing else in the class needs it. It
    // outlives the method because aba is its parent and deletes it.
    auto* fraLocalContrato = ui::moldura("fraLocalContrato", QStringLiteral("Localização do Contrato"), aba);
    panLocalContrato = ui::painel("panLocalContrato", fraLocalContrato);
    btnBuscarLocalContrato = ui::botao("btnBuscarLocalContrato", QStringLiteral("..."), fraLocalContrato);
    btnVisualizar = ui::botao("btnVisualizar", QStringLiteral("&Contrato"), fraLocalContrato);
    static_cast<QBoxLayout*>(fraLocalContrato->layout())
        ->addLayout(ui::linhaCampo({panLocalContrato, btnBuscarLocalContrato, btnVisualizar}));
    linha->addWidget(fraValorContrato);
    // The stretch of 1 gives the spare width to the location frame, while the value frame, with
    // stretch 0, stays near its natural size.
    linha->addWidget(fraLocalContrato, 1);
    v->addLayout(linha);

    grdContrato = ui::criar<ui::Grade>("grdContrato", aba);
    // The list of contracts takes the spare height here, so this tab needs no addStretch to hold
    // its buttons at the bottom.
    v->addWidget(grdContrato, 1);
    // The letter after each ampersand is the Alt shortcut. G, E and L here and C on btnVisualizar
    // must stay different within the tab, since Qt does not click a button when its shortcut is
    // ambiguous.
    btnGravarContrato = ui::botao("btnGravarContrato", QStringLiteral("&Gravar"), aba);
    btnExcluirContrato = ui::botao("btnExcluirContrato", QStringLiteral("&Excluir"), aba);
    btnLimparContrato = ui::botao("btnLimparContrato", QStringLiteral("&Limpar"), aba);
    v->addLayout(ui::linhaBotoes({btnGravarContrato, btnExcluirContrato, btnLimparContrato, btnSair[kContratos]}));
}

// Builds the third tab: a frame of summary labels above a frame with the installment grid. It has
// no input boxes of its own.
void frmContG::montarResumo(QWidget* aba)
{
    auto* v = new QVBoxLayout(aba);
    // g goes in null and has to come back from ui::molduraGrade pointing to the frame's grid,
    // because the next call uses it to place the labels.
    QGridLayout* g = nullptr;
    auto* fra = ui::molduraGrade("fraResumo", QStringLiteral("Resumo"), aba, g);
    // Each entry holds the address of a label member, its object name and its caption. Passing the
    // address lets the helper store the new label in the member, so a new summary line needs both
    // a member in the class and an entry here.
    contratos_tela::disporResumo(fra, g,
                                 {{&lblResumoCliente, "lblResumoCliente", "Cliente"},
                                  {&lblResumoResponsavel, "lblResumoResponsavel", "Responsável"},
                                  {&lblResumoNumeroContrato, "lblResumoNumeroContrato", "Número do Contrato"},
                                  {&lblResumoCondicoes, "lblResumoCondicoes", "Tipo de Pagamento"},
                                  {&lblResumoPeriodicidade, "lblResumoPeriodicidade", "Periodicidade"},
                                  {&lblResumoValorContrato, "lblResumoValorContrato", "Valor do Contratro"},
                                  {&lblResumoVigenciaInicial, "lblResumoVigenciaInicial", "Data Vigencia inicial"},
                                  {&lblResumoVigenciaFinal, "lblResumoVigenciaFinal", "Data Vigencia Final"},
                                  {&lblResumoTotalParticipantes, "lblResumoTotalParticipantes",
                                   "Total de Participantes"},
                                  {&lblResumoTotalAtividade, "lblResumoTotalAtividade", "Total de Atividades"}});
    v->addWidget(fra);
    auto* parcelas = ui::moldura("fraParcelas", QStringLiteral("Parcelas"), aba);
    grdPagamento = ui::criar<ui::Grade>("grdPagamento", parcelas);
    // The minimum of 150 pixels keeps some installment rows visible when the window is small;
    // above that, the stretch of 1 given to the frame lets the grid grow.
    grdPagamento->setMinimumHeight(150);
    parcelas->layout()->addWidget(grdPagamento);
    v->addWidget(parcelas, 1);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), aba);
    // As on the other tabs, the btnSair slot must already hold its button when the row is built.
    v->addLayout(ui::linhaBotoes({btnImprimir, btnSair[kResumoFinanceiro]}));
}
