/*
 * Keeps the price table names through one combo that serves both for searching and for typing.
 * escolher puts the picked key in the combo's tag and calls msMontar, which shows the stored name
 * and sets the buttons. gravar and excluir work on the key in that tag, show the outcome and then
 * clear the form through msLimpar. With the tag empty the key is 0, which is how a name typed on a
 * cleared form reaches gravar.
 */
#include "products/telas/frmGTpre.h"

#include "common/execucao.h"
#include "common/rodape.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/teclado.h"
#include "products/grupo_tabela_preco.h"
#include "products/telas/apoio_telas.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace produtos;
using namespace produtos::telas;

frmGTpre::frmGTpre(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmGTpre"));
    setWindowTitle(QStringLiteral("Grupo de Tabelas de Preço"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    lblDescricao = ui::rotulo("lblDescricao", QStringLiteral("Descrição"), this);
    cmbDescricao = ui::criar<ui::Combo>("cmbDescricao", this);
    cmbDescricao->definirEnterClica(true);
    // The edit line accepts at most 30 characters for a name.
    cmbDescricao->lineEdit()->setMaxLength(30);
    linha->addWidget(lblDescricao);
    linha->addWidget(cmbDescricao, 1);
    principal->addLayout(linha);
    auto* botoes = new QHBoxLayout;
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    for (QPushButton* b : {btnGravar, btnExcluir, btnLimpar, btnSair}) botoes->addWidget(b);
    principal->addLayout(botoes);

    // The entries are requested each time the list is about to open, so tables saved or deleted
    // since the last opening are taken into account.
    connect(cmbDescricao, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPesquisa(cmbDescricao, lblDescricao, QStringLiteral("GrupoTabelaPreco"),
                              QStringLiteral("GrupoTabelaPrecoID"), QStringLiteral("Descricao"), {}, false, false);
    });
    connect(cmbDescricao, &ui::Combo::clique, this, &frmGTpre::escolher);
    connect(btnGravar, &QPushButton::clicked, this, &frmGTpre::gravar);
    connect(btnExcluir, &QPushButton::clicked, this, &frmGTpre::excluir);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        cmbDescricao->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    ui::selecionarAoFocar(cmbDescricao);
}

// Read from the form's tag at the time of each save or deletion; text that is not a number counts
// as 0.
qint16 frmGTpre::permissao() const { return qint16(tag().toInt()); }
long frmGTpre::chave() const { return cmbDescricao->tag().toLong(); }

void frmGTpre::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

// Emptying the tag matters as much as emptying the text: a key left behind would make the next
// save act on the table picked before.
void frmGTpre::msLimpar()
{
    gfMostrarMensagemRodape(QString());
    cmbDescricao->definirTag(QString());
    cmbDescricao->limpar();
    cmbDescricao->definirTexto(QString());
    btnGravar->setEnabled(true);
    btnExcluir->setEnabled(false);
}

void frmGTpre::escolher()
{
    // Passing over entries with the arrow keys neither changes the key nor loads a name; nor does
    // a click with no entry selected.
    if (ui::Combo::navegandoComSetas() || cmbDescricao->indice() < 0) return;
    cmbDescricao->definirTag(cmbDescricao->dadoSelecionado());
    msMontar();
}

void frmGTpre::msMontar()
{
    // An empty result leaves the combo text untouched, but the buttons are still set from the key.
    const auto nome = lerNomeTabelaPreco(chave());
    if (nome) cmbDescricao->definirTexto(*nome);
    // A fixed table is shown but neither renamed nor deleted.
    const bool editavel = chave() >= 0;
    btnGravar->setEnabled(editavel);
    btnExcluir->setEnabled(editavel);
}

void frmGTpre::gravar()
{
    ui::CursorOcupado ocupado;
    const QString nome = cmbDescricao->texto();
    if (!aprovar(this, consistirNomeTabelaPreco(nome))) return;
    // The current key goes along with the name, so the check knows which table is being saved.
    if (!aprovar(this, verificarDuplicidadeTabelaPreco(chave(), nome))) return;
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    long id = chave();
    // The outcome is shown before the form is cleared, and the clearing happens whatever the
    // outcome was.
    comum::mostrarResultado(gravarTabelaPreco(id, nome, permissao()), this);
    msLimpar();
    cmbDescricao->setFocus();
}

void frmGTpre::excluir()
{
    ui::CursorOcupado ocupado;
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    // Key and permission are read before msLimpar empties the tag that holds the key.
    comum::mostrarResultado(excluirTabelaPreco(chave(), permissao()), this);
    msLimpar();
    cmbDescricao->setFocus();
}
