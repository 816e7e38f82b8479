#include "receivables/telas/frmLimite.h"

#include "common/checagens.h"
#include "common/combos.h"
#include "common/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/rodape.h"
#include "common/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/teclado.h"
#include "receivables/credito.h"
#include "shell/acesso.h"
#include "shell/janelas.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* painel(QWidget* pai, const char* nome)
{
    auto* p = new QLabel(pai);
    p->setObjectName(QString::fromLatin1(nome));
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Sunken);
    p->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return p;
}

double numeroDe(const QString& texto)
{
    double v = 0;
    return gfLerNumeroBrasil(texto.trimmed(), &v) ? v : 0;
}

} // namespace

frmLimite::frmLimite(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmLimite"));
    setWindowTitle(QStringLiteral("Limite de Credito Disponível"));
    auto* l = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Manutenção do Cadastro de Limite de Clientes"), this);
    titulo->setObjectName(QStringLiteral("lblLimite"));
    l->addWidget(titulo);

    auto* g = new QGridLayout;
    lblDescricao = new QLabel(QStringLiteral("Cliente"), this);
    lblDescricao->setObjectName(QStringLiteral("lblDescricao"));
    cmbDescricao = new ui::Combo(this);
    cmbDescricao->setObjectName(QStringLiteral("cmbDescricao"));
    cmbDescricao->setEditable(true);
    cmbDescricao->definirEnterClica(true);
    btnBinoculoNumero = new QPushButton(this);
    btnBinoculoNumero->setObjectName(QStringLiteral("btnBinoculoNumero"));
    btnBinoculoNumero->setText(QStringLiteral("..."));
    g->addWidget(lblDescricao, 0, 0);
    g->addWidget(cmbDescricao, 0, 1);
    g->addWidget(btnBinoculoNumero, 0, 2);

    lblValorDefinido = new QLabel(QStringLiteral("Limite Definido"), this);
    lblValorDefinido->setObjectName(QStringLiteral("lblValorDefinido"));
    txtValorDefinido = new ui::CaixaMascara(this);
    txtValorDefinido->setObjectName(QStringLiteral("txtValorDefinido"));
    txtValorDefinido->setAlignment(Qt::AlignRight);
    g->addWidget(lblValorDefinido, 1, 0);
    g->addWidget(txtValorDefinido, 1, 1);
    panValorVencer = painel(this, "panValorVencer");
    panValorAtraso = painel(this, "panValorAtraso");
    panCreditoDisponivel = painel(this, "panCreditoDisponivel");
    g->addWidget(new QLabel(QStringLiteral("Valores a Vencer"), this), 2, 0);
    g->addWidget(panValorVencer, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Valores em Atraso"), this), 3, 0);
    g->addWidget(panValorAtraso, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Crédito Disponível"), this), 4, 0);
    g->addWidget(panCreditoDisponivel, 4, 1);
    l->addLayout(g);

    chkBloquear = new QCheckBox(QStringLiteral("Bloquear venda, caso o limite for ultrapassado."), this);
    chkBloquear->setObjectName(QStringLiteral("chkBloquear"));
    l->addWidget(chkBloquear);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    for (auto [botao, texto, nome] : {std::tuple{&btnGravar, "&Gravar", "btnGravar"}, std::tuple{&btnLimpar, "&Limpar", "btnLimpar"},
                                      std::tuple{&btnSair, "&Sair", "btnSair"}}) {
        *botao = new QPushButton(QString::fromUtf8(texto), this);
        (*botao)->setObjectName(QString::fromLatin1(nome));
        botoes->addWidget(*botao);
    }
    l->addLayout(botoes);

    connect(cmbDescricao, &ui::Combo::abrindoLista, this, &frmLimite::abrirLista);
    connect(cmbDescricao, &ui::Combo::clique, this, &frmLimite::escolher);
    connect(btnBinoculoNumero, &QPushButton::clicked, this, &frmLimite::pesquisar);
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

void frmLimite::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

void frmLimite::aoAtivar() { gfVerificarAcesso(*this); }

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
    cmbDescricao->definirTag(QString());
    txtValorDefinido->setText(QStringLiteral("0,00"));
    chkBloquear->setChecked(false);
    for (QLabel* p : {panValorVencer, panValorAtraso, panCreditoDisponivel}) p->clear();
    panCreditoDisponivel->setStyleSheet(QStringLiteral("color: blue"));
    btnGravar->setEnabled(true);
}

void frmLimite::definirCliente(long plPessoaID, const QString& psNome)
{
    cmbDescricao->definirTag(plPessoaID);
    cmbDescricao->definirTexto(psNome);
}

void frmLimite::msMontar()
{
    const long pessoa = cmbDescricao->tag().toLong();
    const contas::SituacaoCredito s = contas::lerSituacaoCredito(pessoa);
    txtValorDefinido->setText(gfFormatarValor(s.encontrado ? s.limite : 0));
    chkBloquear->setChecked(s.encontrado && s.bloquear);
    panValorVencer->setText(gfFormatarValor(s.aVencer));
    panValorAtraso->setText(gfFormatarValor(s.emAtraso));
    msCalcularDisponivel();
    btnGravar->setEnabled(true);
}

void frmLimite::msCalcularDisponivel()
{
    const double disponivel = contas::creditoDisponivel(numeroDe(txtValorDefinido->text()), numeroDe(panValorVencer->text()),
                                                        numeroDe(panValorAtraso->text()));
    panCreditoDisponivel->setText(gfFormatarValor(disponivel));
    panCreditoDisponivel->setStyleSheet(disponivel > 0 ? QStringLiteral("color: blue") : QStringLiteral("color: red"));
}

void frmLimite::msGravar()
{
    if (!gfConsistirCampoObrigatorio(txtValorDefinido, lblValorDefinido, giNivelExperiencia)) return;
    if (!gfConsistirCampoNumerico(txtValorDefinido, lblValorDefinido, giNivelExperiencia)) return;
    // Without a client the update would name no party.
    if (!gfConsistirCampoPesquisa(cmbDescricao, lblDescricao, giNivelExperiencia)) return;
    msCalcularDisponivel();
    if (ui::dialogos().mensagem(QStringLiteral("Confirma a gravação ?"), ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario) != ui::Resposta::Sim)
        return;
    contas::gravarLimiteCredito(cmbDescricao->tag().toLong(), numeroDe(txtValorDefinido->text()), chkBloquear->isChecked(),
                                qint16(tag().toInt()));
    cmbDescricao->setFocus();
}

void frmLimite::abrirLista()
{
    msLimpar();
    gsUltimaTecla = 0;
    gfMontarComboPessoa(cmbDescricao, lblDescricao, QStringLiteral("1"), false, false, false);
}

void frmLimite::escolher()
{
    if (ui::Combo::navegandoComSetas() || cmbDescricao->indice() < 0) return;
    cmbDescricao->definirTag(cmbDescricao->dadoSelecionado());
    msMontar();
}

void frmLimite::pesquisar()
{
    glParametro1 = 0;
    ui::Formulario* busca = gfCriarJanela(QStringLiteral("frmBCli"));
    if (!busca) return;
    for (const char* nome : {"chkTransportador", "chkContato", "chkFornecedor"})
        if (auto* c = busca->findChild<QCheckBox*>(QString::fromLatin1(nome))) {
            c->setChecked(false);
            c->setEnabled(false);
        }
    if (auto* c = busca->findChild<QCheckBox*>(QStringLiteral("chkCliente"))) c->setChecked(true);
    busca->mostrarModal();
    if (glParametro1 > 0) {
        const long pessoa = glParametro1;
        cmbDescricao->definirTag(pessoa);
        cmbDescricao->definirTexto(gfPegarCampoPorID(pessoa, QStringLiteral("Pessoa"), QStringLiteral("Nome")));
        msMontar();
    }
    glParametro1 = 0;
}
