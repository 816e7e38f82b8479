#include "treasury/telas/frmAplic.h"

#include "calc/saldos_conta.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nao_negativos.h"
#include "common/nulos.h"
#include "common/rodape.h"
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
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teclado.h"
#include "common/mes_fechado.h"
#include "receivables/telas/campos_contas.h"
#include "treasury/lancamento_padrao.h"
#include "treasury/plano_contas.h"
#include "treasury/telas/frmPPlan.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace tesouraria;
using contas::telas::caixaData;
using contas::telas::caixaValor;
using contas::telas::comboPesquisa;
using contas::telas::esvaziar;
using contas::telas::opcao;

namespace {

const QColor kVermelho(Qt::red);

void mostrarValor(QLabel* rotulo, double valor, const QColor& normal)
{
    rotulo->setText(gfFormatarValor(valor));
    ui::definirCorTexto(rotulo, valor < 0 ? kVermelho : normal);
}

} // namespace

frmAplic::frmAplic(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmAplic"));
    setWindowTitle(QStringLiteral("Lançamento Financeiro - Caixa/Banco"));
    definirFilhoMdi(false);
    definirPreviaTeclado(true);
    auto* principal = new QVBoxLayout(this);

    auto* topo = new QHBoxLayout;
    fraOperacao = ui::criar<QGroupBox>("fraOperacao", this);
    fraOperacao->setTitle(QStringLiteral("Operação"));
    auto* go = new QVBoxLayout(fraOperacao);
    optOperacao = new ui::GrupoOpcoes(this);
    const char* operacoes[] = {"&Entrada", "&Saída", "&Rendimento", "&Transferência"};
    for (int i = 1; i <= 4; ++i)
        go->addWidget(opcao(optOperacao, i, "optOperacao", QString::fromUtf8(operacoes[i - 1]), fraOperacao));
    topo->addWidget(fraOperacao);

    auto* contas = new QVBoxLayout;
    fraOrigem = ui::criar<QGroupBox>("fraOrigem", this);
    fraOrigem->setTitle(QStringLiteral("Conta Origem (Débito)"));
    auto* gor = new QGridLayout(fraOrigem);
    optOrigem = new ui::GrupoOpcoes(this);
    gor->addWidget(opcao(optOrigem, 0, "optOrigem", QStringLiteral("Conta &Caixa"), fraOrigem), 0, 0);
    gor->addWidget(opcao(optOrigem, 1, "optOrigem", QStringLiteral("&Banco - Conta Corrente/Investimento"), fraOrigem),
                   0, 1);
    lblContaOrigem = ui::rotulo("lblContaOrigem", QStringLiteral("Conta Origem (Débito)"), fraOrigem);
    lblContaOrigem->hide();
    cmbContaOrigem = comboPesquisa("cmbContaOrigem", fraOrigem);
    gor->addWidget(cmbContaOrigem, 1, 0, 1, 2);
    contas->addWidget(fraOrigem);
    fraDestino = ui::criar<QGroupBox>("fraDestino", this);
    fraDestino->setTitle(QStringLiteral("Conta Destino (Crédito)"));
    auto* gde = new QGridLayout(fraDestino);
    optDestino = new ui::GrupoOpcoes(this);
    gde->addWidget(opcao(optDestino, 0, "optDestino", QStringLiteral("Con&ta Caixa"), fraDestino), 0, 0);
    gde->addWidget(opcao(optDestino, 1, "optDestino", QStringLiteral("Ba&nco - Conta Corrente/Investimento"),
                         fraDestino),
                   0, 1);
    lblContaDestino = ui::rotulo("lblContaDestino", QStringLiteral("Conta Destino  (Crédito)"), fraDestino);
    cmbContaDestino = comboPesquisa("cmbContaDestino", fraDestino);
    gde->addWidget(lblContaDestino, 1, 0);
    gde->addWidget(cmbContaDestino, 1, 1);
    contas->addWidget(fraDestino);
    topo->addLayout(contas, 1);
    principal->addLayout(topo);

    auto* g = new QGridLayout;
    lblLancamento = ui::rotulo("lblLancamento", QStringLiteral("Lançamento"), this);
    txtLancamento = ui::caixa("txtLancamento", this, 10);
    btnPesquisarLancamento = ui::botao("btnPesquisarLancamento", QStringLiteral("..."), this);
    lblSaldoAtual = ui::rotulo("lblSaldoAtual", QStringLiteral("Saldo Atual"), this);
    lblSaldo = ui::rotulo("lblSaldo", QString(), this);
    lblSaldo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(lblLancamento, 0, 0);
    g->addWidget(txtLancamento, 0, 1);
    g->addWidget(btnPesquisarLancamento, 0, 2);
    g->addWidget(lblSaldoAtual, 0, 3);
    g->addWidget(lblSaldo, 0, 4);
    lblDataLancamento = ui::rotulo("lblDataLancamento", QStringLiteral("Data do Laçto."), this);
    txtDataLancamento = caixaData("txtDataLancamento", this);
    lblValor = ui::rotulo("lblValor", QStringLiteral("Valor Lançamento R$"), this);
    txtValor = caixaValor("txtValor", this);
    g->addWidget(lblDataLancamento, 1, 0);
    g->addWidget(txtDataLancamento, 1, 1, 1, 2);
    g->addWidget(lblValor, 1, 3);
    g->addWidget(txtValor, 1, 4);
    lblPlanoConta = ui::rotulo("lblPlanoConta", QStringLiteral("Plano de Contas"), this);
    cmbPlanoConta = comboPesquisa("cmbPlanoConta", this);
    btnPlanoConta = ui::botao("btnPlanoConta", QStringLiteral("..."), this);
    g->addWidget(lblPlanoConta, 2, 0);
    g->addWidget(cmbPlanoConta, 2, 1, 1, 3);
    g->addWidget(btnPlanoConta, 2, 4, Qt::AlignLeft);
    lblCentroCusto = ui::rotulo("lblCentroCusto", QStringLiteral("Centro Custo"), this);
    cmbCentroCusto = ui::lista("cmbCentroCusto", this);
    g->addWidget(lblCentroCusto, 3, 0);
    g->addWidget(cmbCentroCusto, 3, 1, 1, 4);
    principal->addLayout(g);

    const telas::QuadrosDocumentoHistorico q = telas::montarQuadrosDocumentoHistorico(this, principal, 30);
    fraDocumento = q.documento;
    lblTipoDocumento = q.rotuloTipo;
    cmbTipoDocumento = q.tipo;
    lblNumeroDocumento = q.rotuloNumero;
    txtNumeroDocumento = q.numero;
    fraHistorico = q.historico;
    lblHistorico = q.rotuloHistorico;
    txtHistorico = q.textoHistorico;

    auto* padrao = new QHBoxLayout;
    lblPadrao = ui::rotulo("lblPadrao", QStringLiteral("Laçto. Padrão"), this);
    txtCodigoPadrao = ui::caixa("txtCodigoPadrao", this, 10);
    btnPesquisarPadrao = ui::botao("btnPesquisarPadrao", QStringLiteral("..."), this);
    cmbPadrao = comboPesquisa("cmbPadrao", this);
    padrao->addWidget(lblPadrao);
    padrao->addWidget(txtCodigoPadrao);
    padrao->addWidget(btnPesquisarPadrao);
    padrao->addWidget(cmbPadrao, 1);
    principal->addLayout(padrao);

    auto* botoes = new QHBoxLayout;
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    for (QPushButton* b : {btnGravar, btnExcluir, btnLimpar, btnSair}) botoes->addWidget(b);
    principal->addLayout(botoes);

    origem_ = {optOrigem, lblContaOrigem, cmbContaOrigem};
    destino_ = {optDestino, lblContaDestino, cmbContaDestino};
    telas::ligarCampoConta(origem_, this);
    telas::ligarCampoConta(destino_, this);
    // A new kind of origin starts the entry's data afresh; the number and the template stay.
    connect(optOrigem, &ui::GrupoOpcoes::clique, this, [this] { limparDados(); });
    connect(cmbContaOrigem, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbContaOrigem->indice() < 0) return;
        msSaldoAtual();
        ui::enviarTab();
    });
    connect(optOperacao, &ui::GrupoOpcoes::clique, this, [this](int i) { escolherOperacao(i); });
    connect(cmbPlanoConta, &ui::Combo::abrindoLista, this,
            [this] { gfMontarComboPlanoConta(cmbPlanoConta, lblPlanoConta, sensoPlano()); });
    connect(cmbPlanoConta, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbPlanoConta->indice() < 0) return;
        cmbPlanoConta->definirTag(cmbPlanoConta->dadoSelecionado());
        ui::enviarTab();
    });
    connect(cmbTipoDocumento, &ui::Combo::abrindoLista, this, [this] {
        const long escolhido = cmbTipoDocumento->dadoSelecionado();
        listarTipos();
        gfPosicionarCombo(cmbTipoDocumento, escolhido);
    });
    ui::aoTeclar(cmbCentroCusto, [this](int&, Qt::KeyboardModifiers) {
        const long escolhido = cmbCentroCusto->dadoSelecionado();
        listarCentros();
        gfPosicionarCombo(cmbCentroCusto, escolhido);
    });
    connect(cmbPadrao, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboPesquisa(cmbPadrao, lblPadrao, QStringLiteral("LancamentoFinanceiroPadrao"),
                              QStringLiteral("LancamentoFinanceiroPadraoID"), QStringLiteral("Descricao"), {}, false,
                              true);
    });
    connect(cmbPadrao, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbPadrao->indice() < 0) return;
        const long codigo = cmbPadrao->dadoSelecionado();
        txtCodigoPadrao->setText(QString::number(codigo));
        msMontarLancamentoPadrao(codigo);
    });
    connect(btnPlanoConta, &QPushButton::clicked, this, [this] { escolherPlano(); });
    connect(btnPesquisarLancamento, &QPushButton::clicked, this, [this] { pesquisarLancamento(); });
    connect(btnPesquisarPadrao, &QPushButton::clicked, this, [this] { pesquisarPadrao(); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { gravar(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { excluir(); });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        optOrigem->marcar(0);
        esvaziar(cmbContaOrigem);
        ui::focarSePuder(txtDataLancamento);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] {
        glParametro1 = 0;
        descarregar();
    });
    for (QWidget* w : std::initializer_list<QWidget*>{txtDataLancamento, txtValor, cmbPlanoConta, cmbCentroCusto,
                                                      txtNumeroDocumento})
        ui::enterPressiona(w, btnGravar);
    ui::enterPressiona(txtLancamento, btnPesquisarLancamento);
    ui::enterPressiona(txtCodigoPadrao, btnPesquisarPadrao);
    ui::selecionarAoFocar(txtLancamento);
    ui::selecionarAoFocar(txtCodigoPadrao);
}

qint16 frmAplic::permissao() const { return qint16(tag().toInt()); }

Operacao frmAplic::operacao() const
{
    const int i = optOperacao->indiceMarcado();
    return i >= 1 && i <= 4 ? Operacao(i) : Operacao::Entrada;
}

int frmAplic::sensoPlano() const { return operacao() == Operacao::Saida ? 2 : 1; }

void frmAplic::aoCarregar()
{
    gfCentralizarFormulario(this);
    optOrigem->marcar(0);
    msLimpar();
    if (glParametro1 > 0) msMontarLancamento(glParametro1);
}

void frmAplic::aoTeclarFormulario(int& codigo, Qt::KeyboardModifiers)
{
    if (codigo != ui::tecla::F2) return;
    codigo = 0;
    historicoPadrao();
}

void frmAplic::listarCentros()
{
    gfMontarComboFixa(cmbCentroCusto, lblCentroCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                      QStringLiteral("Codigo"), false, QStringLiteral("Descricao"), false);
}

void frmAplic::listarTipos()
{
    gfMontarComboFixa(cmbTipoDocumento, lblTipoDocumento, QStringLiteral("TipoLancamento"),
                      QStringLiteral("TipoLancamentoID"), QStringLiteral("Descricao"), false, {}, false);
}

void frmAplic::escolherOperacao(int indice)
{
    esvaziar(cmbPlanoConta);
    esvaziar(cmbContaDestino);
    optDestino->desmarcar();
    const bool transferencia = indice == int(Operacao::Transferencia);
    fraDestino->setEnabled(transferencia);
    cmbContaDestino->setEnabled(transferencia);
    ui::definirCorFundo(cmbContaDestino, transferencia ? ui::corFundoCampo() : ui::corFundo(fraDestino));
    if (transferencia) optDestino->marcar(0);
    cmbPlanoConta->setEnabled(!transferencia);
    btnPlanoConta->setEnabled(!transferencia);
    ui::definirCorFundo(cmbPlanoConta, transferencia ? ui::corFundo(fraDestino) : ui::corFundoCampo());
}

void frmAplic::limparDados()
{
    gfMostrarMensagemRodape(QString());
    listarCentros();
    if (cmbCentroCusto->quantidade() > 0) cmbCentroCusto->definirIndice(0);
    listarTipos();
    cmbTipoDocumento->definirIndice(-1);
    optOperacao->marcar(1);
    escolherOperacao(1);
    txtDataLancamento->definirTexto(QString());
    txtValor->definirTexto(QString());
    txtNumeroDocumento->clear();
    txtHistorico->clear();
    lblSaldo->clear();
}

void frmAplic::msLimpar()
{
    limparDados();
    txtCodigoPadrao->clear();
    esvaziar(cmbPadrao);
    txtLancamento->clear();
    carregado_ = {};
    for (int i = 1; i <= 4; ++i) optOperacao->opcao(i)->setEnabled(true);
}

void frmAplic::definirOrigem(const ContaFinanceira& pcConta) { telas::mostrarConta(origem_, pcConta); }

void frmAplic::msSaldoAtual()
{
    const ContaFinanceira c = telas::contaEscolhida(origem_);
    if (!c.escolhida()) {
        lblSaldo->clear();
        return;
    }
    QDate dia = gdtDataTrabalho.addDays(1);
    const double saldo =
        gfCalcularSaldoConta(dia, c.tipo == TipoConta::Caixa ? c.id : 0, c.tipo == TipoConta::Banco ? c.id : 0);
    mostrarValor(lblSaldo, saldo, ui::corTexto(lblSaldoAtual));
}

void frmAplic::mostrar(const LancamentoCaixa& l)
{
    gfPosicionarCombo(cmbCentroCusto, l.centroCustoId);
    telas::mostrarConta(origem_, l.origem);
    optOperacao->marcar(int(l.operacao));
    escolherOperacao(int(l.operacao));
    if (l.operacao == Operacao::Transferencia) {
        telas::mostrarConta(destino_, l.destino);
    } else if (l.planoContaId > 0) {
        cmbPlanoConta->limpar();
        cmbPlanoConta->setEditText(gfLerContaDoSentido(l.planoContaId, sensoPlano()).value_or(QString()));
        cmbPlanoConta->definirTag(l.planoContaId);
    }
    gfPosicionarCombo(cmbTipoDocumento, l.tipoLancamentoId);
    txtNumeroDocumento->setText(l.numeroDocumento);
    txtHistorico->setPlainText(l.historico);
}

void frmAplic::msMontarLancamento(long plLancamentoId)
{
    msLimpar();
    const std::optional<LancamentoCaixa> l = gfCarregarLancamentoCaixa(plLancamentoId);
    if (!l) {
        ui::definirCorRotulo(lblLancamento, kVermelho);
        gfMostrarMensagemRodape(gfMensagemLancamentoInexistente(QString::number(plLancamentoId)));
        return;
    }
    ui::definirCorRotulo(lblLancamento, ui::corTexto(lblSaldoAtual));
    mostrar(*l);
    carregado_ = *l;
    txtLancamento->setText(QString::number(l->id));
    contas::telas::mostrarData(txtDataLancamento, l->data);
    txtValor->definirTexto(gfFormatarValor(l->valor));
    // A loaded entry keeps its kind: a receipt never becomes a transfer, nor the other way.
    const bool transferencia = l->operacao == Operacao::Transferencia;
    for (int i = 1; i <= 3; ++i) optOperacao->opcao(i)->setEnabled(!transferencia);
    optOperacao->opcao(4)->setEnabled(transferencia);
    msSaldoAtual();
}

void frmAplic::pesquisarLancamento()
{
    // Messages in the status bar only.
    if (!gfConsistirCampoObrigatorio(txtLancamento, lblLancamento, 2)
        || !gfConsistirCampoNumericoOpcional(txtLancamento, lblLancamento, 2))
        return;
    msMontarLancamento(txtLancamento->text().trimmed().toLong());
}

void frmAplic::pesquisarPadrao()
{
    const int n = giNivelExperiencia;
    if (!gfConsistirCampoObrigatorio(txtCodigoPadrao, lblPadrao, n)
        || !gfConsistirCampoNumerico(txtCodigoPadrao, lblPadrao, n))
        return;
    msMontarLancamentoPadrao(txtCodigoPadrao->text().trimmed().toLong());
}

void frmAplic::msMontarLancamentoPadrao(long plCodigo)
{
    limparDados();
    const std::optional<LancamentoPadrao> p = gfLerLancamentoPadrao(plCodigo);
    if (!p) {
        ui::focarSePuder(txtLancamento);
        ui::definirCorRotulo(lblLancamento, kVermelho);
        gfMostrarMensagemRodape(gfMensagemPadraoInexistente(txtCodigoPadrao->text().trimmed()));
        return;
    }
    cmbPadrao->limpar();
    cmbPadrao->definirTexto(p->descricao);
    const LancamentoCaixa l = gfLancamentoDoPadrao(*p);
    mostrar(l);
    if (l.operacao != Operacao::Transferencia && l.planoContaId <= 0) {
        // The template has no account: the entry has none either.
        cmbPlanoConta->setEnabled(false);
        btnPlanoConta->setEnabled(false);
    }
    msSaldoAtual();
    ui::focarSePuder(txtDataLancamento);
}

void frmAplic::escolherPlano()
{
    const bool saida = operacao() == Operacao::Saida;
    gfEscolherPlanoConta(saida ? QStringLiteral("Plano de Contas Financeiro - Caixa/Banco - Despesas")
                               : QStringLiteral("Plano de Contas Financeiro - Caixa/Banco - Receitas"),
                         saida ? QStringLiteral("Selecione apenas contas de DESPESAS. (clique 2 vezes sobre a conta)")
                               : QStringLiteral("Selecione apenas contas de RECEITAS. (clique 2 vezes sobre a conta)"),
                         sensoPlano(), cmbPlanoConta);
}

void frmAplic::historicoPadrao()
{
    gsParametro1.clear();
    if (ui::Formulario* f = ui::criarJanela(QStringLiteral("frmCoHis"))) f->mostrarModal();
    if (gsParametro1.isEmpty()) return;
    const QString atual = txtHistorico->toPlainText();
    txtHistorico->setPlainText(atual.isEmpty() ? gsParametro1 : atual + QStringLiteral("\r\n") + gsParametro1);
}

bool frmAplic::mfConsistir()
{
    const int n = giNivelExperiencia;
    if (!telas::tipoMarcado(origem_)) {
        ui::definirCorRotulo(optOrigem->opcao(0), kVermelho);
        ui::dialogos().beep();
        gfMostrarMensagemRodape(QStringLiteral("Conta deve ser selecionada."));
        if (n == 1)
            ui::dialogos().mensagem(QStringLiteral("Conta deve ser selecionada."), ui::Botoes::Ok,
                                    ui::Icone::Informacao, gsUsuario);
        return false;
    }
    if (!gfConsistirCampoPesquisa(cmbContaOrigem, lblContaOrigem, n)) return false;
    // Required fields report in the status bar only, whatever the experience level.
    if (!gfConsistirCampoData(txtDataLancamento, lblDataLancamento, 2)) return false;
    if (!gfConsistirCampoObrigatorio(txtValor, lblValor, 2) || !gfConsistirCampoNumericoOpcional(txtValor, lblValor, 2))
        return false;
    if (!comum::mostrarResultado(comum::recusarNegativo(contas::telas::valorDe(txtValor), ksRotuloValorLancamento,
                                                        QStringLiteral("txtValor")),
                                 this))
        return false;
    if (cmbPlanoConta->isEnabled() && !gfConsistirCampoPesquisa(cmbPlanoConta, lblPlanoConta, n)) return false;
    if (cmbContaDestino->isEnabled()) {
        if (!gfConsistirCampoPesquisa(cmbContaDestino, lblContaDestino, n)) return false;
        if (telas::contaEscolhida(origem_) == telas::contaEscolhida(destino_)) {
            ui::definirCorRotulo(lblContaDestino, kVermelho);
            ui::dialogos().beep();
            gfMostrarMensagemRodape(ksContasIguais);
            if (n == 1) ui::dialogos().mensagem(ksContasIguais, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
            return false;
        }
    }
    if (cmbTipoDocumento->indice() < 0) {
        const QString m =
            QStringLiteral("O campo ") + lblTipoDocumento->text() + QStringLiteral(" deve ser selecionado.");
        ui::definirCorRotulo(lblTipoDocumento, kVermelho);
        ui::dialogos().beep();
        gfMostrarMensagemRodape(m);
        if (n == 1) ui::dialogos().mensagem(m, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
        ui::focarSePuder(cmbTipoDocumento);
        return false;
    }
    return gfConsistirCampoObrigatorio(txtNumeroDocumento, lblNumeroDocumento, 2)
           && gfConsistirCampoObrigatorio(txtHistorico, lblHistorico, 2);
}

LancamentoCaixa frmAplic::lerTela() const
{
    LancamentoCaixa l = carregado_;
    l.operacao = operacao();
    l.origem = telas::contaEscolhida(origem_);
    l.destino = l.operacao == Operacao::Transferencia ? telas::contaEscolhida(destino_) : ContaFinanceira{};
    l.centroCustoId = cmbCentroCusto->dadoSelecionado();
    l.tipoLancamentoId = cmbTipoDocumento->dadoSelecionado();
    l.planoContaId = cmbPlanoConta->isEnabled() ? cmbPlanoConta->tag().toLong() : 0;
    l.data = contas::telas::dataDe(txtDataLancamento);
    l.valor = contas::telas::valorDe(txtValor);
    l.numeroDocumento = txtNumeroDocumento->text();
    l.historico = txtHistorico->toPlainText();
    return l;
}

void frmAplic::gravar()
{
    if (!mfConsistir()) return;
    // A closed month is told before the question; the save asks again inside its transaction.
    if (!comum::mostrarResultado(comum::recusarMesFechado(contas::telas::dataDe(txtDataLancamento),
                                                          QStringLiteral("Data do Laçto."),
                                                          QStringLiteral("txtDataLancamento")),
                                 this))
        return;
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    LancamentoCaixa l = lerTela();
    comum::Resultado r;
    {
        ui::CursorOcupado ocupado;
        r = gfGravarLancamentoCaixa(l, permissao());
    }
    if (!comum::mostrarResultado(r, this)) return;
    msLimpar();
    msSaldoAtual();
    ui::focarSePuder(txtDataLancamento);
}

void frmAplic::excluir()
{
    if (carregado_.id <= 0) return;
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    comum::Resultado r;
    {
        ui::CursorOcupado ocupado;
        r = gfExcluirLancamentoCaixa(carregado_.id, permissao());
    }
    if (!comum::mostrarResultado(r, this)) return;
    msLimpar();
    ui::focarSePuder(txtDataLancamento);
}
