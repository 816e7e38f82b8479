// The payment-condition register's controls and their rules.
#include "transactions/telas/frmCondP.h"

#include "common/globais.h"
#include "common/telas/combos.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teclado.h"
#include "transactions/telas/campos_tela.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using transacoes::esvaziar;

namespace {

// Builds a right-aligned number box with a display format. It is only given a parent, not a place
// in a layout, so the caller has to insert or stack it.
ui::CaixaMascara* numeroFormatado(const char* nome, const char* formato, QWidget* pai)
{
    auto* t = ui::criar<ui::CaixaMascara>(nome, pai);
    t->setAlignment(Qt::AlignRight);
    t->definirFormato(QLatin1String(formato));
    t->setMaximumWidth(110);
    return t;
}

// Enabled with the field colour, or disabled with the colour of what surrounds it.
void habilitarCampoCondP(QWidget* campo, bool habilitar, QWidget* fundo)
{
    campo->setEnabled(habilitar);
    // The colour has to follow the enabled state, so fields handled here should not be switched
    // with setEnabled alone; a disabled field blends into the frame passed as fundo.
    ui::definirCorFundo(campo, habilitar ? ui::corFundoCampo() : ui::corFundo(fundo));
}

// Options <prefixo>0, <prefixo>1, ... with the indices 0, 1, ..., stacked in the parent.
void opcoesDoZero(ui::GrupoOpcoes* grupo, const char* prefixo, std::initializer_list<const char*> textos, QWidget* pai)
{
    int i = 0;
    for (const char* t : textos) {
        // The name and the group index come from the same i, which is raised only when the option
        // is added: prefix "optConta" gives "optConta0" with index 0, then "optConta1" with index
        // 1.
        const QByteArray nome = prefixo + QByteArray::number(i);
        auto* r = ui::empilhar(ui::criar<QRadioButton>(nome.constData(), pai));
        r->setText(QString::fromUtf8(t));
        grupo->adicionar(i++, r);
    }
}

} // namespace

// The controls must exist before ligarEventos, which connects signals through their pointers.
frmCondP::frmCondP(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmCondP"));
    setWindowTitle(QStringLiteral("Condições de Pagamento"));
    montarLayout();
    ligarEventos();
}

// Creates the controls and places them; it fills no lists and sets no starting state, which is
// left to aoCarregar.
void frmCondP::montarLayout()
{
    auto* principal = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    lblTipoPagamento = ui::rotulo("lblTipoPagamento", "Tipo de Pagamento", this);
    cmbTipoPagamento = ui::lista("cmbTipoPagamento", this);
    lblDescricao = ui::rotulo("lblDescricao", "Descrição", this);
    cmbDescricao = ui::criar<ui::Combo>("cmbDescricao", this);
    g->addWidget(lblTipoPagamento, 0, 0);
    g->addWidget(cmbTipoPagamento, 0, 1, 1, 3);
    g->addWidget(lblDescricao, 1, 0);
    g->addWidget(cmbDescricao, 1, 1, 1, 3);

    fraEntrada = ui::moldura("fraEntrada", "Entrada", this);
    optEntrada = new ui::GrupoOpcoes(this);
    // The order of these texts sets the indices that aplicarEntrada compares with
    // transacoes::Entrada, so a new or moved option must match the enumeration. The same holds for
    // optTipoJuros and transacoes::Juros.
    opcoesDoZero(optEntrada, "optEntrada", {"Sem Entrada", "Com Entrada (%)", "Com Entrada no valor das Parcelas"},
                 fraEntrada);
    txtPercentualEntrada = numeroFormatado("txtPercentualEntrada", "###,###,##0.00", fraEntrada);
    // Position 2 puts the percentage box right below "Com Entrada (%)", after options 0 and 1 and
    // before option 2. It must come after the options are stacked, and the unchecked cast needs
    // the frame's layout to be a box layout.
    static_cast<QBoxLayout*>(fraEntrada->layout())->insertWidget(2, txtPercentualEntrada);
    g->addWidget(fraEntrada, 2, 0, 3, 2);

    lblQuantidade = ui::rotulo("lblQuantidade", "Quantidade de Parcelas", this);
    txtQuantidade = ui::caixa("txtQuantidade", this);
    lblPeriodo = ui::rotulo("lblPeriodo", "Periodicidade: de", this);
    txtPeriodo = ui::caixa("txtPeriodo", this);
    lblDias = ui::rotulo("lblDias", QString(), this);
    lblDiasPrimeira = ui::rotulo("lblDiasPrimeira", "Dias da primeira parcela", this);
    txtDiasPrimeira = ui::caixa("txtDiasPrimeira", this);
    g->addWidget(lblQuantidade, 2, 2);
    g->addWidget(txtQuantidade, 2, 3);
    g->addWidget(lblPeriodo, 3, 2);
    auto* lper = new QHBoxLayout;
    lper->addWidget(txtPeriodo);
    lper->addWidget(lblDias);
    g->addLayout(lper, 3, 3);
    g->addWidget(lblDiasPrimeira, 4, 2);
    g->addWidget(txtDiasPrimeira, 4, 3);

    fraJuros = ui::moldura("fraJuros", "Juros e Multa", this);
    optTipoJuros = new ui::GrupoOpcoes(this);
    opcoesDoZero(optTipoJuros, "optTipoJuros", {"Sem Juros", "Juros Simples", "Juros Compostos"}, fraJuros);
    fraTaxa = ui::moldura("fraTaxa", "Taxa a.d.", this);
    txtTaxa = ui::empilhar(numeroFormatado("txtTaxa", "##0.00", fraTaxa));
    fraMulta = ui::moldura("fraMulta", "% Multa", this);
    txtPercMulta = ui::empilhar(numeroFormatado("txtPercMulta", "##0.00", fraMulta));
    auto* ljm = new QHBoxLayout;
    ljm->addWidget(fraJuros);
    auto* ltm = new QVBoxLayout;
    ltm->addWidget(fraTaxa);
    ltm->addWidget(fraMulta);
    ljm->addLayout(ltm);
    g->addLayout(ljm, 5, 0, 1, 4);

    chkBaixa = ui::marca("chkBaixa", "Baixa automática", this);
    fraBaixa = ui::criar<QGroupBox>("fraBaixa", this);
    auto* lb = new QGridLayout(fraBaixa);
    lblBaixa = ui::rotulo("lblBaixa", "Dados da Baixa", fraBaixa);
    optConta = new ui::GrupoOpcoes(this);
    auto* contas = new QWidget(fraBaixa);
    auto* lo = new QHBoxLayout(contas);
    // The options get a holder with its own horizontal layout, so they stand side by side within
    // one grid cell. The layout is set up before opcoesDoZero adds the options to the holder.
    lo->setContentsMargins(0, 0, 0, 0);
    opcoesDoZero(optConta, "optConta", {"Caixa", "Conta Corrente"}, contas);
    cmbConta = ui::criar<ui::Combo>("cmbConta", fraBaixa);
    btnBuscarConta = ui::botao("btnBuscarConta", "...", fraBaixa);
    lb->addWidget(lblBaixa, 0, 0);
    lb->addWidget(contas, 0, 1);
    lb->addWidget(cmbConta, 1, 0, 1, 2);
    lb->addWidget(btnBuscarConta, 1, 2);
    g->addWidget(chkBaixa, 6, 0, 1, 4);
    g->addWidget(fraBaixa, 7, 0, 1, 4);

    fraConvenio = ui::criar<QGroupBox>("fraConvenio", this);
    auto* lcv = new QHBoxLayout(fraConvenio);
    lblConvenio = ui::rotulo("lblConvenio", "Convênio", fraConvenio);
    cboConvenio = ui::criar<ui::Combo>("cboConvenio", fraConvenio);
    lcv->addWidget(lblConvenio);
    lcv->addWidget(cboConvenio, 1);
    g->addWidget(fraConvenio, 8, 0, 1, 2);
    fraPagamento = ui::moldura("fraPagamento", "NFe - Forma Pagamento", this);
    cmbPagamento = ui::empilhar(ui::lista("cmbPagamento", fraPagamento));
    g->addWidget(fraPagamento, 8, 2, 1, 2);
    principal->addLayout(g);

    auto* botoes = new QHBoxLayout;
    btnGravar = ui::botao("btnGravar", "&Gravar", this);
    btnExcluir = ui::botao("btnExcluir", "&Excluir", this);
    btnLimpar = ui::botao("btnLimpar", "&Limpar", this);
    btnSair = ui::botao("btnSair", "&Sair", this);
    for (QPushButton* b : {btnGravar, btnExcluir, btnLimpar, btnSair}) botoes->addWidget(b);
    principal->addLayout(botoes);
}
// Wires the controls once, at construction. The combos share a pattern: opening one builds its
// list afresh, and choosing a row copies its id to the Tag, which holds the choice afterwards.
void frmCondP::ligarEventos()
{
    // Choosing a type always starts a new condition.
    connect(cmbTipoPagamento, &ui::Combo::abrindoLista, this, &frmCondP::msLimpar);
    connect(cmbTipoPagamento, &ui::Combo::clique, this, &frmCondP::aplicarTipoPagamento);
    connect(cmbDescricao, &ui::Combo::abrindoLista, this, [this] {
        // The list depends on the payment type selected at the moment it opens, so it is rebuilt
        // each time instead of being kept.
        gfMontarComboCondicaoPagamento(cmbDescricao, lblDescricao, cmbTipoPagamento->dadoSelecionado(), false);
    });
    cmbDescricao->definirEnterClica(true);
    connect(cmbDescricao, &ui::Combo::clique, this, [this] {
        // Moving through the list with the arrow keys must not count as a choice, or every
        // condition passed over would be loaded by msMontar.
        if (ui::Combo::navegandoComSetas() || cmbDescricao->indice() < 0) return;
        cmbDescricao->definirTag(cmbDescricao->dadoSelecionado());
        msMontar();
    });
    connect(cboConvenio, &ui::Combo::abrindoLista, this, [this] {
        // Opening the list already drops the earlier choice: closing it without picking a row
        // leaves the Tag empty, which idDaTag reads as none.
        cboConvenio->definirTag(QString());
        gfMontarComboPessoa(cboConvenio, lblConvenio, QStringLiteral("8"), false, false, false);
    });
    cboConvenio->definirEnterClica(true);
    connect(cboConvenio, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cboConvenio->indice() < 0) return;
        cboConvenio->definirTag(cboConvenio->dadoSelecionado());
    });
    connect(optEntrada, &ui::GrupoOpcoes::clique, this, &frmCondP::aplicarEntrada);
    connect(optTipoJuros, &ui::GrupoOpcoes::clique, this, &frmCondP::aplicarJuros);
    // The program ticking the box runs the same rules as the user's click.
    connect(chkBaixa, &QCheckBox::toggled, this, &frmCondP::aplicarBaixa);
    // Cash boxes and current accounts come from different lists, so an id chosen under one option
    // would be wrong under the other. The account is emptied whenever the option is clicked.
    connect(optConta, &ui::GrupoOpcoes::clique, this, [this] { esvaziar(cmbConta); });
    connect(cmbConta, &ui::Combo::abrindoLista, this, &frmCondP::listarContas);
    cmbConta->definirEnterClica(true);
    connect(cmbConta, &ui::Combo::clique, this, [this] {
        // Zeroed before the tests, so browsing with the arrows or an empty selection leaves no
        // account chosen; the id is stored only for a real choice.
        cmbConta->definirTag(0L);
        if (ui::Combo::navegandoComSetas() || cmbConta->indice() < 0) return;
        cmbConta->definirTag(cmbConta->dadoSelecionado());
        if (cmbConta->hasFocus()) ui::enviarTab();
    });
    connect(btnBuscarConta, &QPushButton::clicked, this, &frmCondP::abrirCadastroConta);
    connect(btnGravar, &QPushButton::clicked, this, &frmCondP::gravar);
    connect(btnExcluir, &QPushButton::clicked, this, &frmCondP::excluir);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        cmbDescricao->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });

    // The list type is spelled out because the elements have different pointer types, from which
    // the compiler could not deduce a common one.
    for (QWidget* w : std::initializer_list<QWidget*>{cmbDescricao, cmbConta, cboConvenio, txtQuantidade, txtPeriodo,
                                                      txtDiasPrimeira, txtTaxa, txtPercentualEntrada})
        ui::selecionarAoFocar(w);
    // Enter saves from these boxes and from the down-payment and interest options. The editable
    // combos are left out because Enter already confirms their row through definirEnterClica.
    QList<QWidget*> enterGrava{txtQuantidade, txtPeriodo, txtDiasPrimeira, txtTaxa, txtPercentualEntrada};
    for (ui::GrupoOpcoes* grupo : {optEntrada, optTipoJuros})
        for (int i : grupo->indices()) enterGrava << grupo->opcao(i);
    for (QWidget* w : enterGrava) ui::enterPressiona(w, btnGravar);
}

// The payment types are loaded once here, as opening that combo runs msLimpar instead of
// rebuilding its list. The move keeps the centred horizontal position and puts the window at the
// top.
void frmCondP::aoCarregar()
{
    gfCentralizarFormulario(this);
    move(x(), 0);
    gfMontarComboFixa(cmbTipoPagamento, lblTipoPagamento, QStringLiteral("TipoLancamento"),
                      QStringLiteral("TipoLancamentoID"), QStringLiteral("Descricao"), false, {}, false);
    msLimpar();
    msMontarComboPagamento();
}

// The number stored with each item equals the digit its text starts with, so the two must be
// changed together. Emptying the list first lets the method run again without doubling the items.
void frmCondP::msMontarComboPagamento()
{
    cmbPagamento->limpar();
    cmbPagamento->adicionarItem(QStringLiteral("0 - Pagamento à vista"), 0);
    cmbPagamento->adicionarItem(QStringLiteral("1 - Pagamento à prazo"), 1);
    cmbPagamento->adicionarItem(QStringLiteral("2 - Outros (Dem.Fatura)"), 2);
}

// The agreement combo is open only for credit card conditions. With another type it is disabled
// and takes the colour of its frame.
void frmCondP::aplicarTipoPagamento()
{
    const bool cartao = cmbTipoPagamento->dadoSelecionado() == transacoes::kTipoCartaoCredito;
    habilitarCampoCondP(cboConvenio, cartao, fraConvenio);
}

// Applies a down-payment choice and then resets the interest, so a rate typed earlier is lost on
// every change here. With index 1 the percentage box opens and takes the focus; with 0 or 2 it is
// emptied and disabled. Index 2 also locks the whole interest group.
void frmCondP::aplicarEntrada(int piIndice)
{
    const bool percentual = piIndice == int(transacoes::Entrada::Percentual);
    if (!percentual) txtPercentualEntrada->definirTexto(QString());
    habilitarCampoCondP(txtPercentualEntrada, percentual, fraEntrada);
    if (percentual) txtPercentualEntrada->setFocus();
    // Interest goes back to none; a down payment worth one installment admits none.
    const bool semJuros = piIndice == int(transacoes::Entrada::ValorParcelas);
    txtTaxa->definirTexto(QString());
    txtTaxa->setEnabled(false);
    fraTaxa->setEnabled(false);
    fraJuros->setEnabled(!semJuros);
    for (int i : optTipoJuros->indices()) optTipoJuros->opcao(i)->setEnabled(!semJuros);
    // clique runs aplicarJuros when the user picks an interest option. If "Sem Juros" is already
    // marked, marking it again would change nothing, so its rules are called directly. This case
    // moves no focus, which therefore stays in the percentage box when that was just opened.
    if (optTipoJuros->marcado(int(transacoes::Juros::Sem)))
        aplicarJuros(int(transacoes::Juros::Sem));
    else
        optTipoJuros->marcar(int(transacoes::Juros::Sem));
}

// Opens the rate for simple or compound interest and moves the focus there. Without interest the
// rate is emptied before it is disabled, so no old value stays behind in a closed field.
void frmCondP::aplicarJuros(int piIndice)
{
    const bool comJuros = piIndice != int(transacoes::Juros::Sem);
    fraTaxa->setEnabled(comJuros);
    if (!comJuros) txtTaxa->definirTexto(QString());
    habilitarCampoCondP(txtTaxa, comJuros, fraJuros);
    if (comJuros) txtTaxa->setFocus();
}

// Opens or closes the settlement fields as a block. It hangs on toggled, which Qt emits only when
// the state changes: setting the box to the state it already has doesn't run these rules.
void frmCondP::aplicarBaixa()
{
    const bool baixa = chkBaixa->isChecked();
    fraBaixa->setEnabled(baixa);
    lblBaixa->setEnabled(baixa);
    btnBuscarConta->setEnabled(baixa);
    for (int i : optConta->indices()) optConta->opcao(i)->setEnabled(baixa);
    habilitarCampoCondP(cmbConta, baixa, fraBaixa);
    if (baixa) {
        // Settlement starts with "Caixa", so listarContas has an option to go by as soon as the
        // fields open. The return keeps the clearing below for the unticked case.
        optConta->marcar(0);
        return;
    }
    // Unticking discards the account as well as the option, so ticking the box again starts from
    // an empty choice.
    esvaziar(cmbConta);
    optConta->desmarcar();
}

// Fills the combo from the source that matches the marked option. With neither marked, as after
// unticking chkBaixa, the list is left as it stands.
void frmCondP::listarContas()
{
    if (optConta->marcado(1))
        gfMontarComboContaMovimentoFixa(cmbConta, nullptr, false, false, false);
    else if (optConta->marcado(0))
        gfMontarComboContaCaixa(cmbConta, nullptr, false);
}

void frmCondP::abrirCadastroConta()
{
    // Any state other than option 1 leads to the cash box register, including no option marked.
    // The window is created by name, and nothing opens if none comes back.
    const QString janela = optConta->marcado(1) ? QStringLiteral("frmConta") : QStringLiteral("frmCaixa");
    if (ui::Formulario* f = ui::criarJanela(janela)) f->mostrar();
}

// The period is taken as typed, only trimmed and not checked as a number: " 30 " shows "em 30
// dias". The label doesn't follow the box by itself, so this has to run after txtPeriodo changes.
void frmCondP::mostrarDias()
{
    lblDias->setText(QStringLiteral("em ") + txtPeriodo->text().trimmed() + QStringLiteral(" dias"));
}
