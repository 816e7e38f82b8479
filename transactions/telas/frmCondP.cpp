// The payment-condition register's controls and their rules.
#include "transactions/telas/frmCondP.h"

#include "common/combos.h"
#include "common/globais.h"
#include "common/tela.h"
#include "parties/montagem_tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/cores.h"
#include "platform/ui/grupos.h"
#include "platform/ui/teclado.h"
#include "shell/acesso.h"
#include "shell/janelas.h"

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

using pessoas::criar;
using pessoas::rotulo;
constexpr long kTelaCondicao = 10;

ui::Combo* combo(QWidget* pai, const char* nome, bool editavel = true)
{
    auto* c = new ui::Combo(pai, editavel);
    c->setObjectName(QLatin1String(nome));
    return c;
}

ui::CaixaMascara* numeroFormatado(QWidget* pai, const char* nome, const char* formato)
{
    auto* t = new ui::CaixaMascara(pai);
    t->setObjectName(QLatin1String(nome));
    t->setAlignment(Qt::AlignRight);
    t->definirFormato(QLatin1String(formato));
    t->setMaximumWidth(110);
    return t;
}

QGroupBox* quadro(QWidget* pai, const char* nome, const char* titulo)
{
    auto* g = criar<QGroupBox>(pai, nome);
    g->setTitle(QString::fromUtf8(titulo));
    return g;
}

// Enabled with the field colour, or disabled with the colour of what surrounds it.
void habilitarCampo(QWidget* campo, bool habilitar, QWidget* fundo)
{
    campo->setEnabled(habilitar);
    ui::definirCorFundo(campo, habilitar ? ui::corFundoCampo() : ui::corFundo(fundo));
}

// Options of a group, each made with its object name.
void opcoes(ui::GrupoOpcoes* grupo, QWidget* pai, QBoxLayout* l, const char* prefixo,
            std::initializer_list<const char*> textos)
{
    int i = 0;
    for (const char* t : textos) {
        auto* r = criar<QRadioButton>(pai, QStringLiteral("%1%2").arg(QLatin1String(prefixo)).arg(i).toLatin1().constData());
        r->setText(QString::fromUtf8(t));
        grupo->adicionar(i++, r);
        l->addWidget(r);
    }
}

} // namespace

frmCondP::frmCondP(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmCondP"));
    setWindowTitle(QStringLiteral("Condições de Pagamento"));
    montarLayout();
    ligarEventos();
}

void frmCondP::montarLayout()
{
    auto* principal = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    lblTipoPagamento = rotulo(this, "lblTipoPagamento", "Tipo de Pagamento");
    cmbTipoPagamento = combo(this, "cmbTipoPagamento", false);
    lblDescricao = rotulo(this, "lblDescricao", "Descrição");
    cmbDescricao = combo(this, "cmbDescricao");
    g->addWidget(lblTipoPagamento, 0, 0);
    g->addWidget(cmbTipoPagamento, 0, 1, 1, 3);
    g->addWidget(lblDescricao, 1, 0);
    g->addWidget(cmbDescricao, 1, 1, 1, 3);

    fraEntrada = quadro(this, "fraEntrada", "Entrada");
    auto* le = new QVBoxLayout(fraEntrada);
    optEntrada = new ui::GrupoOpcoes(this);
    opcoes(optEntrada, fraEntrada, le, "optEntrada",
           {"Sem Entrada", "Com Entrada (%)", "Com Entrada no valor das Parcelas"});
    txtPercentualEntrada = numeroFormatado(fraEntrada, "txtPercentualEntrada", "###,###,##0.00");
    le->insertWidget(2, txtPercentualEntrada);
    g->addWidget(fraEntrada, 2, 0, 3, 2);

    lblQuantidade = rotulo(this, "lblQuantidade", "Quantidade de Parcelas");
    txtQuantidade = criar<QLineEdit>(this, "txtQuantidade");
    lblPeriodo = rotulo(this, "lblPeriodo", "Periodicidade: de");
    txtPeriodo = criar<QLineEdit>(this, "txtPeriodo");
    lblDias = criar<QLabel>(this, "lblDias");
    lblDiasPrimeira = rotulo(this, "lblDiasPrimeira", "Dias da primeira parcela");
    txtDiasPrimeira = criar<QLineEdit>(this, "txtDiasPrimeira");
    g->addWidget(lblQuantidade, 2, 2);
    g->addWidget(txtQuantidade, 2, 3);
    g->addWidget(lblPeriodo, 3, 2);
    auto* lper = new QHBoxLayout;
    lper->addWidget(txtPeriodo);
    lper->addWidget(lblDias);
    g->addLayout(lper, 3, 3);
    g->addWidget(lblDiasPrimeira, 4, 2);
    g->addWidget(txtDiasPrimeira, 4, 3);

    fraJuros = quadro(this, "fraJuros", "Juros e Multa");
    auto* lj = new QVBoxLayout(fraJuros);
    optTipoJuros = new ui::GrupoOpcoes(this);
    opcoes(optTipoJuros, fraJuros, lj, "optTipoJuros", {"Sem Juros", "Juros Simples", "Juros Compostos"});
    fraTaxa = quadro(this, "fraTaxa", "Taxa a.d.");
    txtTaxa = numeroFormatado(fraTaxa, "txtTaxa", "##0.00");
    (new QVBoxLayout(fraTaxa))->addWidget(txtTaxa);
    fraMulta = quadro(this, "fraMulta", "% Multa");
    txtPercMulta = numeroFormatado(fraMulta, "txtPercMulta", "##0.00");
    (new QVBoxLayout(fraMulta))->addWidget(txtPercMulta);
    auto* ljm = new QHBoxLayout;
    ljm->addWidget(fraJuros);
    auto* ltm = new QVBoxLayout;
    ltm->addWidget(fraTaxa);
    ltm->addWidget(fraMulta);
    ljm->addLayout(ltm);
    g->addLayout(ljm, 5, 0, 1, 4);

    chkBaixa = criar<QCheckBox>(this, "chkBaixa");
    chkBaixa->setText(QStringLiteral("Baixa automática"));
    fraBaixa = criar<QGroupBox>(this, "fraBaixa");
    auto* lb = new QGridLayout(fraBaixa);
    lblBaixa = rotulo(fraBaixa, "lblBaixa", "Dados da Baixa");
    optConta = new ui::GrupoOpcoes(this);
    auto* lo = new QHBoxLayout;
    opcoes(optConta, fraBaixa, lo, "optConta", {"Caixa", "Conta Corrente"});
    cmbConta = combo(fraBaixa, "cmbConta");
    btnBuscarConta = criar<QPushButton>(fraBaixa, "btnBuscarConta");
    btnBuscarConta->setText(QStringLiteral("..."));
    lb->addWidget(lblBaixa, 0, 0);
    lb->addLayout(lo, 0, 1);
    lb->addWidget(cmbConta, 1, 0, 1, 2);
    lb->addWidget(btnBuscarConta, 1, 2);
    g->addWidget(chkBaixa, 6, 0, 1, 4);
    g->addWidget(fraBaixa, 7, 0, 1, 4);

    fraConvenio = criar<QGroupBox>(this, "fraConvenio");
    auto* lcv = new QHBoxLayout(fraConvenio);
    lblConvenio = rotulo(fraConvenio, "lblConvenio", "Convênio");
    cboConvenio = combo(fraConvenio, "cboConvenio");
    lcv->addWidget(lblConvenio);
    lcv->addWidget(cboConvenio, 1);
    g->addWidget(fraConvenio, 8, 0, 1, 2);
    fraPagamento = quadro(this, "fraPagamento", "NFe - Forma Pagamento");
    cmbPagamento = combo(fraPagamento, "cmbPagamento", false);
    (new QVBoxLayout(fraPagamento))->addWidget(cmbPagamento);
    g->addWidget(fraPagamento, 8, 2, 1, 2);
    principal->addLayout(g);

    auto* botoes = new QHBoxLayout;
    auto acao = [&](QPushButton*& b, const char* nome, const char* texto) {
        b = criar<QPushButton>(this, nome);
        b->setText(QString::fromUtf8(texto));
        b->setAutoDefault(false);
        botoes->addWidget(b);
    };
    acao(btnGravar, "btnGravar", "&Gravar");
    acao(btnExcluir, "btnExcluir", "&Excluir");
    acao(btnLimpar, "btnLimpar", "&Limpar");
    acao(btnSair, "btnSair", "&Sair");
    principal->addLayout(botoes);
}

void frmCondP::ligarEventos()
{
    // Choosing a type always starts a new condition.
    connect(cmbTipoPagamento, &ui::Combo::abrindoLista, this, &frmCondP::msLimpar);
    connect(cmbTipoPagamento, &ui::Combo::clique, this, &frmCondP::aplicarTipoPagamento);
    connect(cmbDescricao, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboCondicaoPagamento(cmbDescricao, lblDescricao, cmbTipoPagamento->dadoSelecionado(), false);
    });
    cmbDescricao->definirEnterClica(true);
    connect(cmbDescricao, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbDescricao->indice() < 0) return;
        cmbDescricao->definirTag(cmbDescricao->dadoSelecionado());
        msMontar();
    });
    connect(cboConvenio, &ui::Combo::abrindoLista, this, [this] {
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
    connect(optConta, &ui::GrupoOpcoes::clique, this, [this] {
        cmbConta->limpar();
        cmbConta->setEditText(QString());
        cmbConta->definirTag(QString());
    });
    connect(cmbConta, &ui::Combo::abrindoLista, this, &frmCondP::listarContas);
    cmbConta->definirEnterClica(true);
    connect(cmbConta, &ui::Combo::clique, this, [this] {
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

    for (QWidget* w : std::initializer_list<QWidget*>{cmbDescricao, cmbConta, cboConvenio, txtQuantidade, txtPeriodo,
                                                      txtDiasPrimeira, txtTaxa, txtPercentualEntrada})
        ui::selecionarAoFocar(w);
    QList<QWidget*> enterGrava{txtQuantidade, txtPeriodo, txtDiasPrimeira, txtTaxa, txtPercentualEntrada};
    for (ui::GrupoOpcoes* grupo : {optEntrada, optTipoJuros})
        for (int i : grupo->indices()) enterGrava << grupo->opcao(i);
    for (QWidget* w : enterGrava) ui::aoDigitar(w, [this](int& c) { gfAcionarBotao(btnGravar, c); });
}

void frmCondP::aoCarregar()
{
    gfCentralizarFormulario(this);
    move(x(), 0);
    gfMontarComboFixa(cmbTipoPagamento, lblTipoPagamento, QStringLiteral("TipoLancamento"),
                      QStringLiteral("TipoLancamentoID"), QStringLiteral("Descricao"), false, {}, false);
    msLimpar();
    msMontarComboPagamento();
}

void frmCondP::aoAtivar() { gfVerificarAcessoTela(*this, kTelaCondicao); }

void frmCondP::msMontarComboPagamento()
{
    cmbPagamento->limpar();
    cmbPagamento->adicionarItem(QStringLiteral("0 - Pagamento à vista"), 0);
    cmbPagamento->adicionarItem(QStringLiteral("1 - Pagamento à prazo"), 1);
    cmbPagamento->adicionarItem(QStringLiteral("2 - Outros (Dem.Fatura)"), 2);
}

void frmCondP::aplicarTipoPagamento()
{
    habilitarCampo(cboConvenio, cmbTipoPagamento->dadoSelecionado() == transacoes::kTipoCartaoCredito,
                   fraConvenio);
}

void frmCondP::aplicarEntrada(int piIndice)
{
    const bool percentual = piIndice == int(transacoes::Entrada::Percentual);
    if (!percentual) txtPercentualEntrada->definirTexto(QString());
    habilitarCampo(txtPercentualEntrada, percentual, fraEntrada);
    if (percentual) txtPercentualEntrada->setFocus();
    // Interest goes back to none; a down payment worth one installment admits none.
    const bool semJuros = piIndice == int(transacoes::Entrada::ValorParcelas);
    txtTaxa->definirTexto(QString());
    txtTaxa->setEnabled(false);
    fraTaxa->setEnabled(false);
    fraJuros->setEnabled(!semJuros);
    for (int i : optTipoJuros->indices()) optTipoJuros->opcao(i)->setEnabled(!semJuros);
    if (optTipoJuros->marcado(int(transacoes::Juros::Sem)))
        aplicarJuros(int(transacoes::Juros::Sem));
    else
        optTipoJuros->marcar(int(transacoes::Juros::Sem));
}

void frmCondP::aplicarJuros(int piIndice)
{
    const bool comJuros = piIndice != int(transacoes::Juros::Sem);
    fraTaxa->setEnabled(comJuros);
    if (!comJuros) txtTaxa->definirTexto(QString());
    habilitarCampo(txtTaxa, comJuros, fraJuros);
    if (comJuros) txtTaxa->setFocus();
}

void frmCondP::aplicarBaixa()
{
    const bool baixa = chkBaixa->isChecked();
    fraBaixa->setEnabled(baixa);
    lblBaixa->setEnabled(baixa);
    btnBuscarConta->setEnabled(baixa);
    for (int i : optConta->indices()) optConta->opcao(i)->setEnabled(baixa);
    habilitarCampo(cmbConta, baixa, fraBaixa);
    if (baixa) {
        optConta->marcar(0);
        return;
    }
    cmbConta->limpar();
    cmbConta->setEditText(QString());
    cmbConta->definirTag(QString());
    optConta->desmarcar();
}

void frmCondP::listarContas()
{
    if (optConta->marcado(1))
        gfMontarComboContaMovimentoFixa(cmbConta, nullptr, false, false, false);
    else if (optConta->marcado(0))
        gfMontarComboContaCaixa(cmbConta, nullptr, false);
}

void frmCondP::abrirCadastroConta()
{
    const QString janela = optConta->marcado(1) ? QStringLiteral("frmConta") : QStringLiteral("frmCaixa");
    if (ui::Formulario* f = gfCriarJanela(janela)) f->mostrar();
}

void frmCondP::mostrarDias()
{
    lblDias->setText(QStringLiteral("em ") + txtPeriodo->text().trimmed() + QStringLiteral(" dias"));
}
