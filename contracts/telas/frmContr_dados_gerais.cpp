// The tab "Dados Gerais" of the contract form: its controls.
#include "contracts/telas/frmContr.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"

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

namespace {

// Gives the contract's date boxes one shared mask. Its pattern has the same shape as the
// dd/MM/yyyy format that calcularObjeto and msMontarResumoFinanceiro use to parse txtDataInicial,
// so changing the mask alone would make those reads yield invalid dates.
ui::CaixaMascara* caixaDataContrato(const char* nome, QWidget* pai)
{
    auto* c = ui::criar<ui::CaixaMascara>(nome, pai);
    c->definirMascara(QStringLiteral("##/##/####"));
    return c;
}

// Creates one radio button and registers it in the group under indice, the number that stands for
// the choice inside the group. Registration does not place the button on screen, so it is returned
// for the caller to add to a layout. The pai passed should be the frame that holds the whole
// choice.
QRadioButton* opcaoContrato(ui::GrupoOpcoes* grupo, int indice, const char* nome, const QString& texto, QWidget* pai)
{
    auto* o = ui::criar<QRadioButton>(nome, pai);
    o->setText(texto);
    grupo->adicionar(indice, o);
    return o;
}

} // namespace

// Builds the tab from top to bottom in a grid of four columns, mostly caption, field, caption,
// field, on rows 0 to 12. It only creates and places controls and connects no signals. It must run
// before methods that read these members, such as escolherServico, which takes the client from
// cmbPessoa[0]. btnSair[kDadosGerais] is used here but not created, so it has to exist already.
void frmContr::montarDadosGerais(QWidget* aba)
{
    auto* v = new QVBoxLayout(aba);
    // The grid has no parent while it is being filled; the addLayout call near the end hands it to
    // v, which is already installed on the tab. The controls get the tab as their parent at
    // creation, so Qt destroys them together with it.
    auto* g = new QGridLayout;
    lblNumero = ui::rotulo("lblNumero", QStringLiteral("Transação"), aba);
    txtNumero = ui::caixa("txtNumero", aba, 10);
    bntRaioNumero = ui::botao("bntRaioNumero", QStringLiteral("»"), aba);
    btnBinoculoNumero = ui::botao("btnBinoculoNumero", QStringLiteral("?"), aba);
    lblDataTransacao = ui::rotulo("lblDataTransacao", QStringLiteral("Data do Contrato"), aba);
    txtDataTransacao = caixaDataContrato("txtDataTransacao", aba);
    g->addWidget(lblNumero, 0, 0);
    g->addLayout(ui::linhaCampo({txtNumero, bntRaioNumero, btnBinoculoNumero}), 0, 1);
    g->addWidget(lblDataTransacao, 0, 2);
    g->addWidget(txtDataTransacao, 0, 3);
    // The order fixes the meaning of the index in all the person arrays: 0 is the client, 1 the
    // seller, 2 the person responsible. Other methods rely on it, for instance by reading the
    // client's id from the tag of cmbPessoa[0], so reordering the captions means changing those
    // readers too.
    const QString rotulos[] = {QStringLiteral("Cliente"), QStringLiteral("Vendedor"), QStringLiteral("Responsável")};
    for (int i = 0; i < 3; ++i) {
        // The suffix starts at 0 here, unlike the object fields, which count from 1. For i = 2 it
        // is "_2", giving "lblPessoa_2" on grid row 3, which is why the next fixed row is 4. Each
        // joined name is a temporary that lives only until its statement ends, so the pointer from
        // constData must not be kept.
        const QByteArray n = "_" + QByteArray::number(i);
        lblPessoa[size_t(i)] = ui::rotulo(("lblPessoa" + n).constData(), rotulos[i], aba);
        txtCodigoPessoa[size_t(i)] = ui::caixa(("txtCodigoPessoa" + n).constData(), aba, 20);
        txtPessoa[size_t(i)] = ui::caixa(("txtPessoa" + n).constData(), aba, 18);
        cmbPessoa[size_t(i)] = ui::criar<ui::Combo>(("cmbPessoa" + n).constData(), aba);
        btnRaioCodigoPessoa[size_t(i)] = ui::botao(("btnRaioCodigoPessoa" + n).constData(), QStringLiteral("»"), aba);
        btnRaioPessoa[size_t(i)] = ui::botao(("btnRaioPessoa" + n).constData(), QStringLiteral("»"), aba);
        btnBuscarPessoa[size_t(i)] = ui::botao(("btnBuscarPessoa" + n).constData(), QStringLiteral("..."), aba);
        txtCodigoPessoa[size_t(i)]->setMaximumWidth(90);
        txtPessoa[size_t(i)]->setMaximumWidth(130);
        g->addWidget(lblPessoa[size_t(i)], i + 1, 0);
        // The six controls share one cell that spans columns 1 to 3, leaving column 0 for the
        // caption.
        g->addLayout(ui::linhaCampo({txtCodigoPessoa[size_t(i)], btnRaioCodigoPessoa[size_t(i)], txtPessoa[size_t(i)],
                                     btnRaioPessoa[size_t(i)], cmbPessoa[size_t(i)], btnBuscarPessoa[size_t(i)]}),
                     i + 1, 1, 1, 3);
    }
    lblSituacao = ui::rotulo("lblSituacao", QStringLiteral("Situação"), aba);
    cmbSituacao = ui::lista("cmbSituacao", aba);
    lblProjeto = ui::rotulo("lblProjeto", QStringLiteral("Projeto"), aba);
    cmbProjeto = ui::criar<ui::Combo>("cmbProjeto", aba);
    btnBuscarProjeto = ui::botao("btnBuscarProjeto", QStringLiteral("..."), aba);
    g->addWidget(lblSituacao, 4, 0);
    g->addWidget(cmbSituacao, 4, 1);
    g->addWidget(lblProjeto, 4, 2);
    g->addLayout(ui::linhaCampo({cmbProjeto, btnBuscarProjeto}), 4, 3);

    // Each pair of options gets its own frame as parent. Qt makes radio buttons with the same
    // parent exclude one another by default, so a common parent could let a choice of due day undo
    // the choice of contract type.
    auto* fraTipo = ui::moldura("fraTipoContrato", QString(), aba);
    optTipoContrato = new ui::GrupoOpcoes(this);
    auto* lt = new QHBoxLayout;
    lt->addWidget(opcaoContrato(optTipoContrato, 0, "optTipoContrato_0", QStringLiteral("Determinado"), fraTipo));
    lt->addWidget(opcaoContrato(optTipoContrato, 1, "optTipoContrato_1", QStringLiteral("Indeterminado"), fraTipo));
    // addLayout belongs to QBoxLayout and not to QLayout, hence the cast. It is not checked at run
    // time, so the frame returned by ui::moldura must have a box layout.
    static_cast<QBoxLayout*>(fraTipo->layout())->addLayout(lt);
    auto* fraDia = ui::moldura("fraDiaVencimento", QString(), aba);
    optDiaVencimento = new ui::GrupoOpcoes(this);
    auto* ld = new QHBoxLayout;
    ld->addWidget(opcaoContrato(optDiaVencimento, 0, "optDiaVencimento_0", QStringLiteral("Fixo"), fraDia));
    ld->addWidget(opcaoContrato(optDiaVencimento, 1, "optDiaVencimento_1", QStringLiteral("Corrido"), fraDia));
    static_cast<QBoxLayout*>(fraDia->layout())->addLayout(ld);
    g->addWidget(fraTipo, 5, 0, 1, 2);
    g->addWidget(fraDia, 5, 2, 1, 2);

    lblCusto = ui::rotulo("lblCusto", QStringLiteral("C. Custo"), aba);
    cmbCusto = ui::lista("cmbCusto", aba);
    lblTipoPagamento = ui::rotulo("lblTipoPagamento", QStringLiteral("Tipo de Pgto"), aba);
    cmbTipoPagamento = ui::lista("cmbTipoPagamento", aba);
    g->addWidget(lblCusto, 6, 0);
    g->addWidget(cmbCusto, 6, 1);
    g->addWidget(lblTipoPagamento, 6, 2);
    g->addWidget(cmbTipoPagamento, 6, 3);
    panLocalContrato = ui::painel("panLocalContrato", aba);
    btnBuscarLocalContrato = ui::botao("btnBuscarLocalContrato", QStringLiteral("..."), aba);
    btnVisualizar = ui::botao("btnVisualizar", QStringLiteral("Visualizar"), aba);
    g->addWidget(ui::rotulo("lblLocalContrato", QStringLiteral("Localização do Contrato"), aba), 7, 0);
    g->addLayout(ui::linhaCampo({panLocalContrato, btnBuscarLocalContrato, btnVisualizar}), 7, 1, 1, 3);
    lblPeriodicidade = ui::rotulo("lblPeriodicidade", QStringLiteral("Periodicidade"), aba);
    cmbPeriodicidade = ui::criar<ui::Combo>("cmbPeriodicidade", aba);
    btnBuscarPeriodicidade = ui::botao("btnBuscarPeriodicidade", QStringLiteral("..."), aba);
    lblParcelas = ui::rotulo("lblParcelas", QStringLiteral("Qtde. de Parcelas"), aba);
    txtParcelas = ui::caixa("txtParcelas", aba, 3);
    g->addWidget(lblPeriodicidade, 8, 0);
    g->addLayout(ui::linhaCampo({cmbPeriodicidade, btnBuscarPeriodicidade}), 8, 1);
    g->addWidget(lblParcelas, 8, 2);
    g->addWidget(txtParcelas, 8, 3);
    lblDataPrimeiraParcela = ui::rotulo("lblDataPrimeiraParcela", QStringLiteral("Data 1º Parcela"), aba);
    txtDataPrimeiraParcela = caixaDataContrato("txtDataPrimeiraParcela", aba);
    lblDataInicial = ui::rotulo("lblDataInicial", QStringLiteral("Data inicial"), aba);
    txtDataInicial = caixaDataContrato("txtDataInicial", aba);
    lblDataFinal = ui::rotulo("lblDataFinal", QStringLiteral("Data Final"), aba);
    txtDataFinal = caixaDataContrato("txtDataFinal", aba);
    g->addWidget(lblDataPrimeiraParcela, 9, 0);
    g->addWidget(txtDataPrimeiraParcela, 9, 1);
    g->addWidget(lblDataInicial, 9, 2);
    // The final date shares the cell of the initial date because the first instalment already
    // takes the left half of this row.
    g->addLayout(ui::linhaCampo({txtDataInicial, lblDataFinal, txtDataFinal}), 9, 3);
    lblValorContrato = ui::rotulo("lblValorContrato", QStringLiteral("Valor do Contratro"), aba);
    // The user can type here, but for a stored contract mfAtualizaValorContrato replaces the text
    // with the sum of the instalments each time the payment grid is rebuilt.
    txtValorContrato = ui::caixa("txtValorContrato", aba, 15);
    lblAdiantamento = ui::rotulo("lblAdiantamento", QStringLiteral("Adiantamento"), aba);
    txtAdiantamento = ui::caixa("txtAdiantamento", aba, 15);
    g->addWidget(lblValorContrato, 10, 0);
    g->addWidget(txtValorContrato, 10, 1);
    g->addWidget(lblAdiantamento, 10, 2);
    g->addWidget(txtAdiantamento, 10, 3);
    txtObservacao = ui::criar<QPlainTextEdit>("txtObservacao", aba);
    txtObservacao->setMaximumHeight(60);
    g->addWidget(ui::rotulo("lblObservacao", QStringLiteral("Observação"), aba), 11, 0);
    g->addWidget(txtObservacao, 11, 1, 1, 3);
    lblTotaldeAtividades = ui::rotulo("lblTotaldeAtividades", QStringLiteral("Atividades"), aba);
    // This panel receives the number of objects in the contract from msMontarObjeto, while
    // lblTotalParticipantes receives the formatted result of mfPegarContratoValorMensal.
    // msMontarResumoFinanceiro copies both texts to the summary tab, so they must be up to date
    // before it runs.
    lblTotalAtividades = ui::painel("lblTotalAtividades", aba, Qt::AlignRight, 80);
    lblResumo = ui::rotulo("lblResumo", QStringLiteral("Participantes"), aba);
    lblTotalParticipantes = ui::painel("lblTotalParticipantes", aba, Qt::AlignRight, 80);
    g->addLayout(ui::linhaCampo({lblTotaldeAtividades, lblTotalAtividades, lblResumo, lblTotalParticipantes}), 12, 1, 1,
                 3);
    v->addLayout(g);
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), aba);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), aba);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), aba);
    // The stretch takes up the spare height and so keeps the buttons at the bottom edge when the
    // form grows.
    v->addStretch();
    v->addLayout(ui::linhaBotoes({btnGravar, btnExcluir, btnLimpar, btnSair[kDadosGerais]}));
}
