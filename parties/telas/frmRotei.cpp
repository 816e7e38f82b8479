/*
 * Maintains routes and the districts on them, in two tabs that share one loaded route. What is
 * loaded lives in tags: cmbDescricao holds the route id, cmbBairro the chosen district and
 * txtSequencia the id of the record that ties a district to the route. An id of 0 means a new
 * record, so the save methods insert or update according to the tags. A route must be stored or
 * loaded before districts can be added, and the grid is read again after a district is saved or
 * deleted.
 */
#include "parties/telas/frmRotei.h"

#include "parties/roteiro.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/tela.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"

#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Anything but Yes counts as a refusal, so callers can simply return when this is false.
bool confirmarRotei(const QString& pergunta)
{
    return ui::dialogos().mensagem(pergunta, ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario) == ui::Resposta::Sim;
}

QHBoxLayout* linhaBotoes(std::initializer_list<QPushButton*> botoes)
{
    auto* h = new QHBoxLayout;
    h->addStretch();
    for (QPushButton* b : botoes) h->addWidget(b);
    return h;
}

// The same failure as every register's duplicate check.
bool recusarDuplicadoRotei(QWidget* foco, QLabel* rotulo)
{
    const QString m = QStringLiteral("Registro já existe no banco de dados central.");
    ui::definirCorTexto(rotulo, kCorFalhaCampo);
    gfMostrarMensagemRodape(m);
    // The message box appears only at experience level 1; the other levels get just the coloured
    // label and the footer text.
    if (giNivelExperiencia == 1) ui::dialogos().mensagem(m, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
    foco->setFocus();
    // The result is fixed, so the duplicate checks can return this call directly as their own
    // failure.
    return false;
}

} // namespace

frmRotei::frmRotei(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmRotei"));
    setWindowTitle(QStringLiteral("Roteiros"));
    auto* principal = new QVBoxLayout(this);
    SSTab1 = ui::criar<QTabWidget>("SSTab1", this);
    SSTab1->addTab(montarRoteiro(), QStringLiteral("Dados Gerais"));
    SSTab1->addTab(montarBairros(), QStringLiteral("Bairros"));
    principal->addWidget(SSTab1);
}

QWidget* frmRotei::montarRoteiro()
{
    // The page is created without a parent; addTab in the constructor hands it over to the tab
    // widget.
    auto* aba = new QWidget;
    auto* v = new QVBoxLayout(aba);
    auto* h = new QHBoxLayout;
    lblDescricao = ui::rotulo("lblDescricao", QStringLiteral("Descrição"), aba);
    cmbDescricao = ui::criar<ui::Combo>("cmbDescricao", aba);
    cmbDescricao->definirEnterClica(true);
    h->addWidget(lblDescricao);
    h->addWidget(cmbDescricao, 1);
    v->addLayout(h);
    fraObservacao = ui::criar<QGroupBox>("fraObservacao", aba);
    fraObservacao->setTitle(QStringLiteral("Observação"));
    auto* lo = new QVBoxLayout(fraObservacao);
    txtObservacao = ui::caixa("txtObservacao", fraObservacao, 100);
    lo->addWidget(txtObservacao);
    v->addWidget(fraObservacao);
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), aba);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), aba);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), aba);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), aba);
    v->addStretch();
    v->addLayout(linhaBotoes({btnGravar, btnExcluir, btnLimpar, btnSair}));

    connect(cmbDescricao, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPesquisa(cmbDescricao, lblDescricao, QStringLiteral("Roteiro"), QStringLiteral("RoteiroID"),
                              QStringLiteral("Descricao"), {}, false, false);
    });
    connect(cmbDescricao, &ui::Combo::clique, this, [this] {
        // Moving through the rows with the arrow keys loads nothing. On a real choice the id must
        // be set before msMontar, which reads the route by that tag.
        if (ui::Combo::navegandoComSetas() || cmbDescricao->indice() < 0) return;
        definirRoteiro(cmbDescricao->dadoSelecionado());
        msMontar();
    });
    ui::selecionarAoFocar(cmbDescricao);
    ui::selecionarAoFocar(txtObservacao);
    connect(btnGravar, &QPushButton::clicked, this, &frmRotei::gravar);
    connect(btnExcluir, &QPushButton::clicked, this, &frmRotei::excluir);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        cmbDescricao->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    return aba;
}

QWidget* frmRotei::montarBairros()
{
    auto* aba = new QWidget;
    auto* v = new QVBoxLayout(aba);
    auto* g = new QGridLayout;
    lblBairro = ui::rotulo("lblBairro", QStringLiteral("Bairro"), aba);
    cmbBairro = ui::criar<ui::Combo>("cmbBairro", aba);
    cmbBairro->definirEnterClica(true);
    btnBuscarBairro = ui::botao("btnBuscarBairro", QStringLiteral("..."), aba);
    lblSequencia = ui::rotulo("lblSequencia", QStringLiteral("Sequência"), aba);
    txtSequencia = ui::caixa("txtSequencia", aba, pessoas::kTamanhoPosicao);
    g->addWidget(lblBairro, 0, 0);
    g->addWidget(cmbBairro, 0, 1);
    g->addWidget(btnBuscarBairro, 0, 2);
    g->addWidget(lblSequencia, 1, 0);
    g->addWidget(txtSequencia, 1, 1);
    v->addLayout(g);
    grdBairro = ui::criar<ui::Grade>("grdBairro", aba);
    v->addWidget(grdBairro);
    btnGravarBairro = ui::botao("btnGravarBairro", QStringLiteral("&Gravar"), aba);
    btnExcluirBairro = ui::botao("btnExcluirBairro", QStringLiteral("&Excluir"), aba);
    btnLimparBairro = ui::botao("btnLimparBairro", QStringLiteral("&Limpar"), aba);
    btnSairBairro = ui::botao("btnSairBairro", QStringLiteral("&Sair"), aba);
    v->addLayout(linhaBotoes({btnGravarBairro, btnExcluirBairro, btnLimparBairro, btnSairBairro}));

    connect(cmbBairro, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboBairroCidade(cmbBairro, lblBairro);
    });
    connect(cmbBairro, &ui::Combo::clique, this, [this] {
        // The id is dropped before the tests, so browsing with the arrow keys leaves no district
        // chosen until a row is really picked.
        cmbBairro->definirTag(0L);
        if (ui::Combo::navegandoComSetas() || cmbBairro->indice() < 0) return;
        cmbBairro->definirTag(cmbBairro->dadoSelecionado());
        gfEnviarSequenciaTeclas(QStringLiteral("{TAB}"), false);
    });
    ui::selecionarAoFocar(cmbBairro);
    ui::selecionarAoFocar(txtSequencia);
    ui::aoDigitar(txtSequencia, [this](int& c) { gfAcionarBotao(btnGravarBairro, c); });
    connect(btnBuscarBairro, &QPushButton::clicked, this, [] {
        // criarJanela finds the window by name and may return null, in which case nothing opens.
        if (ui::Formulario* f = ui::criarJanela(QStringLiteral("frmbairr"))) f->mostrar();
    });
    connect(grdBairro, &ui::Grade::clique, this, [this] {
        const int linha = grdBairro->linhaMouse();
        // Clicks on the heading row or outside the rows are ignored. With one fixed row and three
        // rows in all, only rows 1 and 2 pass.
        if (linha < grdBairro->linhasFixas() || linha >= grdBairro->linhas()) return;
        // Column 0 has no width and carries the id of the route's district record, so a click can
        // load it without a separate list of ids.
        const QString chave = grdBairro->textoMatriz(linha, 0).trimmed();
        if (!chave.isEmpty()) msMontarBairro(chave.toLong());
    });
    connect(btnGravarBairro, &QPushButton::clicked, this, &frmRotei::gravarBairro);
    connect(btnExcluirBairro, &QPushButton::clicked, this, &frmRotei::excluirBairro);
    connect(btnLimparBairro, &QPushButton::clicked, this, [this] {
        msLimparBairro();
        cmbBairro->setFocus();
    });
    connect(btnSairBairro, &QPushButton::clicked, this, [this] { descarregar(); });
    return aba;
}

void frmRotei::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

// The permission comes in the window's tag and goes along with each save and delete.
qint16 frmRotei::permissao() const { return qint16(tag().toInt()); }

long frmRotei::roteiroCarregado() const { return cmbDescricao->tag().toLong(); }

long frmRotei::bairroRoteiroCarregado() const { return ui::tag(txtSequencia).toLong(); }

// No route is stored as an empty tag rather than as 0; roteiroCarregado reads 0 from it in both
// cases.
void frmRotei::definirRoteiro(long id)
{
    if (id == 0)
        cmbDescricao->definirTag(QString());
    else
        cmbDescricao->definirTag(id);
}

void frmRotei::msLimpar()
{
    gfMostrarMensagemRodape(QString());
    definirRoteiro(0);
    cmbDescricao->limpar();
    cmbDescricao->setEditText(QString());
    btnExcluir->setEnabled(false);
    txtObservacao->clear();
    // Setting up the grid also removes its rows, so the districts of the previous route disappear.
    msConfigurarGrid();
    msLimparBairro();
    // Districts cannot be saved until a route is loaded or stored, so the button stays off until
    // msMontar or gravar turns it on.
    btnGravarBairro->setEnabled(false);
}

void frmRotei::msMontar()
{
    const auto r = pessoas::lerRoteiro(roteiroCarregado());
    // The district fields may still hold a record of the previous route, and saving it under the
    // new one would mix the two.
    msLimparBairro();
    btnExcluir->setEnabled(false);
    if (r) {
        btnExcluir->setEnabled(true);
        btnGravarBairro->setEnabled(true);
        txtObservacao->setText(r->observacao);
        cmbDescricao->setEditText(r->descricao);
    } else {
        definirRoteiro(0); // nothing may be saved over a route that is gone
    }
    // Comes last because it reads the districts by the route id, which the branch above may just
    // have reset to 0.
    msMontarGrid();
}

bool frmRotei::mfConsistirDados()
{
    return gfConsistirCampoObrigatorio(cmbDescricao, lblDescricao, giNivelExperiencia) && gfConsistirCampoTamanho(cmbDescricao, lblDescricao, 100, giNivelExperiencia);
}

bool frmRotei::mfVerificarDuplicidade()
{
    // The id of the loaded route goes along so that saving it again under its own name is not
    // taken for a duplicate. On success the label turns black, which removes an earlier failure
    // mark.
    if (!pessoas::roteiroDuplicado(cmbDescricao->texto(), roteiroCarregado())) {
        ui::definirCorTexto(lblDescricao, Qt::black);
        return true;
    }
    return recusarDuplicadoRotei(cmbDescricao, lblDescricao);
}

void frmRotei::gravar()
{
    ui::CursorOcupado cursor;
    // The question comes last, so the user confirms only data that has passed both checks.
    if (!mfConsistirDados() || !mfVerificarDuplicidade() || !confirmarRotei(QStringLiteral("Confirma a gravação ?")))
        return;
    // Noted before the save, because id may come back changed. For a new route it goes in as 0,
    // and after a successful save its value becomes the loaded route. A failed update keeps the
    // route that was loaded.
    const bool novo = roteiroCarregado() == 0;
    long id = roteiroCarregado();
    const int r = pessoas::gravarRoteiro(id, {cmbDescricao->texto(), txtObservacao->text()}, permissao());
    // The route stays on screen, so its districts can be entered at once; an insert
    // that failed holds no route.
    if (r == kSqlExecutado) {
        definirRoteiro(id);
        btnExcluir->setEnabled(true);
        btnGravarBairro->setEnabled(true);
    } else if (novo) {
        definirRoteiro(0);
    }
    cmbDescricao->setFocus();
}

void frmRotei::excluir()
{
    ui::CursorOcupado cursor;
    if (!confirmarRotei(QStringLiteral("Confirma a exclusão ?"))) return;
    // The button is enabled only while a route is loaded, so the id is not tested again here. The
    // window is emptied afterwards, since its tag would point to the deleted route.
    pessoas::excluirRoteiro(roteiroCarregado(), permissao());
    msLimpar();
    cmbDescricao->setFocus();
}

// --- districts ---

void frmRotei::msConfigurarGrid()
{
    grdBairro->limpar();
    grdBairro->definirColunas(3);
    grdBairro->definirColunasFixas(0);
    grdBairro->definirLinhas(1);
    grdBairro->definirLinhasFixas(1);
    // The width of 0 hides the record id that the click handler reads from this column.
    grdBairro->definirLarguraColuna(0, 0);
    grdBairro->definirLarguraColuna(1, 1000);
    grdBairro->definirLarguraColuna(2, 4620);
    grdBairro->definirTextoMatriz(0, 1, QStringLiteral("Sequência"));
    grdBairro->definirTextoMatriz(0, 2, QStringLiteral("Bairro"));
    grdBairro->definirAlinhamentoCelula(0, 1, Qt::AlignRight | Qt::AlignVCenter);
    grdBairro->definirNegritoLinha(0, true);
    grdBairro->definirSelecaoPorLinha(true);
}

void frmRotei::msMontarGrid()
{
    msConfigurarGrid();
    const QList<pessoas::BairroRoteiro> bairros = pessoas::lerBairrosRoteiro(roteiroCarregado());
    // One row more than there are districts, for the heading: two districts give three rows, and
    // district i goes to row i + 1. Without districts only the heading remains.
    grdBairro->definirLinhas(int(bairros.size()) + 1);
    for (int i = 0; i < bairros.size(); ++i) {
        const pessoas::BairroRoteiro& b = bairros[i];
        grdBairro->definirTextoMatriz(i + 1, 0, QString::number(b.roteiroBairroID));
        // The position is shown as an ordinal, so 3 becomes "3 º".
        grdBairro->definirTextoMatriz(i + 1, 1, QString::number(b.posicao) + QStringLiteral(" º"));
        grdBairro->definirTextoMatriz(i + 1, 2, b.bairro);
        grdBairro->definirNegritoLinha(i + 1, false);
    }
}

void frmRotei::msLimparBairro()
{
    gfMostrarMensagemRodape(QString());
    cmbBairro->limpar();
    cmbBairro->definirTag(QString());
    cmbBairro->setEditText(QString());
    // With this tag empty the next save inserts a new district instead of changing the one loaded
    // before.
    ui::definirTag(txtSequencia, QString());
    txtSequencia->clear();
    btnExcluirBairro->setEnabled(false);
}

void frmRotei::msMontarBairro(long plRoteiroBairroID)
{
    // Switched off first, so that a record that no longer exists leaves nothing to delete.
    btnExcluirBairro->setEnabled(false);
    const auto b = pessoas::lerBairroRoteiro(plRoteiroBairroID);
    if (!b) return;
    btnExcluirBairro->setEnabled(true);
    // Both ids are needed: this one says which district it is, and the one on txtSequencia says
    // which record of the route to update.
    cmbBairro->definirTag(b->bairroID);
    cmbBairro->setEditText(b->bairro);
    ui::definirTag(txtSequencia, b->roteiroBairroID);
    txtSequencia->setText(QString::number(b->posicao));
}

bool frmRotei::mfConsistirDadosBairro()
{
    const int n = giNivelExperiencia;
    if (!gfConsistirCampoPesquisa(cmbBairro, lblBairro, n) || !gfConsistirCampoObrigatorio(txtSequencia, lblSequencia, n) || !gfConsistirCampoNumericoOpcional(txtSequencia, lblSequencia, n))
        return false;
    // The position is a whole number: "1,5" or "1e3" pass as numbers but are no place on a route.
    if (!pessoas::lerPosicao(txtSequencia->text()))
        return gfMarcarFalhaCampo(txtSequencia, lblSequencia, n,
                                  QStringLiteral("O campo \"Sequência\" precisa ser numérico."), true);
    // Reaching this point means lerPosicao accepted the text, and gravarBairro relies on that.
    return true;
}

bool frmRotei::mfVerificarDuplicidadeBairro()
{
    // The id of the loaded record goes along so that a district can be saved again with another
    // position without counting as its own duplicate.
    if (!pessoas::bairroNoRoteiro(roteiroCarregado(), cmbBairro->tag().toLong(), bairroRoteiroCarregado())) {
        ui::definirCorTexto(lblBairro, Qt::black);
        return true;
    }
    return recusarDuplicadoRotei(cmbBairro, lblBairro);
}

void frmRotei::gravarBairro()
{
    if (roteiroCarregado() == 0) return; // districts belong to a stored route
    ui::CursorOcupado cursor;
    if (!mfConsistirDadosBairro() || !mfVerificarDuplicidadeBairro()
        || !confirmarRotei(QStringLiteral("Confirma a gravação ?")))
        return;
    pessoas::BairroRoteiro b;
    b.roteiroBairroID = bairroRoteiroCarregado();
    b.bairroID = cmbBairro->tag().toLong();
    // Dereferenced without a test because mfConsistirDadosBairro has already read the same text
    // successfully.
    b.posicao = *pessoas::lerPosicao(txtSequencia->text());
    const bool alteracao = b.roteiroBairroID != 0;
    const int r = pessoas::gravarBairroRoteiro(b, roteiroCarregado(), permissao());
    // After an insert the fields are emptied for the next district. After a change or a failed
    // save they keep their content, so the user can go on from there.
    if (!alteracao && r == kSqlExecutado) msLimparBairro();
    // Read again whatever the outcome, so the grid shows what is stored and not what was typed.
    msMontarGrid();
    btnGravarBairro->setEnabled(true);
    cmbBairro->setFocus();
}

void frmRotei::excluirBairro()
{
    ui::CursorOcupado cursor;
    if (!confirmarRotei(QStringLiteral("Confirma a exclusão ?"))) return;
    // The record id comes from the tag that msMontarBairro sets, and that method also enables the
    // button. The fields are cleared next, so the deleted id cannot be used for another save.
    pessoas::excluirBairroRoteiro(bairroRoteiroCarregado(), permissao());
    msLimparBairro();
    msMontarGrid();
    cmbBairro->setFocus();
}
