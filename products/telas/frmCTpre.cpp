/*
 * Lets the user pick a source and a destination price table and copies the prices of the first
 * into the second. Both combos come from one helper that loads the tables when the list opens and
 * stores the chosen key in the combo's tag. Saving reads the two tags, checks them together with
 * the visible texts, asks for confirmation and runs the copy. Resetting must clear tag and text
 * together, because the key and not the text decides which table is used.
 */
#include "products/telas/frmCTpre.h"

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
#include <QPushButton>
#include <QVBoxLayout>

using namespace produtos;
using namespace produtos::telas;

namespace {

// A frame with a table combo, filled by the typed prefix, whose click takes the key.
ui::Combo* comboTabela(QWidget* pai, QVBoxLayout* principal, const QString& titulo, const char* rotulo, const char* nome, QLabel*& poRotulo)
{
    auto* moldura = new QGroupBox(titulo, pai);
    auto* l = new QHBoxLayout(moldura);
    poRotulo = ui::rotulo(rotulo, QStringLiteral("Descrição"), moldura);
    auto* c = ui::criar<ui::Combo>(nome, moldura);
    c->definirEnterClica(true);
    l->addWidget(poRotulo);
    l->addWidget(c, 1);
    principal->addWidget(moldura);
    // The handler below outlives this call, so it captures the label pointer itself by value.
    QLabel* r = poRotulo;
    // The combo is both sender and context object, so these connections end when it is destroyed.
    QObject::connect(c, &ui::Combo::abrindoLista, c, [c, r] {
        // The last key is static state of the combo class, not of this combo, and it is reset
        // before the list is filled.
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPesquisa(c, r, QStringLiteral("GrupoTabelaPreco"), QStringLiteral("GrupoTabelaPrecoID"), QStringLiteral("Descricao"), {},
                              false, false);
    });
    QObject::connect(c, &ui::Combo::clique, c, [c] {
        // Passing over rows with the arrow keys does not count as a choice, and a negative index
        // means no row is selected. In both cases the previous key stays.
        if (ui::Combo::navegandoComSetas() || c->indice() < 0) return;
        c->definirTag(c->dadoSelecionado());
    });
    ui::selecionarAoFocar(c);
    return c;
}

// Keeps "nothing chosen" apart from a numeric key: an empty tag gives no value, whereas a plain
// conversion would turn it into 0.
std::optional<long> chaveEscolhida(const ui::Combo* c)
{
    if (c->tag().isEmpty()) return std::nullopt;
    return c->tag().toLong();
}

} // namespace

frmCTpre::frmCTpre(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmCTpre"));
    setWindowTitle(QStringLiteral("Duplicar Tabelas de Preço"));
    definirFilhoMdi(false);
    auto* principal = new QVBoxLayout(this);
    cmbDescricao = comboTabela(this, principal, QStringLiteral("Tabela Origem"), "lblDescricao", "cmbDescricao", lblDescricao);
    cmbDescricaoDestino = comboTabela(this, principal, QStringLiteral("Tabela Destino"), "lblDescricaoDestino", "cmbDescricaoDestino",
                                      lblDescricaoDestino);
    auto* botoes = new QHBoxLayout;
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    for (QPushButton* b : {btnGravar, btnLimpar, btnSair}) botoes->addWidget(b);
    principal->addLayout(botoes);

    connect(btnGravar, &QPushButton::clicked, this, &frmCTpre::gravar);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        cmbDescricao->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

// The form's tag carries the permission as a number; an empty tag converts to 0.
qint16 frmCTpre::permissao() const { return qint16(tag().toInt()); }

void frmCTpre::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

// Drops both choices and the footer message. It serves the first load, the clear button and the
// end of a save.
void frmCTpre::msLimpar()
{
    gfMostrarMensagemRodape(QString());
    for (ui::Combo* c : {cmbDescricao, cmbDescricaoDestino}) {
        // The tag goes as well as the text, otherwise chaveEscolhida would still return the table
        // picked earlier.
        c->definirTag(QString());
        c->limpar();
        c->definirTexto(QString());
    }
    btnGravar->setEnabled(true);
}

void frmCTpre::gravar()
{
    ui::CursorOcupado ocupado;
    const auto origem = chaveEscolhida(cmbDescricao);
    const auto destino = chaveEscolhida(cmbDescricaoDestino);
    // The copy below dereferences both keys without testing them, so passing this check has to
    // mean that both are present. Keep it ahead of the call.
    if (!aprovar(this, consistirDuplicacaoTabelaPreco(cmbDescricao->texto(), origem, cmbDescricaoDestino->texto(), destino))) return;
    if (!gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    comum::mostrarResultado(duplicarTabelaPreco(*origem, *destino, permissao()), this);
    // The form is reset once the result has been shown, so another copy starts with two new
    // choices.
    msLimpar();
    cmbDescricao->setFocus();
}
