/*
 * Keeps one loan contract on the screen: creates or changes it, loads it by number or from a
 * search, deletes it, prints it and lists its installments. id_ ties the steps together: 0 means a
 * new contract, and loading or saving sets it for the grid, deletion and printing. gravar() checks
 * the fields, gathers them with lerTela(), saves, then rebuilds the grid. msMontar() clears the
 * screen before filling it. msMontarGridParcelas() runs last in both, because it also decides
 * whether the contract may still be saved or deleted.
 */
#include "treasury/telas/frmEmprestimo.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/moldura_relatorio.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/teclado.h"
#include "treasury/telas/frmEmprestimoConsultar.h"
#include "treasury/telas/rpt_emprestimos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace tesouraria;
using contas::telas::caixaData;
using contas::telas::caixaValor;
using contas::telas::comboPesquisa;
using contas::telas::dataDe;
using contas::telas::esvaziar;
using contas::telas::mostrarData;
using contas::telas::valorDe;

namespace {

// Shared by the creditor list and the lookup by document, so that both accept the same classes.
const QString ksClassesCredor = QStringLiteral("1,2,3,4,6,7,8,9,10,11");

// A titled frame that takes a layout of its own.
QGroupBox* quadroEmprestimo(const char* nome, const QString& titulo, QWidget* pai)
{
    auto* q = ui::criar<QGroupBox>(nome, pai);
    q->setTitle(titulo);
    return q;
}

// QString::number() writes a point whatever the locale, so it is swapped for a comma: 2.5 becomes
// "2,50". There is no thousands separator.
QString taxaNaTela(double taxa) { return QString::number(taxa, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

// A chart account combo of one direction: a choice keeps its id in the Tag and moves on.
void ligarPlano(ui::Combo* c, QLabel* rotulo, long senso, QWidget* pai)
{
    // Captures by value, because the handler outlives this call and a reference to the parameters
    // would dangle. With pai as context, the connection ends when the form is destroyed.
    QObject::connect(c, &ui::Combo::abrindoLista, pai, [=] { gfMontarComboPlanoConta(c, rotulo, senso); });
    QObject::connect(c, &ui::Combo::clique, pai, [c] {
        // Cleared before the test, so a click that is not a finished choice, such as an arrow key
        // move, does not leave the id of the earlier account behind.
        c->definirTag(0);
        if (ui::Combo::navegandoComSetas() || c->indice() < 0) return;
        c->definirTag(c->dadoSelecionado());
        ui::enviarTab();
    });
}

// Shows a saved account without reading the chart: the combo gets a text and a Tag but no selected
// row. This is why lerTela() reads the Tag.
void mostrarPlano(ui::Combo* c, long id, const QString& descricao)
{
    c->limpar();
    c->definirTexto(descricao);
    c->definirTag(id);
}

} // namespace

frmEmprestimo::frmEmprestimo(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmEmprestimo"));
    setWindowTitle(QStringLiteral("Capital de Giro / Emprestimos"));
    auto* principal = new QVBoxLayout(this);
    QLabel* cabecalho =
        ui::rotulo("lblCabecalho", QStringLiteral("Controles de Contratos de Emprestimos e Capital de Giro"), this);
    cabecalho->setAlignment(Qt::AlignCenter);
    QFont fonte = cabecalho->font();
    fonte.setBold(true);
    cabecalho->setFont(fonte);
    principal->addWidget(cabecalho);

    fraCliente = quadroEmprestimo("fraCliente", QStringLiteral("Pessoa / Credor"), this);
    contas::telas::RegrasPessoa regras;
    regras.classesLista = [] { return ksClassesCredor; };
    regras.incluirEmpresa = true;
    regras.somenteHabilitadas = true;
    regras.classesLocalizar = [] { return ksClassesCredor; };
    regras.aoLocalizar = [] { ui::enviarTab(); };
    credor = contas::telas::criarCampoPessoa(fraCliente, QStringLiteral("CNPJ/CPF"), regras);
    btnBuscarCliente = ui::botao("btnBuscarCliente", QStringLiteral("Cadastro"), fraCliente);
    auto* lc = new QHBoxLayout(fraCliente);
    lc->addWidget(credor.lblCliente);
    lc->addWidget(credor.txtCliente);
    lc->addWidget(credor.btnRaioCliente);
    lc->addWidget(credor.cmbCliente, 1);
    lc->addWidget(btnBuscarCliente);
    principal->addWidget(fraCliente);

    auto* chave = new QGridLayout;
    lblCusto = ui::rotulo("lblCusto", QStringLiteral("C. Custo"), this);
    cmbCusto = ui::lista("cmbCusto", this);
    lblNumero = ui::rotulo("lblNumero", QStringLiteral("Transação"), this);
    txtNumero = ui::caixa("txtNumero", this, 10);
    bntRaioNumero = ui::botao("bntRaioNumero", QStringLiteral("..."), this);
    btnBinoculoNumero = ui::botao("btnBinoculoNumero", QStringLiteral("Pesquisar"), this);
    lblDataTransacao = ui::rotulo("lblDataTransacao", QStringLiteral("Data do Crédito em Conta"), this);
    txtDataTransacao = caixaData("txtDataTransacao", this);
    chave->addWidget(lblCusto, 0, 0);
    chave->addWidget(cmbCusto, 0, 1);
    chave->addWidget(lblNumero, 0, 2);
    chave->addLayout(ui::linhaCampo({txtNumero, bntRaioNumero, btnBinoculoNumero}), 0, 3);
    chave->addWidget(lblDataTransacao, 0, 4);
    chave->addWidget(txtDataTransacao, 0, 5);
    chave->setColumnStretch(1, 1);
    principal->addLayout(chave);

    QGroupBox* fraCredito = quadroEmprestimo("fraCredito", QStringLiteral("Dados do Crédito / Contrato"), this);
    auto* gc = new QGridLayout(fraCredito);
    QGroupBox* fraConta = quadroEmprestimo("fraConta", QStringLiteral("Conta de Negociação"), fraCredito);
    auto* lco = new QHBoxLayout(fraConta);
    // Option 0 is the cash box and 1 the bank. msLimpar() marks 1 and imprimir() tests 0, so the
    // ids have to change together.
    optConta = new ui::GrupoOpcoes(this);
    lco->addWidget(contas::telas::opcao(optConta, 0, "optConta", QStringLiteral("Caixa"), fraConta));
    lco->addWidget(contas::telas::opcao(optConta, 1, "optConta", QStringLiteral("Banco"), fraConta));
    gc->addWidget(fraConta, 0, 0, 2, 1);
    chkBaixa = ui::marca("chkBaixa", QStringLiteral("Débito Conta/Baixa Aut."), fraCredito);
    gc->addWidget(chkBaixa, 0, 1);
    lblTipo = ui::rotulo("lblTipo", QStringLiteral("Tipo Doc. Pagto."), fraCredito);
    cmbTipo = ui::lista("cmbTipo", fraCredito);
    gc->addWidget(lblTipo, 0, 2);
    gc->addWidget(cmbTipo, 0, 3);
    lblDescricao = ui::rotulo("lblDescricao", QStringLiteral("Descrição do Crédito"), fraCredito);
    txtDescricao = ui::caixa("txtDescricao", fraCredito, 150);
    gc->addWidget(lblDescricao, 1, 1);
    gc->addWidget(txtDescricao, 1, 2, 1, 2);
    lblNumeroContrato = ui::rotulo("lblNumeroContrato", QStringLiteral("Nº Contrato"), fraCredito);
    txtNumeroContrato = ui::caixa("txtNumeroContrato", fraCredito, 100);
    lblConta = ui::rotulo("lblConta", QStringLiteral("Conta Credito/Débito"), fraCredito);
    cmbConta = comboPesquisa("cmbConta", fraCredito);
    gc->addWidget(lblNumeroContrato, 2, 0);
    gc->addWidget(txtNumeroContrato, 2, 1);
    gc->addWidget(lblConta, 2, 2);
    gc->addWidget(cmbConta, 2, 3);
    gc->setColumnStretch(3, 1);
    principal->addWidget(fraCredito);

    auto* fig = new QGridLayout;
    lblValorCredito = ui::rotulo("lblValorCredito", QStringLiteral("Valor Crédito em Conta"), this);
    txtValorCredito = caixaValor("txtValorCredito", this);
    cmbPlanoReceita = comboPesquisa("cmbPlanoReceita", this);
    lblJuros = ui::rotulo("lblJuros", QStringLiteral("Encargos (Juros + Despesas)"), this);
    panJuros = ui::painel("panJuros", this, Qt::AlignRight | Qt::AlignVCenter, 110);
    cmbPlanoDespesasJuros = comboPesquisa("cmbPlanoDespesasJuros", this);
    lblEmprestimo = ui::rotulo("lblEmprestimo", QStringLiteral("Credito (Principal + Encargos)"), this);
    panEmprestimo = ui::painel("panEmprestimo", this, Qt::AlignRight | Qt::AlignVCenter, 110);
    cmbPlanoDespesasTotal = comboPesquisa("cmbPlanoDespesasTotal", this);
    // One row per figure: label, value and the chart account it is booked under. The account
    // combos have no label of their own, so ligarPlano() and mfConsistirContrato() use the
    // figure's label for them.
    const std::tuple<QLabel*, QWidget*, ui::Combo*> linhas[] = {{lblValorCredito, txtValorCredito, cmbPlanoReceita},
                                                                {lblJuros, panJuros, cmbPlanoDespesasJuros},
                                                                {lblEmprestimo, panEmprestimo, cmbPlanoDespesasTotal}};
    int l = 0;
    for (auto [rotulo, campo, plano] : linhas) {
        fig->addWidget(rotulo, l, 0);
        fig->addWidget(campo, l, 1);
        fig->addWidget(plano, l, 2);
        ++l;
    }
    lblQuantidadeParcelas = ui::rotulo("lblQuantidadeParcelas", QStringLiteral("Quantidade de Parcelas"), this);
    txtQuantidadeParcelas = ui::caixa("txtQuantidadeParcelas", this, 4);
    lblTaxaJurosReal = ui::rotulo("lblTaxaJurosReal", QStringLiteral("Taxa Real de Juros (%)"), this);
    panTaxaJurosReal = ui::painel("panTaxaJurosReal", this, Qt::AlignRight | Qt::AlignVCenter, 80);
    lblValorParcela = ui::rotulo("lblValorParcela", QStringLiteral("Valor de Cada Parcela"), this);
    txtValorParcela = caixaValor("txtValorParcela", this);
    lblDataPrimeiroVencimento = ui::rotulo("lblDataPrimeiroVencimento", QStringLiteral("Vcto Primeira Parcela"), this);
    txtDataPrimeiroVencimento = caixaData("txtDataPrimeiroVencimento", this);
    lblDias = ui::rotulo("lblDias", QStringLiteral("Dias entre Vencimentos"), this);
    txtDias = ui::caixa("txtDias", this, 4);
    fig->addWidget(lblQuantidadeParcelas, 0, 3);
    fig->addWidget(txtQuantidadeParcelas, 0, 4);
    fig->addWidget(lblTaxaJurosReal, 0, 5);
    fig->addWidget(panTaxaJurosReal, 0, 6);
    fig->addWidget(lblValorParcela, 1, 3);
    fig->addWidget(txtValorParcela, 1, 4);
    fig->addWidget(lblDataPrimeiroVencimento, 2, 3);
    fig->addWidget(txtDataPrimeiroVencimento, 2, 4);
    fig->addWidget(lblDias, 2, 5);
    fig->addWidget(txtDias, 2, 6);
    fig->setColumnStretch(2, 1);
    principal->addLayout(fig);

    QGroupBox* fraPagar = quadroEmprestimo("fraPagar", QStringLiteral("Débito (Parcelas Contas a pagar)"), this);
    auto* lp = new QVBoxLayout(fraPagar);
    grdPagar = ui::criar<ui::Grade>("grdPagar", fraPagar);
    grdPagar->definirSelecaoPorLinha(true);
    lp->addWidget(grdPagar);
    principal->addWidget(fraPagar, 1);

    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnExcluir, btnImprimir, btnLimpar, btnSair}));

    conta_ = {optConta, lblConta, cmbConta, false};
    tesouraria::telas::ligarCampoConta(conta_, this);
    connect(cmbConta, &ui::Combo::clique, this, [this] {
        // The selection also changes while the user moves with the arrow keys; the focus may leave
        // the combo once a row is really chosen.
        if (ui::Combo::navegandoComSetas() || cmbConta->indice() < 0) return;
        ui::focarSePuder(txtValorParcela);
    });
    ligarPlano(cmbPlanoReceita, lblValorCredito, 1, this);
    ligarPlano(cmbPlanoDespesasJuros, lblJuros, 2, this);
    ligarPlano(cmbPlanoDespesasTotal, lblEmprestimo, 2, this);
    connect(cmbCusto, &ui::Combo::abrindoLista, this, [this] {
        // The list is read again when it opens, so the current choice is remembered by id and
        // restored afterwards. An index would not do, since a new record can shift the rows.
        // cmbTipo below works the same way.
        const long escolhido = cmbCusto->dadoSelecionado();
        gfMontarComboFixa(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                          QStringLiteral("Descricao"), false, {}, false);
        gfPosicionarCombo(cmbCusto, escolhido);
    });
    connect(cmbTipo, &ui::Combo::abrindoLista, this, [this] {
        const long escolhido = cmbTipo->dadoSelecionado();
        gfMontarComboFixa(cmbTipo, lblTipo, QStringLiteral("TipoLancamento"), QStringLiteral("TipoLancamentoID"),
                          QStringLiteral("Descricao"), false, {}, false);
        gfPosicionarCombo(cmbTipo, escolhido);
    });

    ui::enterPressiona(txtNumero, bntRaioNumero);
    // Enter in these fields goes straight to saving, so mfConsistirContrato() has to cope with
    // fields the user has not visited yet.
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtDataTransacao, txtDescricao, txtNumeroContrato, txtValorCredito,
                                         txtQuantidadeParcelas, txtValorParcela, txtDataPrimeiroVencimento, txtDias})
        ui::enterPressiona(w, btnGravar);
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtNumero, txtDataTransacao, txtDescricao, txtNumeroContrato, txtValorCredito,
                                         txtQuantidadeParcelas, txtValorParcela, txtDataPrimeiroVencimento, txtDias})
        ui::selecionarAoFocar(w);
    // These three fields are the inputs of msCalcular(); leaving any of them refreshes the totals
    // and the rate.
    for (QWidget* w : std::initializer_list<QWidget*>{txtValorCredito, txtValorParcela, txtQuantidadeParcelas})
        ui::aoPerderFoco(w, [this] { msCalcular(); });

    connect(btnBuscarCliente, &QPushButton::clicked, this,
            [] { comum::abrirJanela(QStringLiteral("frmcli"), {.gsParametro1 = QStringLiteral("CAD")}); });
    // The typed number is checked here because msMontar() does not check it; pesquisar() also
    // calls msMontar(), with an id that was chosen from a list.
    connect(bntRaioNumero, &QPushButton::clicked, this, [this] {
        const int n = giNivelExperiencia;
        if (!gfConsistirCampoObrigatorio(txtNumero, lblNumero, n)
            || !gfConsistirCampoNumericoOpcional(txtNumero, lblNumero, n))
            return;
        msMontar();
    });
    connect(btnBinoculoNumero, &QPushButton::clicked, this, [this] { pesquisar(); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { gravar(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { excluir(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        ui::focarSePuder(txtNumero);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

// The form's Tag holds the permission passed on when saving and deleting; an unset Tag gives 0.
qint16 frmEmprestimo::permissao() const { return qint16(tag().toInt()); }

void frmEmprestimo::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

// Fills both fixed lists and selects their first row, so a new contract starts with a choice made.
// An empty table leaves no selection, and consistirTipo() then refuses the payment type.
void frmEmprestimo::listarFixas()
{
    gfMontarComboFixa(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                      QStringLiteral("Descricao"), false, {}, false);
    gfMontarComboFixa(cmbTipo, lblTipo, QStringLiteral("TipoLancamento"), QStringLiteral("TipoLancamentoID"),
                      QStringLiteral("Descricao"), false, {}, false);
    for (ui::Combo* c : {cmbCusto, cmbTipo})
        if (c->quantidade() > 0) c->definirIndice(0);
}

// Returns the screen to a new, empty contract. msMontar() also calls it before filling, so a field
// added to the form has to be reset here or it would keep the value of the previous contract.
void frmEmprestimo::msLimpar()
{
    listarFixas();
    txtNumero->clear();
    // From here on gravar() sends id 0, a new contract, and excluir() does nothing.
    id_ = 0;
    txtDataTransacao->definirTexto(QString());
    txtDataPrimeiroVencimento->definirTexto(QString());
    contas::telas::limparPessoa(credor);
    for (QLineEdit* c : {txtDescricao, txtNumeroContrato, txtQuantidadeParcelas}) c->clear();
    txtValorCredito->definirTexto(QString());
    txtValorParcela->definirTexto(QString());
    optConta->marcar(1);
    chkBaixa->setChecked(false);
    esvaziar(cmbConta);
    txtDias->setText(QStringLiteral("30"));
    for (QLabel* p : {panJuros, panEmprestimo, panTaxaJurosReal}) p->clear();
    for (ui::Combo* c : {cmbPlanoReceita, cmbPlanoDespesasJuros, cmbPlanoDespesasTotal}) esvaziar(c);
    msConfigurarGridPagar();
    // The contract shown before may have had payments, in which case msMontarGridParcelas() turned
    // these buttons off.
    btnGravar->setEnabled(true);
    btnExcluir->setEnabled(true);
}

// Works out total, charges and real rate from the credit, the installment value and the count, for
// display; lerTela() does not send these panels. An empty or unreadable count becomes 0 through
// toInt(), so the calculation also runs with 0 while the form is half filled.
void frmEmprestimo::msCalcular()
{
    const int quantidade = txtQuantidadeParcelas->text().trimmed().toInt();
    const FigurasEmprestimo f = gfCalcularEmprestimo(valorDe(txtValorCredito), valorDe(txtValorParcela), quantidade);
    panEmprestimo->setText(gfFormatarValor(f.total));
    panJuros->setText(gfFormatarValor(f.encargos));
    panTaxaJurosReal->setText(taxaNaTela(f.taxa));
}

// Asks for a selected row with a positive id, so a row without a real id does not pass. A failure
// colours the label, beeps, writes the footer and moves the focus; level 1 users also get a box.
// Success puts the label back to black.
bool frmEmprestimo::consistirTipo()
{
    if (cmbTipo->indice() < 0 || cmbTipo->dadoSelecionado() <= 0) {
        ui::definirCorRotulo(lblTipo, kCorFalhaCampo);
        ui::dialogos().beep();
        const QString m = QStringLiteral("O campo ") + lblTipo->text() + QStringLiteral(" deve ser selecionado.");
        gfMostrarMensagemRodape(m);
        if (giNivelExperiencia == 1) ui::dialogos().mensagem(m, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
        ui::focarSePuder(cmbTipo);
        return false;
    }
    ui::definirCorRotulo(lblTipo, Qt::black);
    return true;
}

bool frmEmprestimo::mfConsistirContrato()
{
    const int n = giNivelExperiencia;
    // The numeric check is the optional kind, so the mandatory check runs first to stop an empty
    // field.
    auto numerico = [n](QWidget* c, QWidget* r) {
        return gfConsistirCampoObrigatorio(c, r, n) && gfConsistirCampoNumericoOpcional(c, r, n);
    };
    // The chain short-circuits: the first failing field ends it, and the later ones are not
    // examined or reported. The order therefore decides which field the user is sent to first,
    // here the date and the cost centre.
    if (!gfConsistirCampoData(txtDataTransacao, lblDataTransacao, n) || !gfConsistirCampoLista(cmbCusto, lblCusto, n)
        || !gfConsistirCampoPesquisa(credor.cmbCliente, credor.lblCliente, n, btnBuscarCliente)
        || !gfConsistirCampoObrigatorio(txtDescricao, lblDescricao, n)
        || !gfConsistirCampoObrigatorio(txtNumeroContrato, lblNumeroContrato, n) || !consistirTipo()
        || !gfConsistirCampoPesquisa(cmbConta, lblConta, n) || !numerico(txtValorParcela, lblValorParcela)
        || !numerico(txtValorCredito, lblValorCredito) || !gfConsistirCampoPesquisa(cmbPlanoReceita, lblValorCredito, n)
        || !numerico(txtQuantidadeParcelas, lblQuantidadeParcelas)
        || !gfConsistirCampoPesquisa(cmbPlanoDespesasJuros, lblJuros, n) || !numerico(txtDias, lblDias)
        || !gfConsistirCampoPesquisa(cmbPlanoDespesasTotal, lblEmprestimo, n)
        || !gfConsistirCampoData(txtDataPrimeiroVencimento, lblDataPrimeiroVencimento, n))
        return false;
    // Enter in a figure field can start the save while the field still has the focus, before its
    // loss would recalculate. This brings the panels in line with what is about to be saved.
    msCalcular();
    return true;
}

// Gathers the screen into one record. It checks nothing, and toInt() turns unreadable text into 0,
// so mfConsistirContrato() has to pass first. id_ goes along, which tells the save whether the
// contract is new.
Emprestimo frmEmprestimo::lerTela() const
{
    Emprestimo e;
    e.id = id_;
    e.centroCustoId = cmbCusto->dadoSelecionado();
    e.pessoaId = contas::telas::pessoaEscolhida(credor);
    e.data = dataDe(txtDataTransacao);
    e.descricao = txtDescricao->text().trimmed();
    e.numeroContrato = txtNumeroContrato->text().trimmed();
    e.conta = tesouraria::telas::contaEscolhida(conta_);
    e.baixaAutomatica = chkBaixa->isChecked();
    e.tipoPagamentoId = cmbTipo->dadoSelecionado();
    e.valorCadaParcela = valorDe(txtValorParcela);
    e.valorCredito = valorDe(txtValorCredito);
    // The accounts come from the Tags, filled by a choice in the list or by mostrarPlano(); after
    // loading, the combos have no selected row to ask.
    e.planoCredito = cmbPlanoReceita->tag().toLong();
    e.planoJuros = cmbPlanoDespesasJuros->tag().toLong();
    e.planoPrincipal = cmbPlanoDespesasTotal->tag().toLong();
    e.quantidade = txtQuantidadeParcelas->text().trimmed().toInt();
    e.dias = txtDias->text().trimmed().toInt();
    e.primeiroVencimento = dataDe(txtDataPrimeiroVencimento);
    return e;
}

void frmEmprestimo::gravar()
{
    // Declared outside the block so that the busy cursor is gone before the result is shown. A
    // failed check or a refused question leaves the method from inside the block, with no result
    // to show.
    comum::Resultado r;
    {
        ui::CursorOcupado ocupado;
        if (!mfConsistirContrato()) return;
        if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
        Emprestimo e = lerTela();
        r = gfGravarEmprestimo(e, permissao());
        if (r.ok) {
            // The save puts the contract's id in e. It has to reach id_ before the grid is built,
            // because msMontarGridParcelas() looks the installments up by it, and so that another
            // save changes this contract.
            id_ = e.id;
            txtNumero->setText(QString::number(e.id));
            msMontarGridParcelas();
        }
    }
    comum::mostrarResultado(r, this);
    ui::focarSePuder(txtNumero);
}

void frmEmprestimo::excluir()
{
    // Deletes the contract that was loaded or saved, not the number in txtNumero, which the user
    // may have changed without loading.
    if (id_ <= 0) return;
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    comum::Resultado r;
    {
        ui::CursorOcupado ocupado;
        r = gfExcluirEmprestimo(id_, permissao());
    }
    if (!comum::mostrarResultado(r, this)) return;
    msLimpar();
    ui::focarSePuder(txtNumero);
}

void frmEmprestimo::imprimir()
{
    if (!gfConfirmar(ksConfirmaImpressao)) return;
    ui::CursorOcupado ocupado;
    ImpressaoEmprestimo p;
    // The contract is named by id_, while the account kind, the automatic debit and the account
    // text come from the screen, so unsaved changes to them are passed to the report.
    p.id = id_;
    p.caixa = optConta->marcado(0);
    p.debitoConta = chkBaixa->isChecked();
    p.contaCredito = cmbConta->texto();
    gfImprimirEmprestimo(p);
}

void frmEmprestimo::pesquisar()
{
    const long escolhido = gfEscolherEmprestimo();
    if (escolhido <= 0) return;
    // msMontar() reads the id from txtNumero, so the choice is written there first.
    txtNumero->setText(QString::number(escolhido));
    msMontar();
}

// Loads the contract numbered in txtNumero. The screen is cleared whether or not it exists, so
// after a failed search nothing of the previous contract remains and id_ is 0.
void frmEmprestimo::msMontar()
{
    // Copied before msLimpar() empties the field; the message for a missing contract still needs
    // it.
    const QString digitado = txtNumero->text().trimmed();
    const std::optional<Emprestimo> e = gfCarregarEmprestimo(digitado.toLong());
    msLimpar();
    if (!e) {
        ui::focarSePuder(txtNumero);
        ui::definirCorRotulo(lblNumero, kCorFalhaCampo);
        gfMostrarMensagemRodape(gfMensagemEmprestimoInexistente(digitado));
        return;
    }
    ui::definirCorRotulo(lblNumero, Qt::black);
    id_ = e->id;
    // Padded to six digits: contract 57 shows as 000057. toLong() reads base 10 here, so the
    // padded text loads the same contract again.
    txtNumero->setText(QString::number(e->id).rightJustified(6, QLatin1Char('0')));
    mostrarData(txtDataTransacao, e->data);
    mostrarData(txtDataPrimeiroVencimento, e->primeiroVencimento);
    // msLimpar() left the first row of both lists selected; the contract's own cost centre and
    // payment type have to replace them.
    gfCarregarComboRegistro(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                            QStringLiteral("Descricao"), e->centroCustoId);
    gfCarregarComboRegistro(cmbTipo, lblTipo, QStringLiteral("TipoLancamento"), QStringLiteral("TipoLancamentoID"),
                            QStringLiteral("Descricao"), e->tipoPagamentoId);
    contas::telas::mostrarPessoa(credor, e->pessoaId, e->nomePessoa, e->cpfCnpj);
    tesouraria::telas::mostrarConta(conta_, e->conta);
    chkBaixa->setChecked(e->baixaAutomatica);
    txtDescricao->setText(e->descricao);
    txtNumeroContrato->setText(e->numeroContrato);
    mostrarPlano(cmbPlanoReceita, e->planoCredito, e->descricaoPlanoCredito);
    mostrarPlano(cmbPlanoDespesasJuros, e->planoJuros, e->descricaoPlanoJuros);
    mostrarPlano(cmbPlanoDespesasTotal, e->planoPrincipal, e->descricaoPlanoPrincipal);
    txtValorCredito->definirTexto(gfFormatarValor(e->valorCredito));
    txtValorParcela->definirTexto(gfFormatarValor(e->valorCadaParcela));
    txtQuantidadeParcelas->setText(QString::number(e->quantidade));
    txtDias->setText(QString::number(e->dias));
    // The saved figures are shown, not recalculated. They stay until msCalcular() next runs.
    panEmprestimo->setText(gfFormatarValor(e->valorBruto));
    panJuros->setText(gfFormatarValor(e->valorJuros));
    panTaxaJurosReal->setText(taxaNaTela(e->taxaJuros));
    ui::focarSePuder(txtDataTransacao);
    // Comes after id_ is set, and after msLimpar(), whose enabling of the buttons it may have to
    // undo.
    msMontarGridParcelas();
}

// Sets up the headings and leaves no installment rows, so it also serves to empty the grid. Column
// 0 has width 0 and keeps the plain entry id out of sight. The cells built in
// msMontarGridParcelas() follow this column order.
void frmEmprestimo::msConfigurarGridPagar()
{
    const std::pair<const char*, int> colunas[] = {{"", 0},
                                                   {"Id Lcto.", 900},
                                                   {"Parcela", 700},
                                                   {"Nº Documento.", 2450},
                                                   {"Principal", 1300},
                                                   {"Encargos", 1300},
                                                   {"Parcela (Total)", 1300},
                                                   {"Vencimento", 1200},
                                                   {"Situação", 1000}};
    grdPagar->definirColunas(9);
    grdPagar->definirLinhas(1);
    for (int c = 0; c < 9; ++c) {
        grdPagar->definirTextoMatriz(0, c, QString::fromUtf8(colunas[c].first));
        grdPagar->definirLarguraColuna(c, colunas[c].second);
    }
    for (int c : {1, 2, 7, 8}) grdPagar->definirAlinhamentoColuna(c, Qt::AlignCenter);
    for (int c : {4, 5, 6}) {
        grdPagar->definirAlinhamentoColuna(c, Qt::AlignRight | Qt::AlignVCenter);
        // The heading is aligned on its own so that it sits over the right-aligned amounts.
        grdPagar->definirAlinhamentoCelula(0, c, Qt::AlignRight | Qt::AlignVCenter);
    }
    grdPagar->definirNegritoLinha(0, true);
}

// Rebuilds the grid from the saved installments of id_, so it shows what was stored and not
// unsaved changes in the fields above.
void frmEmprestimo::msMontarGridParcelas()
{
    msConfigurarGridPagar();
    const QList<ParcelaDoEmprestimo> parcelas = gfParcelasEmprestimo(id_);
    grdPagar->definirLinhas(int(parcelas.size()) + 1);
    int linha = 1;
    for (const ParcelaDoEmprestimo& p : parcelas) {
        // One text per column, in heading order. Entry 42, installment 3, with principal 100.10
        // and charges 5.25 gives "42" in the hidden column, then "00042" and "03", and a total of
        // 105.35, rounded to two places after adding.
        const QStringList celulas{QString::number(p.lancamentoId),
                                  QString::number(p.lancamentoId).rightJustified(5, QLatin1Char('0')),
                                  QString::number(p.numero).rightJustified(2, QLatin1Char('0')),
                                  p.numeroDocumento,
                                  gfFormatarValor(p.principal),
                                  gfFormatarValor(p.encargos),
                                  gfFormatarValor(gfArredondar(p.principal + p.encargos, 2)),
                                  gfFormatarDataMascara(p.vencimento, true),
                                  p.textoSituacao};
        for (int c = 0; c < celulas.size(); ++c) grdPagar->definirTextoMatriz(linha, c, celulas[c]);
        ++linha;
    }
    // Any payment recorded against an installment makes the contract history.
    const bool livre = id_ <= 0 || !gfEmprestimoComBaixas(id_);
    // Without an id there is nothing to look up and the buttons stay on. Otherwise one recorded
    // payment is enough to block both changing and deleting the contract.
    btnGravar->setEnabled(livre);
    btnExcluir->setEnabled(livre);
}
