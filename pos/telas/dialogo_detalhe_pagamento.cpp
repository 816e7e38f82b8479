/*
 * Edits the bank, agency and number kept with one title of a sale, with the agency hidden for
 * cards. The opener passes the title and sale keys in glParametro1 and glParametro2 and its
 * permission through definirPermissaoChamador, before the dialog loads and saves. The chosen bank
 * is held in detalhe_ and shown through escolhas_, while the typed texts are read from their boxes
 * only on saving, when the balcao functions validate and write them.
 */
#include "pos/telas/dialogo_detalhe_pagamento.h"

#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/teclado.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One value for all instances of the dialog: it keeps what the last caller set, so each opener
// must set its own.
qint16 permissaoDoChamadorDetalhe = 0;

} // namespace

void DialogoDetalhePagamento::definirPermissaoChamador(qint16 piPermissao) { permissaoDoChamadorDetalhe = piPermissao; }

DialogoDetalhePagamento::DialogoDetalhePagamento(balcao::TipoDetalhe pTipo, const char* psNome, const QString& psTitulo,
                                                 const QString& psRotuloBanco, const QString& psRotuloNumero,
                                                 QWidget* pai)
    : ui::Formulario(pai), tipo_(pTipo)
{
    setObjectName(QLatin1String(psNome));
    setWindowTitle(psTitulo);
    definirFilhoMdi(false);
    const bool cartao = pTipo == balcao::TipoDetalhe::Cartao;
    auto* principal = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    lblBanco = ui::rotulo("lblBanco", psRotuloBanco, this);
    cmbBanco = ui::criar<ui::Combo>("cmbBanco", this);
    cmbBanco->setMinimumWidth(300);
    lblAgencia = ui::rotulo("lblAgencia", QStringLiteral("Agência"), this);
    txtAgencia = ui::caixa("txtAgencia", this, 10);
    lblNumero = ui::rotulo("lblNumero", psRotuloNumero, this);
    txtNumero = ui::caixa("txtNumero", this, 20);
    g->addWidget(lblBanco, 0, 0);
    g->addWidget(cmbBanco, 0, 1);
    g->addWidget(lblAgencia, 1, 0);
    g->addWidget(txtAgencia, 1, 1, Qt::AlignLeft);
    g->addWidget(lblNumero, 2, 0);
    g->addWidget(txtNumero, 2, 1, Qt::AlignLeft);
    // The card keeps no agency.
    lblAgencia->setVisible(!cartao);
    txtAgencia->setVisible(!cartao);
    principal->addLayout(g);
    btnGravar = ui::botao("btnGravar", QStringLiteral("Gravar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnSair}));

    cmbBanco->definirEnterClica(true);
    // The list is filled as it is about to open, not when the dialog is built, which is why
    // aoCarregar shows a stored bank by setting the text alone.
    connect(cmbBanco, &ui::Combo::abrindoLista, this, [this, cartao] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPessoa(cmbBanco, lblBanco, cartao ? QStringLiteral("7,8") : QStringLiteral("7"), true, false,
                            false);
    });
    connect(cmbBanco, &ui::Combo::clique, this, [this] {
        // Clears the choice first, so returning early, while the arrows move through the list or
        // with nothing selected, leaves no bank instead of the previous one.
        escolherBanco(0);
        if (ui::Combo::navegandoComSetas() || cmbBanco->indice() < 0) return;
        escolherBanco(cmbBanco->dadoSelecionado());
        gfEnviarSequenciaTeclas(QStringLiteral("{TAB}"), true);
    });
    for (QWidget* w : std::initializer_list<QWidget*>{cmbBanco, txtAgencia, txtNumero})
        ui::aoFocar(w, [w] { gfSelecionarTexto(w); });
    ui::aoDigitar(txtAgencia, [this](int& c) { gfAcionarBotao(btnGravar, c); });
    ui::aoDigitar(txtNumero, [this](int& c) { gfAcionarBotao(btnGravar, c); });
    connect(btnGravar, &QPushButton::clicked, this, &DialogoDetalhePagamento::gravar);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    escolhas_.espelharTag(cmbBanco, &balcao::DetalhePagamento::bancoId);
}

// Changes to the bank go through here so that detalhe_ and the tag mirrored on the combo stay in
// step.
void DialogoDetalhePagamento::escolherBanco(long plBancoId)
{
    detalhe_.bancoId = plBancoId;
    escolhas_.mostrar(detalhe_);
}

void DialogoDetalhePagamento::aoCarregar()
{
    gfCentralizarFormulario(this);
    gfMostrarMensagemRodape(QString());
    // Starts from a blank detail, so a title with nothing stored does not show the values of the
    // one loaded before.
    detalhe_ = {};
    // The globals are copied once here; if they change while the dialog is open, saving still goes
    // to this title.
    detalhe_.lancamentoId = glParametro1;
    detalhe_.transacaoId = glParametro2;
    cmbBanco->limpar();
    cmbBanco->definirTexto(QString());
    escolhas_.mostrar(detalhe_);
    txtAgencia->clear();
    txtNumero->clear();
    const std::optional<balcao::DetalhePagamento> d = balcao::lerDetalhePagamento(detalhe_.lancamentoId);
    // A detail without a bank is treated as none: its agency and number are not shown either.
    if (!d || d->bancoId <= 0) return;
    cmbBanco->definirTexto(d->banco);
    escolherBanco(d->bancoId);
    txtAgencia->setText(d->agencia);
    txtNumero->setText(d->numero);
}

void DialogoDetalhePagamento::gravar()
{
    // Works on a copy, so a refused or cancelled save leaves detalhe_ untouched. The keys,
    // including the bank's, come from detalhe_, and the texts from the controls.
    balcao::DetalhePagamento d = detalhe_;
    d.banco = cmbBanco->texto();
    d.agencia = txtAgencia->text();
    d.numero = txtNumero->text();
    if (const std::optional<comum::Resultado> f = balcao::consistirDetalhePagamento(d, tipo_)) {
        comum::mostrarResultado(*f, this);
        return;
    }
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    comum::mostrarResultado(balcao::gravarDetalhePagamento(d, tipo_, permissaoDoChamadorDetalhe), this);
}
