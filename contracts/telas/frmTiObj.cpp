/*
 * Edits one object type at a time: a description, twelve characteristic names and an optional unit
 * of measure. Picking a description from the list runs msMontar, which loads the record and keeps
 * its id in atual_; the save and delete buttons then act on that id. Saving goes through
 * mfConsistir, a confirmation and contratos::gravarTipoObjeto, and the form is cleared once that
 * succeeds. The chosen unit travels in the tag of cmbMarcador, which the click handler and
 * msMontar set and the save reads.
 */
#include "contracts/telas/frmTiObj.h"

#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "contracts/configuracao_contrato.h"
#include "contracts/tipos_objeto.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teclado.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

constexpr int kSim = 1, kNao = 0;

// Counts only an explicit Yes as agreement; whatever else the dialog returns is a refusal.
bool perguntarTipo(const QString& texto)
{
    return ui::dialogos().mensagem(texto, ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario) == ui::Resposta::Sim;
}

} // namespace

frmTiObj::frmTiObj(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmTiObj"));
    setWindowTitle(QStringLiteral("Tipos de Objetos"));
    auto* principal = new QVBoxLayout(this);
    lblDescricao = ui::rotulo("lblDescricao", QStringLiteral("Descrição"), this);
    cmbDescricao = ui::criar<ui::Combo>("cmbDescricao", this);
    cmbDescricao->lineEdit()->setMaxLength(100);
    principal->addLayout(ui::linhaCampo({lblDescricao, cmbDescricao}));

    QGridLayout* g = nullptr;
    fraCaracteristicas = ui::molduraGrade("fraCaracteristicas", QStringLiteral("Características"), this, g);
    // Fills two blocks of six rows, each block taking a label column and a box column. For i = 7
    // the row is 7 % 6 = 1 and the columns are 2 and 3, and the box is txtCampo_8, labelled "Campo
    // 08".
    for (int i = 0; i < 12; ++i) {
        const QByteArray rotulo = "lblCampo_" + QByteArray::number(i + 1);
        const QByteArray caixa = "txtCampo_" + QByteArray::number(i + 1);
        txtCampo[size_t(i)] = ui::caixa(caixa.constData(), fraCaracteristicas, 13);
        g->addWidget(ui::rotulo(rotulo.constData(), QStringLiteral("Campo %1").arg(i + 1, 2, 10, QLatin1Char('0')),
                                fraCaracteristicas),
                     i % 6, (i / 6) * 2);
        g->addWidget(txtCampo[size_t(i)], i % 6, (i / 6) * 2 + 1);
    }
    principal->addWidget(fraCaracteristicas);

    fraMarcador = ui::moldura("fraMarcador", QStringLiteral("Marcador (Unidade de Medida)"), this);
    optMarcador = new ui::GrupoOpcoes(this);
    auto* linha = new QHBoxLayout;
    auto* sim = ui::criar<QRadioButton>("optMarcador_1", fraMarcador);
    sim->setText(QStringLiteral("Sim"));
    auto* nao = ui::criar<QRadioButton>("optMarcador_0", fraMarcador);
    nao->setText(QStringLiteral("Não"));
    // The ids given here are what the clique handler receives and what indiceMarcado is compared
    // with, so they must stay kSim and kNao.
    optMarcador->adicionar(kSim, sim);
    optMarcador->adicionar(kNao, nao);
    cmbMarcador = ui::criar<ui::Combo>("cmbMarcador", fraMarcador);
    btnBuscarMarcador = ui::botao("btnBuscarMarcador", QStringLiteral("..."), fraMarcador);
    linha->addWidget(sim);
    linha->addWidget(nao);
    linha->addWidget(cmbMarcador, 1);
    linha->addWidget(btnBuscarMarcador);
    static_cast<QBoxLayout*>(fraMarcador->layout())->addLayout(linha);
    principal->addWidget(fraMarcador);

    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    principal->addLayout(ui::linhaBotoes({btnGravar, btnExcluir, btnLimpar, btnSair}));

    // The list is filled when the user opens it, so types saved earlier in the same session can
    // appear without reopening the form.
    connect(cmbDescricao, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboPesquisa(cmbDescricao, lblDescricao, QStringLiteral("TipoObjeto"), QStringLiteral("TipoObjetoID"),
                              QStringLiteral("Descricao"), {}, false, false);
    });
    connect(cmbDescricao, &ui::Combo::clique, this, [this] {
        // Moving through the list with the arrow keys must not load a record at every step, and an
        // id of zero or less means that no stored row is selected.
        if (ui::Combo::navegandoComSetas() || cmbDescricao->dadoSelecionado() <= 0) return;
        msMontar(cmbDescricao->dadoSelecionado());
    });
    // Answering No drops the unit's text and tag as well as disabling the combo, so an earlier
    // choice does not come back if the user returns to Yes.
    connect(optMarcador, &ui::GrupoOpcoes::clique, this, [this](int i) {
        const bool marcador = i == kSim;
        if (!marcador) {
            cmbMarcador->limpar();
            cmbMarcador->definirTexto({});
            cmbMarcador->definirTag(QString());
        }
        cmbMarcador->setEnabled(marcador);
        btnBuscarMarcador->setEnabled(marcador);
        if (marcador) cmbMarcador->setFocus();
    });
    connect(cmbMarcador, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboPesquisa(cmbMarcador, fraMarcador, QStringLiteral("UnidadeMedida"),
                              QStringLiteral("UnidadeMedidaID"), QStringLiteral("Descricao"), {}, false, false);
    });
    connect(cmbMarcador, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas()) return;
        // The save reads this tag and not the combo's selection, so each choice has to be copied
        // here.
        cmbMarcador->definirTag(cmbMarcador->dadoSelecionado());
    });
    connect(btnBuscarMarcador, &QPushButton::clicked, this, [] {
        if (ui::Formulario* f = ui::criarJanela(QStringLiteral("frmunime"))) f->mostrar();
    });
    for (QLineEdit* t : txtCampo) {
        // textEdited fires for typing but not for setText, so names loaded by msMontar are shown
        // as stored. When the text already has the right form the handler returns early and leaves
        // the cursor where the user is typing.
        connect(t, &QLineEdit::textEdited, this, [t](const QString& texto) {
            const QString proprio = contratos::nomeProprio(texto);
            if (proprio == texto) return;
            // Keeps the corrected setText from sending out a second change signal for the same
            // keystroke.
            const QSignalBlocker bloqueio(t);
            t->setText(proprio);
            t->setCursorPosition(int(proprio.size()));
        });
        ui::aoFocar(t, [t] { gfSelecionarTexto(t); });
        ui::aoDigitar(t, [this](int& c) { gfAcionarBotao(btnGravar, c); });
    }
    connect(btnGravar, &QPushButton::clicked, this, [this] {
        ui::CursorOcupado ocupado;
        // The order matters: the question is asked only once validation has passed, because ||
        // stops at the first failure.
        if (!mfConsistir() || !perguntarTipo(QStringLiteral("Confirma a gravação ?"))) return;
        contratos::TipoObjeto t;
        t.id = atual_;
        t.descricao = cmbDescricao->texto();
        for (size_t i = 0; i < 12; ++i) t.campos[i] = txtCampo[i]->text();
        // A unit id of 0 stands for "no marker", and msMontar turns it back into No when the
        // record is loaded, since it treats only ids above 0 as Yes.
        t.unidadeMedidaId = optMarcador->indiceMarcado() == kSim ? cmbMarcador->tag().toLong() : 0;
        // When the result is a failure the form is left filled in, so the user can correct the
        // entry and try again.
        if (!comum::mostrarResultado(contratos::gravarTipoObjeto(t, ui::servicos().unidadeAtual(), permissao()), this))
            return;
        msLimpar();
        cmbDescricao->setFocus();
    });
    connect(btnExcluir, &QPushButton::clicked, this, [this] {
        if (!perguntarTipo(QStringLiteral("Confirma a exclusão ?"))) return;
        contratos::excluirTipoObjeto(atual_, permissao());
        msLimpar();
        cmbDescricao->setFocus();
    });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        cmbDescricao->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmTiObj::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

// Detaches the form from any loaded record: atual_ goes back to 0, and Delete is disabled because
// it needs a loaded id.
void frmTiObj::msLimpar()
{
    gfMostrarMensagemRodape(QString());
    cmbDescricao->limpar();
    cmbDescricao->definirTexto({});
    atual_ = 0;
    optMarcador->marcar(kNao);
    for (QLineEdit* t : txtCampo) t->clear();
    btnExcluir->setEnabled(false);
}

// Loads one type into the form. Delete is switched off first and comes back only after the record
// has been found.
void frmTiObj::msMontar(long plId)
{
    btnExcluir->setEnabled(false);
    const std::optional<contratos::TipoObjeto> t = contratos::lerTipoObjeto(plId);
    if (!t) return;
    atual_ = plId;
    btnExcluir->setEnabled(true);
    cmbDescricao->definirTexto(t->descricao);
    for (size_t i = 0; i < 12; ++i) txtCampo[i]->setText(t->campos[i]);
    if (t->unidadeMedidaId > 0) {
        optMarcador->marcar(kSim);
        gfCarregarComboRegistro(cmbMarcador, fraMarcador, QStringLiteral("UnidadeMedida"),
                                QStringLiteral("UnidadeMedidaID"), QStringLiteral("Descricao"), t->unidadeMedidaId);
        // Stores the loaded id where the save looks for it, so a record that is saved unchanged
        // keeps its unit.
        cmbMarcador->definirTag(t->unidadeMedidaId);
    } else {
        optMarcador->marcar(kNao);
    }
}

// Runs the checks in order and stops at the first one that fails, leaving the duplicate lookup for
// last. The user's experience level is handed to the field helpers.
bool frmTiObj::mfConsistir()
{
    const int nivel = giNivelExperiencia;
    if (!gfConsistirCampoObrigatorio(cmbDescricao, lblDescricao, nivel)) return false;
    if (!gfConsistirCampoTamanho(cmbDescricao, lblDescricao, 100, nivel)) return false;
    // Puts the frame title back to blue on each attempt, before the unit is checked again.
    fraMarcador->setStyleSheet(QStringLiteral("QGroupBox { color: blue; }"));
    // The unit is checked only when the marker is Yes; with No the combo is empty and disabled.
    if (optMarcador->indiceMarcado() == kSim && !gfConsistirCampoPesquisa(cmbMarcador, fraMarcador, nivel))
        return false;
    // Whether the characteristics are checked depends on a setting of the current unit, so the
    // same entry can pass in one unit and fail in another.
    if (contratos::mfVerificaObrigatoriedade(QStringLiteral("ObrigarCaracteristicas"), ui::servicos().unidadeAtual())) {
        std::array<QString, 12> campos;
        for (size_t i = 0; i < 12; ++i) campos[i] = txtCampo[i]->text();
        const QString falha = contratos::mfConsistirCaracteristicas(campos);
        if (!falha.isEmpty()) {
            // The red title stays until a later attempt passes this check and reaches the blue
            // style below.
            fraCaracteristicas->setStyleSheet(QStringLiteral("QGroupBox { color: red; }"));
            return gfMarcarFalhaCampo(txtCampo[0], fraCaracteristicas, nivel, falha, true);
        }
        fraCaracteristicas->setStyleSheet(QStringLiteral("QGroupBox { color: blue; }"));
    }
    contratos::TipoObjeto t;
    t.id = atual_;
    t.descricao = cmbDescricao->texto();
    // The lookup receives only the id and the description; the other fields of t keep their
    // defaults. The level is fixed at 2 here and so does not follow the user's experience level.
    if (contratos::tipoObjetoRepetido(t))
        return gfMarcarFalhaCampo(cmbDescricao, lblDescricao, 2, contratos::kTipoObjetoRepetido);
    return true;
}
