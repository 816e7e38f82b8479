/*
 * Shows one negotiated title, found by document number, by entry id or through the search window,
 * and saves or removes its return. The lookups meet in msMontarTituloNegociado(), which keeps the
 * title in titulo_, fills the read-only panels and shows a return already saved for it. gravar()
 * and excluir() work on titulo_ and not on the typed search fields, so a title has to be loaded
 * first. The chart account lives in cmbPlano as a text plus an id in the Tag, and saving reads the
 * Tag.
 */
#include "treasury/telas/frmDevTi.h"

#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teclado.h"
#include "receivables/telas/campos_contas.h"
#include "receivables/telas/frmCoLan.h"
#include "receivables/titulos.h"
#include "treasury/telas/frmPPlan.h"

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
using contas::telas::esvaziar;

namespace {

// A titled frame that takes a layout of its own.
QGroupBox* quadroDevolucao(const char* nome, const QString& titulo, QWidget* pai)
{
    auto* q = new QGroupBox(titulo, pai);
    q->setObjectName(QLatin1String(nome));
    return q;
}

constexpr int kOpcaoCaixa = 0;
constexpr int kOpcaoBanco = 1;

// Turns an id held by the title into panel text: the column is looked up by id and put in
// capitals. gravar() uses it too, to refresh the situation.
QString maiusculo(long id, const char* tabela, const char* coluna)
{
    return gfPegarCampoPorID(id, QLatin1String(tabela), QLatin1String(coluna)).toUpper();
}

} // namespace

frmDevTi::frmDevTi(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmDevTi"));
    setWindowTitle(QStringLiteral("Devolução de Cheques e Titulo Negociado"));
    auto* principal = new QVBoxLayout(this);

    auto* topo = new QGridLayout;
    lblNumero = ui::rotulo("lblNumero", QStringLiteral("Nº Título"), this);
    txtNumero = ui::caixa("txtNumero", this, 30);
    bntRaioNumero = ui::botao("bntRaioNumero", QStringLiteral("..."), this);
    btnBinoculoNumero = ui::botao("btnBinoculoNumero", QStringLiteral("Pesquisar"), this);
    lblLancamento = ui::rotulo("lblLancamento", QStringLiteral("Lançamento"), this);
    txtLancamento = ui::caixa("txtLancamento", this, 10);
    btnRaioLancamento = ui::botao("btnRaioLancamento", QStringLiteral("..."), this);
    topo->addWidget(lblNumero, 0, 0);
    topo->addLayout(ui::linhaCampo({txtNumero, bntRaioNumero, btnBinoculoNumero}), 0, 1);
    topo->addWidget(lblLancamento, 0, 2);
    topo->addLayout(ui::linhaCampo({txtLancamento, btnRaioLancamento}), 0, 3);
    const std::pair<const char*, const char*> leitura[] = {{"panCliente", "Cliente"},
                                                           {"panComprador", "Comprador"},
                                                           {"panCentroCusto", "C. Custo"},
                                                           {"panSituacao", "Situação"},
                                                           {"panTipoDocumento", "Tipo Documento"}};
    // Addresses of the members, in the same order as leitura. The loop pairs the two arrays by
    // index, so a new panel needs its caption at the same position and a larger loop bound.
    QLabel** paineis[] = {&panCliente, &panComprador, &panCentroCusto, &panSituacao, &panTipoDocumento};
    for (int i = 0; i < 5; ++i) {
        // Two caption and value pairs share a row, below the search fields on row 0. For i = 3
        // (Situação) this gives row 2, column 2, with the value in column 3; i = 4 starts row 3 at
        // column 0.
        const int linha = 1 + i / 2, coluna = (i % 2) * 2;
        // The captions are plain char literals with accents, so they are decoded as UTF-8; reading
        // them as Latin-1 would garble Situação.
        topo->addWidget(ui::rotulo("lblLeitura", QString::fromUtf8(leitura[i].second), this), linha, coluna);
        *paineis[i] = ui::painel(leitura[i].first, this, {}, 200);
        topo->addWidget(*paineis[i], linha, coluna + 1);
    }
    topo->setColumnStretch(1, 1);
    topo->setColumnStretch(3, 1);
    principal->addLayout(topo);

    auto* meio = new QHBoxLayout;
    QGroupBox* fraDatas = quadroDevolucao("fraDatas", QStringLiteral("Datas do Título"), this);
    auto* gd = new QGridLayout(fraDatas);
    const std::pair<const char*, const char*> datas[] = {{"panDataEmissao", "Dt. Emissão"},
                                                         {"panDataVencimento", "Dt. Vencimento"},
                                                         {"panDataNegociacao", "Dt. Negociação"}};
    QLabel** paineisData[] = {&panDataEmissao, &panDataVencimento, &panDataNegociacao};
    for (int i = 0; i < 3; ++i) {
        gd->addWidget(ui::rotulo("lblData", QString::fromUtf8(datas[i].second), fraDatas), 0, i);
        *paineisData[i] = ui::painel(datas[i].first, fraDatas, Qt::AlignCenter, 90);
        gd->addWidget(*paineisData[i], 1, i);
    }
    meio->addWidget(fraDatas);
    auto* gv = new QGridLayout;
    gv->addWidget(ui::rotulo("lblValorTitulo", QStringLiteral("Valor Original do Título"), this), 0, 0);
    panValorTitulo = ui::painel("panValorTitulo", this, Qt::AlignRight | Qt::AlignVCenter, 110);
    gv->addWidget(panValorTitulo, 0, 1);
    gv->addWidget(ui::rotulo("lblValorDebito", QStringLiteral("Valor Total do Débito"), this), 1, 0);
    panValorDebito = ui::painel("panValorDebito", this, Qt::AlignRight | Qt::AlignVCenter, 110);
    gv->addWidget(panValorDebito, 1, 1);
    meio->addLayout(gv);
    principal->addLayout(meio);

    fraDebito = quadroDevolucao("fraDebito", QStringLiteral("Débito do Título"), this);
    auto* gdb = new QGridLayout(fraDebito);
    optConta = new ui::GrupoOpcoes(this);
    gdb->addWidget(contas::telas::opcao(optConta, kOpcaoBanco, "optConta", QStringLiteral("Bancos/Conta Corrente"),
                                        fraDebito),
                   0, 0);
    gdb->addWidget(contas::telas::opcao(optConta, kOpcaoCaixa, "optConta", QStringLiteral("Conta Caixa"), fraDebito), 0,
                   1);
    lblConta = ui::rotulo("lblConta", QStringLiteral("Conta Caixa"), fraDebito);
    lblConta->hide(); // the marked option is its label
    cmbConta = comboPesquisa("cmbConta", fraDebito);
    btnBuscarConta = ui::botao("btnBuscarConta", QStringLiteral("Cadastro"), fraDebito);
    gdb->addWidget(cmbConta, 1, 0, 1, 2);
    gdb->addWidget(btnBuscarConta, 1, 2);
    principal->addWidget(fraDebito);

    auto* dados = new QHBoxLayout;
    QGroupBox* fraDados = quadroDevolucao("fraDados", QStringLiteral("Dados do Lançamento"), this);
    lblDataTransacao = ui::rotulo("lblDataTransacao", QStringLiteral("Data do Lançamento/Débito"), fraDados);
    txtDataTransacao = caixaData("txtDataTransacao", fraDados);
    lblValorEncargos = ui::rotulo("lblValorEncargos", QStringLiteral("Valor dos encargos/Despesas"), fraDados);
    txtValorEncargos = caixaValor("txtValorEncargos", fraDados);
    auto* gdd = new QGridLayout(fraDados);
    gdd->addWidget(lblDataTransacao, 0, 0);
    gdd->addWidget(txtDataTransacao, 0, 1);
    gdd->addWidget(lblValorEncargos, 1, 0);
    gdd->addWidget(txtValorEncargos, 1, 1);
    dados->addWidget(fraDados);
    QGroupBox* fraFinanceiro = quadroDevolucao("fraFinanceiro", QStringLiteral("Financeiro"), this);
    lblPlano = ui::rotulo("lblPlano", QStringLiteral("Plano de Conta"), fraFinanceiro);
    cmbPlano = comboPesquisa("cmbPlano", fraFinanceiro);
    btnListarPlano = ui::botao("btnListarPlano", QStringLiteral("..."), fraFinanceiro);
    auto* lf = new QHBoxLayout(fraFinanceiro);
    lf->addWidget(lblPlano);
    lf->addWidget(cmbPlano, 1);
    lf->addWidget(btnListarPlano);
    dados->addWidget(fraFinanceiro, 1);
    principal->addLayout(dados);

    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnExcluir, btnLimpar, btnSair}));
    principal->addStretch();

    // conta_ keeps copies of the widget pointers, so it is filled after the widgets exist. Loading
    // and saving later reach the account field through it.
    conta_ = {optConta, lblConta, cmbConta, true};
    telas::ligarCampoConta(conta_, this);
    // Although hidden, the label is handed to the account check in mfConsistirDevolucao() as the
    // field's label, so its text has to follow the marked option.
    connect(optConta, &ui::GrupoOpcoes::clique, this, [this](int i) {
        lblConta->setText(i == kOpcaoBanco ? QStringLiteral("Bancos/Conta Corrente") : QStringLiteral("Conta Caixa"));
    });
    connect(cmbConta, &ui::Combo::clique, this, [this] {
        // Moving through the list with the arrow keys also raises clique. Without this test the
        // focus would leave the combo at the first arrow.
        if (ui::Combo::navegandoComSetas() || cmbConta->indice() < 0) return;
        // Two Tabs, because btnBuscarConta was created right after the combo and comes next in the
        // focus order.
        ui::enviarTab();
        ui::enviarTab();
    });
    // The chart list is read when it opens. The 2 is the same direction escolherPlano() passes, so
    // both ways of choosing draw on the same side of the chart.
    connect(cmbPlano, &ui::Combo::abrindoLista, this, [this] { gfMontarComboPlanoConta(cmbPlano, lblPlano, 2); });
    connect(cmbPlano, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbPlano->indice() < 0) return;
        // gravar() takes the account from the Tag, not from the selected row, because
        // msMontarTituloNegociado() shows a saved account as text and Tag without selecting a row.
        cmbPlano->definirTag(cmbPlano->dadoSelecionado());
        ui::enviarTab();
    });
    connect(btnBuscarConta, &QPushButton::clicked, this, [this] {
        ui::Formulario* f =
            ui::criarJanela(optConta->marcado(kOpcaoCaixa) ? QStringLiteral("frmCaixa") : QStringLiteral("frmConta"));
        if (f) f->mostrar();
    });
    ui::enterPressiona(txtNumero, bntRaioNumero);
    ui::enterPressiona(txtLancamento, btnRaioLancamento);
    ui::enterPressiona(txtDataTransacao, btnGravar);
    ui::enterPressiona(txtValorEncargos, btnGravar);
    for (QWidget* w : std::initializer_list<QWidget*>{txtNumero, txtLancamento}) ui::selecionarAoFocar(w);
    connect(bntRaioNumero, &QPushButton::clicked, this, [this] { carregarPeloNumero(); });
    connect(btnRaioLancamento, &QPushButton::clicked, this, [this] { carregarPeloId(); });
    connect(btnBinoculoNumero, &QPushButton::clicked, this, [this] { pesquisarTitulo(); });
    connect(btnListarPlano, &QPushButton::clicked, this, [this] { escolherPlano(); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { gravar(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { excluir(); });
    // msLimparTela() leaves the focus alone, since aoCarregar() calls it as well; the click moves
    // it to the account.
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimparTela();
        ui::focarSePuder(cmbConta);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmDevTi::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimparTela();
}

ContaFinanceira frmDevTi::contaEscolhida() const { return telas::contaEscolhida(conta_); }

// Brings the form back to having no title. Besides the widgets it resets titulo_, so that
// tituloCarregado() no longer names the last title shown, and disables both buttons until
// msMontarTituloNegociado() loads another.
void frmDevTi::msLimparTela()
{
    gfMostrarMensagemRodape(QString());
    txtNumero->clear();
    txtLancamento->clear();
    titulo_ = {};
    for (QLabel* p : {panCliente, panComprador, panCentroCusto, panSituacao, panTipoDocumento, panDataEmissao,
                      panDataVencimento, panDataNegociacao, panValorTitulo, panValorDebito})
        p->clear();
    optConta->marcar(kOpcaoCaixa);
    lblConta->setText(QStringLiteral("Conta Caixa"));
    esvaziar(cmbConta);
    txtValorEncargos->definirTexto(QString());
    esvaziar(cmbPlano);
    txtDataTransacao->definirTexto(QString());
    btnGravar->setEnabled(false);
    btnExcluir->setEnabled(false);
}

// Makes t the current title and shows it. The account, date, total debit and charges come from the
// saved return, read here by entry id. Those fields are emptied or overwritten on both branches,
// so nothing typed for the previous title stays behind.
void frmDevTi::msMontarTituloNegociado(const TituloNegociado& t)
{
    titulo_ = t;
    // Both search fields are filled whichever one was used, so number and entry id name the same
    // title.
    txtNumero->setText(t.numeroDocumento);
    txtLancamento->setText(QString::number(t.lancamentoId));
    panCliente->setText(maiusculo(t.pessoaId, "Pessoa", "Nome"));
    panComprador->setText(maiusculo(t.compradorId, "Pessoa", "Nome"));
    panCentroCusto->setText(maiusculo(t.centroCustoId, "CentroCusto", "Descricao"));
    panSituacao->setText(maiusculo(t.situacaoId, "Situacao", "Descricao"));
    panTipoDocumento->setText(maiusculo(t.tipoLancamentoId, "TipoLancamento", "Descricao"));
    panDataEmissao->setText(gfFormatarDataMascara(t.emissao, true));
    panDataVencimento->setText(gfFormatarDataMascara(t.vencimento, true));
    panDataNegociacao->setText(gfFormatarDataMascara(t.negociacao, true));
    panValorTitulo->setText(gfFormatarValor(t.valor));
    const std::optional<DevolucaoGravada> d = gfLerDevolucao(t.lancamentoId);
    if (!d) {
        optConta->marcar(kOpcaoCaixa);
        esvaziar(cmbConta);
        txtDataTransacao->definirTexto(QString());
        panValorDebito->clear();
    } else {
        telas::mostrarConta(conta_, d->conta);
        panValorDebito->setText(gfFormatarValor(d->totalDebito));
        contas::telas::mostrarData(txtDataTransacao, d->data);
    }
    lblConta->setText(optConta->marcado(kOpcaoBanco) ? QStringLiteral("Bancos/Conta Corrente")
                                                     : QStringLiteral("Conta Caixa"));
    esvaziar(cmbPlano);
    txtValorEncargos->definirTexto(QString());
    // A saved return may carry no charges; the charges and the chart account then stay blank, as
    // cleared above.
    if (d && d->temEncargos) {
        txtValorEncargos->definirTexto(gfFormatarValor(d->encargos));
        cmbPlano->definirTexto(d->descricaoPlano);
        cmbPlano->definirTag(d->planoContaId);
    }
    ui::focarSePuder(cmbConta);
    // A settled title cannot be returned.
    const bool aberto = t.situacaoId != contas::kPago;
    // Set in both directions on each load: a settled title loaded after an open one has to turn
    // the buttons off again.
    btnGravar->setEnabled(aberto);
    btnExcluir->setEnabled(aberto);
}

// Loads by document number, which may be shared by several titles. A single match is shown; with
// several, the user gets their entry ids and can type one in txtLancamento for carregarPeloId().
void frmDevTi::carregarPeloNumero()
{
    if (!gfConsistirCampoObrigatorio(txtNumero, lblNumero, giNivelExperiencia)) return;
    gfMostrarMensagemRodape(QString());
    const QList<TituloNegociado> achados = gfTitulosNegociadosPorNumero(txtNumero->text());
    if (achados.size() == 1) {
        msMontarTituloNegociado(achados.first());
        return;
    }
    // titulo_ and the panels still hold the title shown before this search. Disabling the buttons
    // keeps a click from saving or removing that title's return while txtNumero shows another
    // number.
    btnGravar->setEnabled(false);
    btnExcluir->setEnabled(false);
    if (achados.isEmpty()) {
        gfMostrarMensagemRodape(ksNegociadoNaoEncontrado);
        if (giNivelExperiencia == 1)
            ui::dialogos().mensagem(ksNegociadoNaoEncontrado, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
        return;
    }
    QList<long> ids;
    for (const TituloNegociado& t : achados) ids << t.lancamentoId;
    ui::dialogos().mensagem(gfMensagemNegociadosMesmoNumero(ids), ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
}

void frmDevTi::carregarPeloId()
{
    const int n = giNivelExperiencia;
    if (!gfConsistirCampoObrigatorio(txtLancamento, lblLancamento, n)
        || !gfConsistirCampoNumerico(txtLancamento, lblLancamento, n))
        return;
    gfMostrarMensagemRodape(QString());
    // The numeric check has to come first: toLong() gives 0 for text it cannot read, and entry 0
    // would then be looked up.
    const std::optional<TituloNegociado> t = gfCarregarTituloNegociado(txtLancamento->text().trimmed().toLong());
    if (t) {
        msMontarTituloNegociado(*t);
        return;
    }
    btnGravar->setEnabled(false);
    btnExcluir->setEnabled(false);
    gfMostrarMensagemRodape(ksNegociadoNaoEncontrado);
    if (n == 1) ui::dialogos().mensagem(ksNegociadoNaoEncontrado, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
}

void frmDevTi::pesquisarTitulo()
{
    comum::abrirModal<frmCoLan>({.glParametro1 = 0}, [](frmCoLan& f) {
        f.chkPagar->setEnabled(false);
        f.chkReceber->setEnabled(true);
        for (QCheckBox* c : {f.chkPrevisto, f.chkPago, f.chkAtrasado}) c->setEnabled(false);
        f.chkNegociados->setChecked(true);
    });
    // The choice comes back in the global glParametro1, which starts at 0 so that closing without
    // choosing reads as none. It is copied before the reset, and the reset keeps the id from
    // leaking into another window that uses the global.
    const long escolhido = glParametro1;
    glParametro1 = 0;
    if (escolhido <= 0) return;
    // A chosen title takes the same path as a typed id, with the same checks and messages.
    txtLancamento->setText(QString::number(escolhido));
    carregarPeloId();
}

void frmDevTi::escolherPlano()
{
    glParametro1 = 0;
    gfEscolherPlanoConta(QStringLiteral("Plano de Contas Financeiro - Devolução de titulo Negociado."),
                         QStringLiteral("Selecione apenas contas de despesas. (clique 2 vezes sobre a conta)"), 2,
                         cmbPlano);
}

// Checks the fields in order and stops at the first failure, so later fields are not reported yet.
// It also refreshes panValorDebito once the charges pass, even if the chart account then fails.
bool frmDevTi::mfConsistirDevolucao()
{
    const int n = giNivelExperiencia;
    if (!gfConsistirCampoPesquisa(cmbConta, lblConta, n, btnBuscarConta)) return false;
    if (!gfConsistirCampoData(txtDataTransacao, lblDataTransacao, n)) return false;
    if (!gfConsistirCampoObrigatorio(txtValorEncargos, lblValorEncargos, n)
        || !gfConsistirCampoNumerico(txtValorEncargos, lblValorEncargos, n))
        return false;
    // The debit is the title plus the charges, rounded to two places: 1500.00 with charges of
    // 25.50 shows 1525.50.
    panValorDebito->setText(gfFormatarValor(gfArredondar(titulo_.valor + contas::telas::valorDe(txtValorEncargos), 2)));
    // The charges entry needs the account itself, not only a typed text.
    return gfConsistirCampoObrigatorio(cmbPlano, lblPlano, n) && gfConsistirCampoTamanho(cmbPlano, lblPlano, 50, n)
           && gfConsistirCampoPesquisa(cmbPlano, lblPlano, n);
}

// Saves the return of the current title. Field checks come first, then the closed date, then the
// question, so the user is not asked to confirm something already refused. Any early exit keeps
// what was typed.
void frmDevTi::gravar()
{
    ui::CursorOcupado ocupado;
    if (titulo_.lancamentoId <= 0 || !mfConsistirDevolucao()) return;
    if (!comum::mostrarResultado(gfRecusarDevolucaoFechada(contas::telas::dataDe(txtDataTransacao)), this)) return;
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    const Devolucao d{titulo_.lancamentoId, contaEscolhida(), contas::telas::dataDe(txtDataTransacao),
                      contas::telas::valorDe(txtValorEncargos), cmbPlano->tag().toLong()};
    if (!comum::mostrarResultado(gfGravarDevolucao(d, qint16(tag().toInt())), this)) return;
    // Saving can change the title's situation, so the title is read again and its panel refreshed.
    if (const auto t = gfCarregarTituloNegociado(titulo_.lancamentoId)) {
        titulo_ = *t;
        panSituacao->setText(maiusculo(t->situacaoId, "Situacao", "Descricao"));
    }
    ui::focarSePuder(txtDataTransacao);
}

// Removes the return of the current title. The closed check uses the date stored with the return,
// not the one in txtDataTransacao, which may have been edited without saving. With no saved return
// there is no date to check and that step is skipped.
void frmDevTi::excluir()
{
    if (titulo_.lancamentoId <= 0) return;
    if (const std::optional<DevolucaoGravada> g = gfLerDevolucao(titulo_.lancamentoId))
        if (!comum::mostrarResultado(gfRecusarDevolucaoFechada(g->data), this)) return;
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    // A failed removal leaves before the clearing, so the title stays on the screen for another
    // try.
    if (!comum::mostrarResultado(gfExcluirDevolucao(titulo_.lancamentoId, qint16(tag().toInt())), this)) return;
    msLimparTela();
    ui::focarSePuder(cmbConta);
}
