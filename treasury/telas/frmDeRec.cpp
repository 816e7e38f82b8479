#include "treasury/telas/frmDeRec.h"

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
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teclado.h"
#include "receivables/telas/campos_contas.h"
#include "receivables/titulos.h"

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
QGroupBox* quadroRecebimento(const char* nome, const QString& titulo, QWidget* pai)
{
    auto* q = new QGroupBox(titulo, pai);
    q->setObjectName(QLatin1String(nome));
    return q;
}

QLabel* painelDoRecebimento(QGridLayout* g, int linha, const char* nome, const QString& legenda, QWidget* pai)
{
    g->addWidget(ui::rotulo("lblTotal", legenda, pai), linha, 0);
    QLabel* p = ui::painel(nome, pai, Qt::AlignRight | Qt::AlignVCenter, 110);
    g->addWidget(p, linha, 1);
    return p;
}

} // namespace

frmDeRec::frmDeRec(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmDeRec"));
    setWindowTitle(QStringLiteral("Desconto de Títulos - Recebimentos"));
    definirFilhoMdi(false);
    definirPreviaTeclado(true);
    auto* principal = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;

    auto* campos = new QVBoxLayout;
    fraConta = quadroRecebimento("fraConta", QStringLiteral("Conta Creditada"), this);
    auto* gc = new QGridLayout(fraConta);
    optConta = new ui::GrupoOpcoes(this);
    gc->addWidget(contas::telas::opcao(optConta, 0, "optConta", QStringLiteral("Caixa"), fraConta), 0, 0);
    gc->addWidget(contas::telas::opcao(optConta, 1, "optConta", QStringLiteral("Conta Corrente"), fraConta), 0, 1);
    lblContaCreditada = ui::rotulo("lblContaCreditada", QStringLiteral("Conta Creditada"), fraConta);
    cmbContaCreditada = comboPesquisa("cmbContaCreditada", fraConta);
    gc->addWidget(lblContaCreditada, 1, 0);
    gc->addWidget(cmbContaCreditada, 1, 1, 1, 2);
    gc->setColumnStretch(2, 1);
    campos->addWidget(fraConta);

    auto* g = new QGridLayout;
    QGroupBox* fraFinanceiro = quadroRecebimento("fraFinanceiro", QStringLiteral("Financeiro"), this);
    lblDataCredito = ui::rotulo("lblDataCredito", QStringLiteral("Data Crédito"), fraFinanceiro);
    txtDataCredito = caixaData("txtDataCredito", fraFinanceiro);
    lblSituacao = ui::rotulo("lblSituacao", QStringLiteral("Situação"), fraFinanceiro);
    cmbSituacao = comboPesquisa("cmbSituacao", fraFinanceiro);
    auto* gf = new QGridLayout(fraFinanceiro);
    gf->addWidget(lblDataCredito, 0, 0);
    gf->addWidget(txtDataCredito, 0, 1);
    gf->addWidget(lblSituacao, 0, 2);
    gf->addWidget(cmbSituacao, 0, 3);
    g->addWidget(fraFinanceiro, 0, 0, 1, 2);
    QGroupBox* fraForma = quadroRecebimento("fraForma", QStringLiteral("Forma de Recebimento"), this);
    lblTipo = ui::rotulo("lblTipo", QStringLiteral("Tipo"), fraForma);
    cmbTipo = ui::lista("cmbTipo", fraForma);
    auto* lf = new QHBoxLayout(fraForma);
    lf->addWidget(lblTipo);
    lf->addWidget(cmbTipo, 1);
    g->addWidget(fraForma, 1, 0);
    QGroupBox* fraNumero = quadroRecebimento("fraNumero", QStringLiteral("Número do Documento"), this);
    lblNumeroDocumento = ui::rotulo("lblNumeroDocumento", QStringLiteral("Número"), fraNumero);
    txtNumeroDocumento = ui::caixa("txtNumeroDocumento", fraNumero, 30);
    auto* ln = new QHBoxLayout(fraNumero);
    ln->addWidget(lblNumeroDocumento);
    ln->addWidget(txtNumeroDocumento, 1);
    g->addWidget(fraNumero, 1, 1);
    fraHistorico = ui::moldura("fraHistorico",
                               QStringLiteral("Histórico / Descrição (F2-Pesquisar o cadastro de observações)"), this);
    lblDescricao = ui::rotulo("lblDescricao", QStringLiteral("Histórico / Descrição"), fraHistorico);
    lblDescricao->hide(); // the frame's title says it
    txtDescricao = ui::empilhar(ui::caixa("txtDescricao", fraHistorico, 150));
    g->addWidget(fraHistorico, 2, 0, 1, 2);
    QGroupBox* fraValor = quadroRecebimento("fraValor", QStringLiteral("Valor Recebido"), this);
    lblValorRecebido = ui::rotulo("lblValorRecebido", QStringLiteral("Recebido"), fraValor);
    txtValorRecebido = caixaValor("txtValorRecebido", fraValor);
    auto* lv = new QHBoxLayout(fraValor);
    lv->addWidget(lblValorRecebido);
    lv->addWidget(txtValorRecebido);
    g->addWidget(fraValor, 3, 0);
    campos->addLayout(g);
    topo->addLayout(campos, 1);

    auto* gt = new QGridLayout;
    panTitulosNegociados =
        painelDoRecebimento(gt, 0, "panTitulosNegociados", QStringLiteral("Titulos Negociados"), this);
    panDesconto = painelDoRecebimento(gt, 1, "panDesconto", QStringLiteral("Descontos s/ Títulos"), this);
    panValorLiquido = painelDoRecebimento(gt, 2, "panValorLiquido", QStringLiteral("Valor Liquido a Creditar"), this);
    panValorCreditado =
        painelDoRecebimento(gt, 3, "panValorCreditado", QStringLiteral("Valor Liquido Creditado"), this);
    gt->setRowStretch(4, 1);
    topo->addLayout(gt);
    principal->addLayout(topo);

    grdRecebimentos = ui::criar<ui::Grade>("grdRecebimentos", this);
    grdRecebimentos->definirSelecaoPorLinha(true);
    principal->addWidget(grdRecebimentos, 1);
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnExcluir, btnLimpar, btnSair}));

    conta_ = {optConta, lblContaCreditada, cmbContaCreditada, true};
    telas::ligarCampoConta(conta_, this);
    connect(cmbContaCreditada, &ui::Combo::clique, this, [this] {
        if (!ui::Combo::navegandoComSetas() && cmbContaCreditada->indice() >= 0) ui::enviarTab();
    });
    connect(cmbSituacao, &ui::Combo::abrindoLista, this, [this] { msMontarComboSituacao(); });
    connect(cmbSituacao, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbSituacao->indice() < 0) return;
        cmbSituacao->definirTag(cmbSituacao->dadoSelecionado());
        ui::enviarTab();
    });
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtDataCredito, txtValorRecebido, txtNumeroDocumento, txtDescricao})
        ui::enterPressiona(w, btnGravar);
    ui::selecionarAoFocar(txtNumeroDocumento);
    ui::selecionarAoFocar(txtDescricao);
    connect(grdRecebimentos, &ui::Grade::clique, this, [this] {
        const int linha = grdRecebimentos->linha();
        if (linha < 1 || linha >= grdRecebimentos->linhas()) return;
        const long id = grdRecebimentos->textoMatriz(linha, 0).toLong();
        if (id > 0) msPegaLancamentoCredita(id);
    });
    connect(btnGravar, &QPushButton::clicked, this, [this] { gravar(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { excluir(); });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        ui::focarSePuder(cmbContaCreditada);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { sair(); });
}

void frmDeRec::aoCarregar()
{
    gfCentralizarFormulario(this);
    operacao_ = glParametro1;
    comprador_ = glParametro2;
    centroCusto_ = glParametro3;
    msMontarTotais();
    msConfigurargrdRecebimentos();
    gfMontarComboPesquisa(cmbTipo, lblTipo, QStringLiteral("TipoLancamento"), QStringLiteral("TipoLancamentoID"),
                          QStringLiteral("Descricao"), {}, false, false);
    msMontarGridRecebimentos();
}

void frmDeRec::aoTeclarFormulario(int& codigo, Qt::KeyboardModifiers)
{
    if (codigo != ui::tecla::F2) return;
    codigo = 0;
    historicoPadrao();
}

void frmDeRec::historicoPadrao()
{
    gsParametro1.clear();
    if (ui::Formulario* f = ui::criarJanela(QStringLiteral("frmCoHis"))) f->mostrarModal();
    if (gsParametro1.isEmpty()) return;
    const QString atual = txtDescricao->text();
    txtDescricao->setText(atual.isEmpty() ? gsParametro1 : atual + QLatin1Char(' ') + gsParametro1);
}

void frmDeRec::msMontarTotais()
{
    const auto t = gfTotaisOperacaoDesconto(operacao_);
    liquido_ = t ? t->liquido : 0;
    panTitulosNegociados->setText(gfFormatarValor(t ? t->titulos : 0));
    panDesconto->setText(gfFormatarValor(t ? t->desconto : 0));
    panValorLiquido->setText(gfFormatarValor(liquido_));
}

void frmDeRec::msConfigurargrdRecebimentos()
{
    grdRecebimentos->definirColunas(6);
    grdRecebimentos->definirLinhas(1);
    const std::pair<const char*, int> colunas[] = {{"", 0},
                                                   {"Tipo", 1200},
                                                   {"Data", 1200},
                                                   {"Valor Crédito", 1300},
                                                   {"Documento", 1300},
                                                   {"Conta Creditada", 2250}};
    for (int c = 0; c < 6; ++c) {
        grdRecebimentos->definirTextoMatriz(0, c, QString::fromUtf8(colunas[c].first));
        grdRecebimentos->definirLarguraColuna(c, colunas[c].second);
    }
    grdRecebimentos->definirAlinhamentoCelula(0, 3, Qt::AlignRight | Qt::AlignVCenter);
    grdRecebimentos->definirAlinhamentoColuna(3, Qt::AlignRight | Qt::AlignVCenter);
    grdRecebimentos->definirNegritoLinha(0, true);
}

void frmDeRec::msMontarGridRecebimentos()
{
    msConfigurargrdRecebimentos();
    const QList<CreditoDesconto> creditos = gfListarCreditosDesconto(operacao_);
    grdRecebimentos->definirLinhas(int(creditos.size()) + 1);
    int n = 0;
    for (const CreditoDesconto& c : creditos) {
        ++n;
        const QStringList celulas{QString::number(c.id),    c.textoTipo,       gfFormatarDataMascara(c.data, true),
                                  gfFormatarValor(c.valor), c.numeroDocumento, c.descricaoConta};
        for (int col = 0; col < celulas.size(); ++col) grdRecebimentos->definirTextoMatriz(n, col, celulas[col]);
    }
    msLimpar();
    creditado_ = gfSomaCreditos(creditos);
    panValorCreditado->setText(gfFormatarValor(creditado_));
}

void frmDeRec::msMontarComboSituacao()
{
    // Only "settled" is offered: a credit is money already received.
    cmbSituacao->limpar();
    const QString baixado = gfPegarCampoPorID(contas::kPago, QStringLiteral("Situacao"), QStringLiteral("Descricao"));
    cmbSituacao->adicionarItem(baixado, contas::kPago);
}

void frmDeRec::msLimpar()
{
    optConta->marcar(1);
    esvaziar(cmbContaCreditada);
    txtDataCredito->definirTexto(QString());
    cmbTipo->definirIndice(-1);
    txtValorRecebido->definirTexto(QString());
    txtNumeroDocumento->clear();
    txtDescricao->clear();
    esvaziar(cmbSituacao);
    creditoId_ = 0;
    btnExcluir->setEnabled(false);
}

void frmDeRec::msPegaLancamentoCredita(long plLancamentoId)
{
    const auto c = gfCarregarCreditoDesconto(plLancamentoId);
    msLimpar();
    if (!c) return;
    creditoId_ = c->id;
    telas::mostrarConta(conta_, c->conta);
    msMontarComboSituacao();
    gfPosicionarCombo(cmbSituacao, c->situacaoId);
    cmbSituacao->definirTag(c->situacaoId);
    gfPosicionarCombo(cmbTipo, c->tipoLancamentoId);
    contas::telas::mostrarData(txtDataCredito, c->data);
    txtNumeroDocumento->setText(c->numeroDocumento);
    txtDescricao->setText(c->historico);
    txtValorRecebido->definirTexto(gfFormatarValor(c->valor));
    btnExcluir->setEnabled(true);
}

bool frmDeRec::mfConsistirRecebimento()
{
    const int n = giNivelExperiencia;
    if (!telas::tipoMarcado(conta_)) {
        ui::definirCorRotulo(optConta->opcao(0), Qt::red);
        ui::dialogos().beep();
        gfMostrarMensagemRodape(ksContaDeveSerSelecionada);
        if (n == 1)
            ui::dialogos().mensagem(ksContaDeveSerSelecionada, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
        return false;
    }
    if (!gfConsistirCampoPesquisa(cmbContaCreditada, lblContaCreditada, n)) return false;
    if (!gfConsistirCampoPesquisa(cmbSituacao, lblSituacao, n)) return false;
    if (!gfConsistirCampoLista(cmbTipo, lblTipo, n)) return false;
    if (!gfConsistirCampoData(txtDataCredito, lblDataCredito, n)) return false;
    if (!gfConsistirCampoObrigatorio(txtNumeroDocumento, lblNumeroDocumento, n)
        || !gfConsistirCampoObrigatorio(txtDescricao, lblDescricao, n))
        return false;
    if (!gfConsistirCampoObrigatorio(txtValorRecebido, lblValorRecebido, n)
        || !gfConsistirCampoNumerico(txtValorRecebido, lblValorRecebido, n))
        return false;
    creditado_ = gfSomaCreditos(gfListarCreditosDesconto(operacao_));
    panValorCreditado->setText(gfFormatarValor(creditado_));
    return true;
}

void frmDeRec::gravar()
{
    ui::CursorOcupado ocupado;
    if (!mfConsistirRecebimento()) return;
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    CreditoDesconto c;
    c.id = creditoId_;
    c.operacao = operacao_;
    c.compradorId = comprador_;
    c.centroCustoId = centroCusto_;
    c.conta = telas::contaEscolhida(conta_);
    c.situacaoId = cmbSituacao->tag().toLong();
    c.tipoLancamentoId = cmbTipo->dadoSelecionado();
    c.data = contas::telas::dataDe(txtDataCredito);
    c.numeroDocumento = txtNumeroDocumento->text();
    c.historico = txtDescricao->text();
    c.valor = contas::telas::valorDe(txtValorRecebido);
    if (!comum::mostrarResultado(gfGravarCreditoDesconto(c, permissao_), this)) return;
    msMontarGridRecebimentos();
}

void frmDeRec::excluir()
{
    if (creditoId_ <= 0) return;
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    const comum::Resultado r = gfExcluirCreditoDesconto(creditoId_, permissao_);
    if (comum::mostrarResultado(r, this)) msMontarGridRecebimentos();
    msLimpar();
    ui::focarSePuder(cmbContaCreditada);
}

void frmDeRec::sair()
{
    if (gfCreditoExcedeLiquido(creditado_, liquido_) && !gfConfirmar(ksCreditadoMaiorQueLiquido)) return;
    descarregar();
}

void gfReceberDesconto(long plOperacao, long plComprador, long plCentroCusto, qint16 piPermissao)
{
    const comum::ParametrosJanela p{.glParametro1 = plOperacao,
                                    .glParametro2 = plComprador,
                                    .glParametro3 = plCentroCusto};
    comum::abrirModal<frmDeRec>(p, [piPermissao](frmDeRec& f) { f.definirPermissao(piPermissao); });
}
