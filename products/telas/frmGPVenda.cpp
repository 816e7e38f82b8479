/*
 * Keeps sale kits through a single combo, whose text is the name and whose tag is the key of the
 * kit picked. Picking an entry stores the key, and msMontar then loads the name and decides which
 * buttons work. Saving and deleting take the key from the tag through chave and finish in
 * msLimpar, which drops it so that the next name typed does not land on the previous kit.
 */
#include "products/telas/frmGPVenda.h"

#include "common/execucao.h"
#include "common/rodape.h"
#include "common/telas/combos.h"
#include "common/telas/tela.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/teclado.h"
#include "products/pacote_venda.h"
#include "products/telas/apoio_telas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace produtos;
using namespace produtos::telas;

frmGPVenda::frmGPVenda(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmGPVenda"));
    setWindowTitle(QStringLiteral("Grupo de Pacote de Venda"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    lblDescricao = ui::rotulo("lblDescricao", QStringLiteral("Descrição"), this);
    cmbDescricao = ui::criar<ui::Combo>("cmbDescricao", this);
    cmbDescricao->definirEnterClica(true);
    // Typed names stop at 30 characters.
    cmbDescricao->lineEdit()->setMaxLength(30);
    linha->addWidget(lblDescricao);
    linha->addWidget(cmbDescricao, 1);
    principal->addLayout(linha);
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnExcluir, btnLimpar, btnSair}));

    connect(cmbDescricao, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPesquisa(cmbDescricao, lblDescricao, QStringLiteral("PacoteVenda"),
                              QStringLiteral("PacoteVendaID"), QStringLiteral("Descricao"), {}, false, false);
    });
    connect(cmbDescricao, &ui::Combo::clique, this, [this] {
        // Arrow browsing does not load a kit; the key has to be in the tag before msMontar, which
        // reads it through chave.
        if (ui::Combo::navegandoComSetas() || cmbDescricao->indice() < 0) return;
        cmbDescricao->definirTag(cmbDescricao->dadoSelecionado());
        msMontar();
    });
    connect(btnGravar, &QPushButton::clicked, this, &frmGPVenda::gravar);
    connect(btnExcluir, &QPushButton::clicked, this, &frmGPVenda::excluir);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        cmbDescricao->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    ui::selecionarAoFocar(cmbDescricao);
}

// The permission travels as text in the form's own tag; an empty or non-numeric tag gives 0.
qint16 frmGPVenda::permissao() const { return qint16(tag().toInt()); }
// An empty tag converts to 0, so 0 is what the calls below receive when no kit has been picked.
long frmGPVenda::chave() const { return cmbDescricao->tag().toLong(); }

void frmGPVenda::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

void frmGPVenda::msLimpar()
{
    gfMostrarMensagemRodape(QString());
    cmbDescricao->definirTag(QString());
    cmbDescricao->limpar();
    cmbDescricao->definirTexto(QString());
    btnGravar->setEnabled(true);
    // Without a key there is nothing to delete, while saving stays open for a new name.
    btnExcluir->setEnabled(false);
}

void frmGPVenda::msMontar()
{
    // If no name is found for the key, the text already in the combo stays.
    if (const auto nome = lerNomePacote(chave())) cmbDescricao->definirTexto(*nome);
    // A fixed kit is shown but neither renamed nor deleted.
    const bool editavel = chave() >= 0;
    btnGravar->setEnabled(editavel);
    btnExcluir->setEnabled(editavel);
}

void frmGPVenda::gravar()
{
    ui::CursorOcupado ocupado;
    const QString nome = cmbDescricao->texto();
    // The name itself is checked first, then looked up for duplicates, and only a name that passes
    // both leads to the question.
    if (!aprovar(this, consistirNomePacote(nome))) return;
    if (!aprovar(this, verificarDuplicidadePacote(chave(), nome))) return;
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    // The key goes in a local variable that is not read again, as msLimpar empties the tag right
    // after.
    long id = chave();
    gravarPacote(id, nome, permissao());
    msLimpar();
    cmbDescricao->setFocus();
}

void frmGPVenda::excluir()
{
    ui::CursorOcupado ocupado;
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    // The button is enabled only by msMontar, for a key that is not negative, so a kit has been
    // picked by the time this runs.
    excluirPacote(chave(), permissao());
    msLimpar();
    cmbDescricao->setFocus();
}
