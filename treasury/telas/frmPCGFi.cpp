/*
 * Shows the chart of accounts as a tree and edits it through three frames, one for each level. A
 * row reaches a frame from a tree click or from the description list, and the tag of that frame's
 * description combo then holds its id, with 0 meaning a row not yet saved. Sub-groups and accounts
 * take their parent from the tag of the frame above, so the frames have to agree with one another.
 * senso_ keeps the direction used to fill the lists, apart from the radio buttons, which can all
 * be unmarked. Saving and deleting both rebuild the tree.
 */
#include "treasury/telas/frmPCGFi.h"

#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/execucao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/tela.h"
#include "platform/ui/arvore.h"
#include "platform/ui/combo.h"
#include "platform/ui/cores.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/teclado.h"
#include "platform/ui/janelas.h"
#include "treasury/plano_contas.h"
#include "treasury/telas/arvore_plano.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "treasury/telas/mensagens_tesouraria.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace tesouraria;

namespace {

constexpr int kGrupo = 1, kSub = 2, kConta = 3;

// A plain cast, so kGrupo, kSub and kConta must keep the same numbers as Grupo, SubGrupo and Conta
// in NivelPlano.
NivelPlano nivelPlano(int nivel) { return static_cast<NivelPlano>(nivel); }

long idDe(const ui::Combo* c) { return c->tag().toLong(); }

// Leaves the combo with just this row's text and id. The list itself is emptied, and is filled
// again when the user opens it.
void carregarDescricao(ui::Combo* c, long id, const QString& descricao)
{
    c->limpar();
    c->setEditText(descricao);
    c->definirTag(id);
}

} // namespace

frmPCGFi::frmPCGFi(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmPCGFi"));
    setWindowTitle(QStringLiteral("Plano de contas Financeiro"));
    auto* principal = new QHBoxLayout(this);
    auto* esquerda = new QVBoxLayout;
    trvPlano = ui::criar<ui::Arvore>("trvPlano", this);
    pgbPlano = ui::criar<QProgressBar>("pgbPlano", this);
    pgbPlano->setValue(0);
    esquerda->addWidget(trvPlano);
    esquerda->addWidget(pgbPlano);
    principal->addLayout(esquerda, 1);

    auto* direita = new QVBoxLayout;
    fraTipoConta = ui::criar<QGroupBox>("fraTipoConta", this);
    fraTipoConta->setTitle(QStringLiteral("Tipo de Conta"));
    auto* tipos = new QHBoxLayout(fraTipoConta);
    const char* nomes[] = {"", "optSenso1", "optSenso2", "optSenso3"};
    const char* textos[] = {"", "Receitas", "Despesas", "Fiscais"};
    for (int s = 1; s <= 3; ++s) {
        optSenso[size_t(s)] = ui::criar<QRadioButton>(nomes[s], fraTipoConta);
        optSenso[size_t(s)]->setText(QLatin1String(textos[s]));
        tipos->addWidget(optSenso[size_t(s)]);
        // Qt emits clicked for the user's action but not for setChecked. marcarSenso can therefore
        // mark a button while a row is being loaded without escolherSenso wiping the frames.
        connect(optSenso[size_t(s)], &QRadioButton::clicked, this, [this, s] { escolherSenso(s); });
    }
    direita->addWidget(fraTipoConta);
    grupo = criarQuadro("Grupo", "Grupo de Conta", "txtGrupoCodigo", "cmbGrupoDescricao", "btnGrupoGravar",
                        "btnGrupoExcluir", "btnLimparGrupo");
    sub = criarQuadro("SubConta", "Sub-Conta", "txtCodigoSubConta", "cmbSubContaDescricao", "btnSubGravar",
                      "btnSubExcluir", "btnrSubLimpar");
    conta = criarQuadro("Conta", "Conta", "txtCodigoConta", "cmbContaDescricao", "btnContaGravar", "btnContaExcluir",
                        "btnLimparConta");
    for (QGroupBox* f : {grupo.fra, sub.fra, conta.fra}) direita->addWidget(f);
    auto* botoes = new QHBoxLayout;
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("Limpar"), this);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("Imprimir"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("Sair"), this);
    for (QPushButton* b : {btnLimpar, btnImprimir, btnSair}) botoes->addWidget(b);
    direita->addLayout(botoes);
    principal->addLayout(direita);

    connect(trvPlano, &ui::Arvore::noClicado, this, &frmPCGFi::clicarNo);
    for (int n = kGrupo; n <= kConta; ++n) {
        Quadro& q = quadro(n);
        // The list is read each time it opens, so it reflects the current senso_ and rows saved a
        // moment ago.
        connect(q.cmbDescricao, &ui::Combo::abrindoLista, this, [this, n] {
            ui::Combo::definirUltimaTecla(0);
            Quadro& q = quadro(n);
            if (n == kGrupo)
                gfMontarComboGrupoConta(q.cmbDescricao, q.lblDescricao, senso_);
            else if (n == kSub)
                gfMontarComboSubGrupoConta(q.cmbDescricao, q.lblDescricao, senso_);
            else
                gfMontarComboPlanoConta(q.cmbDescricao, q.lblDescricao, senso_);
        });
        connect(q.cmbDescricao, &ui::Combo::clique, this, [this, n] { escolherDescricao(n); });
        connect(q.btnGravar, &QPushButton::clicked, this, [this, n] { gravar(n); });
        connect(q.btnExcluir, &QPushButton::clicked, this, [this, n] { excluir(n); });
    }
    // Clearing follows the hierarchy: the group's button empties all three frames, the sub-group's
    // its own and the account's, and the account's just its own. A lower frame is thus not left
    // under a parent that was cleared.
    connect(grupo.btnLimpar, &QPushButton::clicked, this, &frmPCGFi::msLimpar);
    connect(sub.btnLimpar, &QPushButton::clicked, this, [this] {
        limparQuadro(sub);
        limparQuadro(conta);
    });
    connect(conta.btnLimpar, &QPushButton::clicked, this, [this] { limparQuadro(conta); });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        grupo.cmbDescricao->setFocus();
    });
    connect(btnImprimir, &QPushButton::clicked, this, [] {
        // Nothing happens when the window cannot be created.
        if (ui::Formulario* f = ui::criarJanela(QStringLiteral("frmRelPl"))) {
            f->mostrar();
            f->setFocus();
        }
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

// Builds one level's frame. The suffix names the frame and its two labels, so "SubConta" gives
// "fraSubConta" and "lblCodigoSubConta", while the other object names are passed whole because
// they follow no common pattern. The struct holds pointers, so the returned copy refers to the
// same widgets.
frmPCGFi::Quadro frmPCGFi::criarQuadro(const char* sufixo, const char* titulo, const char* codigo,
                                       const char* descricao, const char* gravar, const char* excluir,
                                       const char* limpar)
{
    Quadro q;
    q.fra = ui::criar<QGroupBox>((QByteArray("fra") + sufixo).constData(), this);
    q.fra->setTitle(QString::fromUtf8(titulo));
    auto* g = new QGridLayout(q.fra);
    q.lblCodigo = ui::rotulo((QByteArray("lblCodigo") + sufixo).constData(), QStringLiteral("Código"), q.fra);
    q.txtCodigo = ui::caixa(codigo, q.fra, 20);
    q.lblDescricao = ui::rotulo((QByteArray("lblDescricao") + sufixo).constData(), QStringLiteral("Descrição"), q.fra);
    q.cmbDescricao = ui::criar<ui::Combo>(descricao, q.fra);
    q.cmbDescricao->definirEnterClica(true);
    q.btnGravar = ui::botao(gravar, QStringLiteral("Gravar"), q.fra);
    q.btnExcluir = ui::botao(excluir, QStringLiteral("Excluir"), q.fra);
    q.btnLimpar = ui::botao(limpar, QStringLiteral("Limpar"), q.fra);
    g->addWidget(q.lblCodigo, 0, 0);
    g->addWidget(q.txtCodigo, 0, 1);
    g->addWidget(q.lblDescricao, 1, 0);
    g->addWidget(q.cmbDescricao, 1, 1, 1, 3);
    g->addWidget(q.btnGravar, 2, 1);
    g->addWidget(q.btnExcluir, 2, 2);
    g->addWidget(q.btnLimpar, 2, 3);
    ui::selecionarAoFocar(q.cmbDescricao);
    return q;
}

// Any number other than 1 or 2 yields the account frame, so callers must pass one of the three
// level constants.
frmPCGFi::Quadro& frmPCGFi::quadro(int nivel) { return nivel == kGrupo ? grupo : nivel == kSub ? sub
                                                                                               : conta; }

qint16 frmPCGFi::permissao() const { return qint16(tag().toInt()); }

// The order matters: msLimpar unmarks the radio buttons, so the starting direction is marked after
// it. senso_ is set separately because marcarSenso changes just the buttons.
void frmPCGFi::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
    msMontarArvore();
    marcarSenso(kSensoReceitas);
    senso_ = kSensoReceitas;
}

void frmPCGFi::msMontarArvore() { gfMontarArvorePlano(trvPlano, pgbPlano); }

// Marks one button, or none when senso is 0. Qt refuses to uncheck the checked button of an
// auto-exclusive set, so exclusivity is lifted around the change; otherwise marcarSenso(0) would
// leave, say, "Despesas" marked.
void frmPCGFi::marcarSenso(int senso)
{
    for (int s = 1; s <= 3; ++s) {
        QRadioButton* o = optSenso[size_t(s)];
        o->setAutoExclusive(false);
        o->setChecked(s == senso);
        o->setAutoExclusive(true);
    }
}

int frmPCGFi::sensoMarcado() const
{
    for (int s = 1; s <= 3; ++s)
        if (optSenso[size_t(s)]->isChecked()) return s;
    return 0;
}

// Rows of another direction do not belong with the new choice, so all three frames lose their text
// and their ids. What is typed next counts as a new row.
void frmPCGFi::escolherSenso(int senso)
{
    for (Quadro* q : {&grupo, &sub, &conta}) {
        q->txtCodigo->clear();
        q->cmbDescricao->limpar();
        q->cmbDescricao->setEditText(QString());
        q->cmbDescricao->definirTag(0L);
    }
    senso_ = senso;
}

// Setting the tag to 0 turns the next save into an insert; without it, text typed afterwards would
// overwrite the row loaded before. Deleting is disabled because no saved row is selected.
void frmPCGFi::limparQuadro(Quadro& q)
{
    q.txtCodigo->clear();
    q.cmbDescricao->limpar();
    q.cmbDescricao->setEditText(QString());
    q.cmbDescricao->definirTag(0L);
    q.btnExcluir->setEnabled(false);
}

// Unmarks the direction but leaves senso_ alone, so the description lists keep using the last one.
void frmPCGFi::msLimpar()
{
    marcarSenso(0);
    for (Quadro* q : {&grupo, &sub, &conta}) limparQuadro(*q);
}

// Loads a group and takes over its direction, for both the buttons and the lists. If the row is
// not found, the frame stays as it was.
void frmPCGFi::msPegarGrupo(long plID)
{
    const auto g = gfLerLinhaPlano(NivelPlano::Grupo, plID);
    if (!g) return;
    marcarSenso(g->senso);
    senso_ = g->senso;
    grupo.txtCodigo->setText(g->numero);
    carregarDescricao(grupo.cmbDescricao, g->id, g->descricao);
    grupo.btnExcluir->setEnabled(true);
}

// Loads the parent first, then its own frame. From an account the chain runs msPegarConta,
// msPegarSubGrupo, msPegarGrupo, so all three frames end up on one branch and the direction comes
// from the group.
void frmPCGFi::msPegarSubGrupo(long plID)
{
    const auto s = gfLerLinhaPlano(NivelPlano::SubGrupo, plID);
    if (!s) return;
    msPegarGrupo(s->paiID);
    sub.txtCodigo->setText(s->numero);
    carregarDescricao(sub.cmbDescricao, s->id, s->descricao);
    sub.btnExcluir->setEnabled(true);
}

void frmPCGFi::msPegarConta(long plID)
{
    const auto c = gfLerLinhaPlano(NivelPlano::Conta, plID);
    if (!c) return;
    msPegarSubGrupo(c->paiID);
    conta.txtCodigo->setText(c->numero);
    carregarDescricao(conta.cmbDescricao, c->id, c->descricao);
    conta.btnExcluir->setEnabled(true);
}

void frmPCGFi::clicarNo(const QString& chave)
{
    const ChaveNo no = gfLerChaveNo(chave);
    // Clearing first keeps old lower levels from surviving: a click on a group after an account
    // was shown leaves the sub-group and account frames empty. A key with any other letter just
    // clears the form.
    msLimpar();
    if (no.letra == QLatin1Char('G'))
        msPegarGrupo(no.id);
    else if (no.letra == QLatin1Char('S'))
        msPegarSubGrupo(no.id);
    else if (no.letra == QLatin1Char('C'))
        msPegarConta(no.id);
}

void frmPCGFi::escolherDescricao(int nivel)
{
    Quadro& q = quadro(nivel);
    // Moving through the list with the arrow keys does not load each row passed, and an index
    // below 0 means that nothing is selected.
    if (ui::Combo::navegandoComSetas() || q.cmbDescricao->indice() < 0) return;
    // The id has to be taken now, because carregarDescricao empties the list it comes from.
    const long id = q.cmbDescricao->dadoSelecionado();
    q.cmbDescricao->definirTag(id);
    // Deleting stays disabled until the row has been read, so a row that is gone cannot be offered
    // for deletion.
    q.btnExcluir->setEnabled(false);
    if (nivel == kGrupo) q.btnGravar->setEnabled(true);
    const auto linha = gfLerLinhaPlano(nivelPlano(nivel), id);
    if (!linha) return;
    // An account needs both of its parents, so the full chain is loaded instead of this frame
    // alone.
    if (nivel == kConta) {
        msPegarConta(id);
        return;
    }
    marcarSenso(linha->senso);
    senso_ = linha->senso;
    q.txtCodigo->setText(linha->numero);
    carregarDescricao(q.cmbDescricao, id, linha->descricao);
    q.btnExcluir->setEnabled(true);
    // gravar takes a sub-group's parent from the group combo's tag, so that tag must follow the
    // chosen sub-group. The parent id is kept even if the group's description cannot be read.
    if (nivel == kSub) {
        const auto g = gfLerLinhaPlano(NivelPlano::Grupo, linha->paiID);
        carregarDescricao(grupo.cmbDescricao, linha->paiID, g ? g->descricao : QString());
        grupo.btnExcluir->setEnabled(true);
    }
}

// Stops at the first failure, so one problem is reported at a time. Descriptions may have 30
// characters for a group and 50 for the other levels; a sub-group also needs a group chosen above
// it, and an account a sub-group.
bool frmPCGFi::mfConsistir(int nivel)
{
    const int n = giNivelExperiencia;
    Quadro& q = quadro(nivel);
    if (nivel == kGrupo && sensoMarcado() == 0) {
        return gfMarcarFalhaCampo(optSenso[1], optSenso[1], n, QStringLiteral("Tipo de conta deve ser selecionado."),
                                  true);
    }
    if (nivel == kGrupo) gfMarcarCampoCorreto(optSenso[1]);
    if (!gfConsistirCampoObrigatorio(q.cmbDescricao, q.lblDescricao, n)) return false;
    if (!gfConsistirCampoTamanho(q.cmbDescricao, q.lblDescricao, nivel == kGrupo ? 30 : 50, n)) return false;
    if (!gfConsistirCampoObrigatorio(q.txtCodigo, q.lblCodigo, n)) return false;
    if (nivel == kSub) return gfConsistirCampoPesquisa(grupo.cmbDescricao, grupo.lblDescricao, n);
    if (nivel == kConta) return gfConsistirCampoPesquisa(sub.cmbDescricao, sub.lblDescricao, n);
    return true;
}

// Looks for the description at the same level, passing the row's own id as well, which is 0 for a
// new row. A match marks the field and stops the save.
bool frmPCGFi::mfVerificarExistente(int nivel)
{
    Quadro& q = quadro(nivel);
    if (gfDescricaoPlanoExiste(nivelPlano(nivel), q.cmbDescricao->texto(), idDe(q.cmbDescricao), true)) {
        gfMarcarFalhaCampo(q.cmbDescricao, q.lblDescricao, giNivelExperiencia, ksRegistroExiste);
        return false;
    }
    gfMarcarCampoCorreto(q.lblDescricao);
    return true;
}

void frmPCGFi::gravar(int nivel)
{
    ui::CursorOcupado cursor;
    // The question comes last, so the user is asked to confirm only data that has passed both
    // checks.
    if (!mfConsistir(nivel) || !mfVerificarExistente(nivel) || !gfConfirmar(QStringLiteral("Confirma a gravação ?"))) return;
    Quadro& q = quadro(nivel);
    const int marcado = sensoMarcado();
    LinhaPlano linha;
    linha.id = idDe(q.cmbDescricao);
    linha.senso = marcado == kSensoReceitas ? kSensoReceitas : marcado == kSensoDespesas ? kSensoDespesas
                                                                                         : kSensoFiscais;
    linha.numero = q.txtCodigo->text();
    linha.descricao = q.cmbDescricao->texto();
    if (nivel == kSub) linha.paiID = idDe(grupo.cmbDescricao);
    if (nivel == kConta) linha.paiID = idDe(sub.cmbDescricao);
    // Must be worked out before the save, which can put a new key in linha.id; afterwards 0 would
    // no longer tell an insert from an update.
    const bool novo = linha.id == 0;
    const int r = gfGravarLinhaPlano(nivelPlano(nivel), linha, permissao());
    // A key taken for an insert that failed names no row.
    q.cmbDescricao->definirTag(novo && r != kSqlExecutado ? 0L : linha.id);
    q.btnExcluir->setEnabled(true);
    // A saved group stays in its frame; the levels below it are emptied.
    if (nivel == kSub) limparQuadro(sub);
    // After a sub-group is saved both lower frames are empty. After an account just its own frame
    // is, so the sub-group stays selected and another account can be entered under it.
    if (nivel != kGrupo) limparQuadro(conta);
    msMontarArvore();
    q.cmbDescricao->setFocus();
}

void frmPCGFi::excluir(int nivel)
{
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    Quadro& q = quadro(nivel);
    // The id is read from the tag here, before the clearing below resets it to 0.
    gfExcluirLinhaPlano(nivelPlano(nivel), idDe(q.cmbDescricao), permissao());
    // The frames are cleared from the deleted level downwards, so no frame keeps the id of a
    // deleted parent for a later save. Deleting an account leaves its group and sub-group in
    // place.
    if (nivel == kGrupo)
        msLimpar();
    else {
        if (nivel == kSub) limparQuadro(sub);
        limparQuadro(conta);
    }
    msMontarArvore();
    q.cmbDescricao->setFocus();
}
