/*
 * Shows one client's credit position and saves the limit and the block flag. The combo's tag
 * carries the party id through the whole window: the list, the search button and definirCliente
 * each set it, msMontar loads by it and msGravar writes by it. The available credit is not stored
 * here but worked out again from the texts on screen, so msCalcularDisponivel needs the limit and
 * both panels filled first. Opening the list or pressing the clear button empties everything, the
 * tag included.
 */
#include "receivables/telas/frmLimite.h"

#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/tela.h"
#include "parties/telas/frmBCli.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/teclado.h"
#include "receivables/credito.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* painelLimite(const char* nome, QWidget* pai)
{
    auto* p = ui::rotulo(nome, QString(), pai);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Sunken);
    p->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return p;
}

// Blank or unreadable text counts as 0, so the panels that msLimpar empties can still enter the
// calculation.
double numeroDe(const QString& texto)
{
    double v = 0;
    return gfLerNumeroBrasil(gfAparar(texto), &v) ? v : 0;
}

} // namespace

frmLimite::frmLimite(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmLimite"));
    setWindowTitle(QStringLiteral("Limite de Credito Disponível"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(ui::rotulo("lblLimite", QStringLiteral("Manutenção do Cadastro de Limite de Clientes"), this));

    auto* g = new QGridLayout;
    lblDescricao = ui::rotulo("lblDescricao", QStringLiteral("Cliente"), this);
    cmbDescricao = ui::criar<ui::Combo>("cmbDescricao", this);
    cmbDescricao->definirEnterClica(true);
    btnBinoculoNumero = ui::botao("btnBinoculoNumero", QStringLiteral("..."), this);
    g->addWidget(lblDescricao, 0, 0);
    g->addWidget(cmbDescricao, 0, 1);
    g->addWidget(btnBinoculoNumero, 0, 2);

    lblValorDefinido = ui::rotulo("lblValorDefinido", QStringLiteral("Limite Definido"), this);
    txtValorDefinido = ui::criar<ui::CaixaMascara>("txtValorDefinido", this);
    txtValorDefinido->setAlignment(Qt::AlignRight);
    g->addWidget(lblValorDefinido, 1, 0);
    g->addWidget(txtValorDefinido, 1, 1);
    panValorVencer = painelLimite("panValorVencer", this);
    panValorAtraso = painelLimite("panValorAtraso", this);
    panCreditoDisponivel = painelLimite("panCreditoDisponivel", this);
    g->addWidget(ui::rotulo("lblValorVencer", QStringLiteral("Valores a Vencer"), this), 2, 0);
    g->addWidget(panValorVencer, 2, 1);
    g->addWidget(ui::rotulo("lblValorAtraso", QStringLiteral("Valores em Atraso"), this), 3, 0);
    g->addWidget(panValorAtraso, 3, 1);
    g->addWidget(ui::rotulo("lblCreditoDisponivel", QStringLiteral("Crédito Disponível"), this), 4, 0);
    g->addWidget(panCreditoDisponivel, 4, 1);
    l->addLayout(g);

    chkBloquear = ui::marca("chkBloquear", QStringLiteral("Bloquear venda, caso o limite for ultrapassado."), this);
    l->addWidget(chkBloquear);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    for (QPushButton* b : {btnGravar, btnLimpar, btnSair}) botoes->addWidget(b);
    l->addLayout(botoes);

    connect(cmbDescricao, &ui::Combo::abrindoLista, this, &frmLimite::abrirLista);
    connect(cmbDescricao, &ui::Combo::clique, this, &frmLimite::escolher);
    connect(btnBinoculoNumero, &QPushButton::clicked, this, &frmLimite::pesquisar);
    // Leaving the limit field refreshes the available credit at once; nothing is written until
    // msGravar.
    connect(txtValorDefinido, &QLineEdit::editingFinished, this, &frmLimite::msCalcularDisponivel);
    connect(btnGravar, &QPushButton::clicked, this, &frmLimite::msGravar);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        cmbDescricao->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    ui::enterPressiona(txtValorDefinido, btnGravar);
    for (QWidget* w : {static_cast<QWidget*>(cmbDescricao), static_cast<QWidget*>(txtValorDefinido)}) ui::selecionarAoFocar(w);
}

// Loading clears the tag and the name, so a caller must use definirCliente after the form has
// loaded, or the client it handed over is lost.
void frmLimite::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

bool frmLimite::aoDescarregar()
{
    // The windows that opened this one wait for it.
    for (const char* nome : {"frmcli", "frmCRMCli"})
        if (ui::Formulario* f = ui::formularioPorNome(QString::fromLatin1(nome)); f && f->isVisible()) f->setEnabled(true);
    return true;
}

void frmLimite::msLimpar()
{
    gfMostrarMensagemRodape(QString());
    cmbDescricao->limpar();
    cmbDescricao->definirTexto(QString());
    // The id goes together with the name; a tag left behind would let msGravar write to the
    // previous client under an empty name.
    cmbDescricao->definirTag(QString());
    txtValorDefinido->setText(QStringLiteral("0,00"));
    chkBloquear->setChecked(false);
    for (QLabel* p : {panValorVencer, panValorAtraso, panCreditoDisponivel}) p->clear();
    // Puts back the normal colour, since the last client may have left the panel red.
    panCreditoDisponivel->setStyleSheet(QStringLiteral("color: blue"));
    btnGravar->setEnabled(true);
}

// Only identifies the client. The values stay as they were until msMontar is called.
void frmLimite::definirCliente(long plPessoaID, const QString& psNome)
{
    cmbDescricao->definirTag(plPessoaID);
    cmbDescricao->definirTexto(psNome);
}

void frmLimite::msMontar()
{
    const long pessoa = cmbDescricao->tag().toLong();
    const contas::SituacaoCredito s = contas::lerSituacaoCredito(pessoa);
    // A client with no credit record shows a limit of 0 and no block, while the open values below
    // are still shown as read.
    txtValorDefinido->setText(gfFormatarValor(s.encontrado ? s.limite : 0));
    chkBloquear->setChecked(s.encontrado && s.bloquear);
    panValorVencer->setText(gfFormatarValor(s.aVencer));
    panValorAtraso->setText(gfFormatarValor(s.emAtraso));
    // Comes after the limit and both panels are filled, because it reads their texts and not the
    // structure.
    msCalcularDisponivel();
    btnGravar->setEnabled(true);
}

void frmLimite::msCalcularDisponivel()
{
    const double disponivel = contas::creditoDisponivel(numeroDe(txtValorDefinido->text()), numeroDe(panValorVencer->text()),
                                                        numeroDe(panValorAtraso->text()));
    panCreditoDisponivel->setText(gfFormatarValor(disponivel));
    // Zero already counts as exhausted: 0,01 shows in blue, 0,00 and negative values in red.
    panCreditoDisponivel->setStyleSheet(disponivel > 0 ? QStringLiteral("color: blue") : QStringLiteral("color: red"));
}

// The checks run in order and the first that fails ends the save with nothing written.
void frmLimite::msGravar()
{
    if (!gfConsistirCampoObrigatorio(txtValorDefinido, lblValorDefinido, giNivelExperiencia)) return;
    if (!gfConsistirCampoNumerico(txtValorDefinido, lblValorDefinido, giNivelExperiencia)) return;
    // Without a client the update would name no party.
    if (!gfConsistirCampoPesquisa(cmbDescricao, lblDescricao, giNivelExperiencia)) return;
    // Brings the panel up to date with the limit just typed before the user is asked to confirm
    // it.
    msCalcularDisponivel();
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a gravação ?"), ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario) != ui::Resposta::Sim)
        return;
    // Two different tags meet here: the combo's is the party id, while the last argument is the
    // form's own, narrowed to 16 bits.
    contas::gravarLimiteCredito(cmbDescricao->tag().toLong(), numeroDe(txtValorDefinido->text()), chkBloquear->isChecked(),
                                qint16(tag().toInt()));
    cmbDescricao->setFocus();
}

void frmLimite::abrirLista()
{
    // Clears before filling the list, so the former client's values are not left on screen while
    // another is being chosen.
    msLimpar();
    gsUltimaTecla = 0;
    gfMontarComboPessoa(cmbDescricao, lblDescricao, QStringLiteral("1"), false, false, false);
}

void frmLimite::escolher()
{
    // Clicks raised while the arrow keys move through the list are ignored, which spares a credit
    // reading at each step. A negative index means no row is selected and there is no id to take.
    if (ui::Combo::navegandoComSetas() || cmbDescricao->indice() < 0) return;
    cmbDescricao->definirTag(cmbDescricao->dadoSelecionado());
    msMontar();
}

void frmLimite::pesquisar()
{
    const long pessoa = gfPesquisarPessoa(OrigemPesquisaPessoa::LimiteCredito);
    // Leaving the search without a party keeps the current client and values untouched.
    if (pessoa <= 0) return;
    // Sets the tag before msMontar, which takes the party from there; the name is looked up
    // separately because the search returns only the id.
    cmbDescricao->definirTag(pessoa);
    cmbDescricao->definirTexto(gfPegarCampoPorID(pessoa, QStringLiteral("Pessoa"), QStringLiteral("Nome")));
    msMontar();
}
