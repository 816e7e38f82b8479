/*
 * Screen for maintaining the services catalogue: one tab edits a service's general data and
 * withholding percentages, the other its ISS rate per city. A service is loaded by typed code, by
 * picking a description or through the search window, and all three end in msMontar. The id of the
 * loaded service lives in the tag of the description combo, where saving, deleting and the city
 * rates read it. The city tab stays closed until a service is loaded or saved, since its rates are
 * stored against that id. Saving goes through field checks, a duplicate check and a confirmation,
 * in that order.
 */
#include "contracts/telas/frmServi.h"

#include "calc/telas/preenchimento_telas.h"
#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/opcoes.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/checagem_nao_negativo.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "contracts/servicos.h"
#include "contracts/telas/cadastros_servico.h"
#include "platform/ui/abas.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "platform/ui/servicos.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The window title is kept apart from its suffix so that aoAtivar can rebuild the whole title from
// the two parts. The duplicate message serves both services and city rates.
const QString kTitulo = QStringLiteral("Serviços");
const QString kSufixoReferencia = QStringLiteral(" [Gera Referência Automoatico]");
const QString kRegistroExistente = QStringLiteral("Registro já existe no banco de dados central.");
const QString kNaoEncontrado = QStringLiteral("Serviço não encontrado na base de dados");

QString valor(double v) { return gfFormatarValor(v); }
// Drops the dots after formatting, so a grouped 1.234,50 is shown as 1234,50 in the edit box.
QString duasCasas(double v) { return gfFormatarNumeroBrasil(v, 2).remove(QLatin1Char('.')); }

// Only an explicit yes counts; any other answer from the dialog makes the caller stop without
// touching the database.
bool confirmar(const QString& texto)
{
    return ui::dialogos().mensagem(texto, ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario) == ui::Resposta::Sim;
}

// Opens a registration window by its name and returns at once, without reloading the combo beside
// the button. A null result from the factory is ignored, so the click then does nothing.
void abrir(const char* janela)
{
    if (ui::Formulario* f = ui::criarJanela(QLatin1String(janela))) f->mostrar();
}

} // namespace

// Both tabs are built here, but no data is read yet; filling and the tax mode wait for aoCarregar.
frmServi::frmServi(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmServi"));
    setWindowTitle(kTitulo);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(ui::rotulo("lblTitulo", QStringLiteral("Manutenção do Cadastro de Serviços (Próprios)"), this));
    SSTab1 = ui::criar<ui::Abas>("SSTab1", this);
    auto* geral = new QWidget(SSTab1);
    auto* cidades = new QWidget(SSTab1);
    SSTab1->addTab(geral, QStringLiteral("Dados Gerais"));
    SSTab1->addTab(cidades, QStringLiteral("Alíquotas de ISS por Cidade"));
    principal->addWidget(SSTab1);
    montarDadosGerais(geral);
    montarCidades(cidades);
}

// Creates the controls of the first tab and wires their events. Creation has to come before
// wiring, because the connections and the loops over controls use member pointers that are null
// until their control exists.
void frmServi::montarDadosGerais(QWidget* aba)
{
    auto* v = new QVBoxLayout(aba);
    auto* g = new QGridLayout;
    // Adds one label and field row to the grid. The label is passed by reference so the member
    // itself receives the new widget. Without a button the field spans columns 1 and 2; with one
    // it keeps column 1 and the button takes column 2.
    auto linha = [&](int l, QLabel*& rotulo, const char* nome, const char* texto, QWidget* campo,
                     QWidget* botao = nullptr) {
        rotulo = ui::rotulo(nome, QString::fromUtf8(texto), aba);
        g->addWidget(rotulo, l, 0);
        g->addWidget(campo, l, 1, 1, botao ? 1 : 2);
        if (botao) g->addWidget(botao, l, 2);
    };
    txtCodigo = ui::caixa("txtCodigo", aba, 50);
    btnBuscarCodigo = ui::botao("btnBuscarCodigo", QStringLiteral("..."), aba);
    btnBinoculoReferencia = ui::botao("btnBinoculoReferencia", QStringLiteral("?"), aba);
    lblCodigo = ui::rotulo("lblCodigo", QStringLiteral("Referência"), aba);
    g->addWidget(lblCodigo, 0, 0);
    auto* ref = new QHBoxLayout;
    ref->addWidget(txtCodigo, 1);
    ref->addWidget(btnBuscarCodigo);
    ref->addWidget(btnBinoculoReferencia);
    g->addLayout(ref, 0, 1, 1, 2);
    cmbDescricao = ui::criar<ui::Combo>("cmbDescricao", aba);
    cmbDescricao->lineEdit()->setMaxLength(100);
    linha(1, lblDescricao, "lblDescricao", "Descrição", cmbDescricao);
    cmbGrupo = ui::lista("cmbGrupo", aba);
    btnBuscarGrupo = ui::botao("btnBuscarGrupo", QStringLiteral("..."), aba);
    linha(2, lblGrupo, "lblGrupo", "Sub-Grupo", cmbGrupo, btnBuscarGrupo);
    cmbUnidade = ui::lista("cmbUnidade", aba);
    btnBuscarUnidade = ui::botao("btnBuscarUnidade", QStringLiteral("..."), aba);
    linha(3, lblUnidade, "lblUnidade", "Unidade", cmbUnidade, btnBuscarUnidade);
    txtValorReal = ui::caixa("txtValorReal", aba);
    linha(4, lblValorReal, "lblValorReal", "Valor", txtValorReal);
    txtPercentualComissao = ui::caixa("txtPercentualComissao", aba);
    linha(5, lblPercentualComissao, "lblPercentualComissao", "Percentual de Comissão", txtPercentualComissao);
    cmbNatureza = ui::lista("cmbNatureza", aba);
    btnBuscarNatureza = ui::botao("btnBuscarNatureza", QStringLiteral("..."), aba);
    linha(6, lblNatureza, "lblNatureza", "Natureza", cmbNatureza, btnBuscarNatureza);
    cmbCusto = ui::lista("cmbCusto", aba);
    linha(7, lblCusto, "lblCusto", "C. Custo", cmbCusto);
    cmbTipoServico = ui::lista("cmbTipoServico", aba);
    linha(8, lblTipoServico, "lblTipoServico", "Tipo Serv.", cmbTipoServico);
    txtPercentualImpostos = ui::caixa("txtPercentualImpostos", aba);
    linha(9, lblPercentualImpostos, "lblPercentualImpostos", "Perc. Aprox.Tributos", txtPercentualImpostos);
    v->addLayout(g);

    auto* quadros = new QHBoxLayout;
    fraPercentuais = ui::criar<QGroupBox>("fraPercentuais", aba);
    fraPercentuais->setTitle(QStringLiteral("Percentuais de Retenção"));
    auto* gp = new QGridLayout(fraPercentuais);
    // Holds the addresses of the member pointers, not their values, because the labels and boxes
    // do not exist yet; the loop below creates them and stores them through these addresses.
    const struct {
        QLabel** rotulo;
        QLineEdit** caixa;
        const char* nomeRotulo;
        const char* nomeCaixa;
        const char* texto;
    } percentuais[] = {{&lblISS, &txtISS, "lblISS", "txtISS", "ISS (%)"},
                       {&lblPIS, &txtPIS, "lblPIS", "txtPIS", "PIS (%)"},
                       {&lblCofins, &txtCofins, "lblCofins", "txtCofins", "Cofins (%)"},
                       {&lblCSSL, &txtCSSL, "lblCSSL", "txtCSSL", "CSLL (%)"},
                       {&lblIRRF, &txtIRRF, "lblIRRF", "txtIRRF", "IRRF (%)"},
                       {&lblINSS, &txtINSS, "lblINSS", "txtINSS", "INSS (%)"}};
    for (int i = 0; i < 6; ++i) {
        *percentuais[i].rotulo =
            ui::rotulo(percentuais[i].nomeRotulo, QString::fromUtf8(percentuais[i].texto), fraPercentuais);
        *percentuais[i].caixa = ui::caixa(percentuais[i].nomeCaixa, fraPercentuais);
        // Places two label and box pairs per row. For i = 3 (CSSL) the row is 3 / 2 = 1 and the
        // label column (3 % 2) * 2 = 2, with its box in column 3.
        gp->addWidget(*percentuais[i].rotulo, i / 2, (i % 2) * 2);
        gp->addWidget(*percentuais[i].caixa, i / 2, (i % 2) * 2 + 1);
    }
    quadros->addWidget(fraPercentuais);
    auto* fraRetencoes = ui::criar<QGroupBox>("fraRetencoes", aba);
    fraRetencoes->setTitle(QStringLiteral("Retenções (Descontos na NF)"));
    auto* gr = new QVBoxLayout(fraRetencoes);
    chkISS = ui::marca("chkISS", QStringLiteral("ISS: Retenção Lei 10.233/2003"), fraRetencoes);
    chkINSS = ui::marca("chkINSS", QStringLiteral("INSS: Retenção OS N.209/210"), fraRetencoes);
    chkPIS = ui::marca("chkPIS", QStringLiteral("Pis, Cofins e CSSL: Retenção Lei 10.833/2003"), fraRetencoes);
    chkIRRF = ui::marca("chkIRRF", QStringLiteral("IRRF: Retenção Lei 9.891/1996"), fraRetencoes);
    for (QCheckBox* c : {chkISS, chkINSS, chkPIS, chkIRRF}) gr->addWidget(c);
    quadros->addWidget(fraRetencoes);
    v->addLayout(quadros);

    auto* botoes = new QHBoxLayout;
    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), aba);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), aba);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), aba);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), aba);
    botoes->addStretch();
    for (QPushButton* b : {btnGravar, btnExcluir, btnLimpar, btnSair}) botoes->addWidget(b);
    v->addLayout(botoes);

    for (QLineEdit* t : {txtCodigo, txtValorReal, txtPercentualComissao, txtPercentualImpostos, txtISS, txtPIS,
                         txtCofins, txtCSSL, txtIRRF, txtINSS}) {
        ui::aoFocar(t, [t] { gfSelecionarTexto(t); });
        // The code box is skipped here because it gets the same typing handler on its own further
        // down; without the test it would be registered twice.
        if (t != txtCodigo) ui::aoDigitar(t, [this](int& c) { gfAcionarBotao(btnGravar, c); });
    }
    // F5 goes through the button's click rather than straight to msMontar, so the mandatory check
    // and the clearing of the loaded id also apply to the keyboard.
    ui::aoTeclar(txtCodigo, [this](int& c, Qt::KeyboardModifiers) {
        if (c == ui::tecla::F5) btnBuscarCodigo->click();
    });
    ui::aoDigitar(txtCodigo, [this](int& c) { gfAcionarBotao(btnGravar, c); });
    ui::aoFocar(cmbDescricao, [this] { gfSelecionarTexto(cmbDescricao); });
    // The list is filled each time it is about to open, so it follows what is in the Servico table
    // at that moment.
    connect(cmbDescricao, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPesquisa(cmbDescricao, lblDescricao, QStringLiteral("Servico"), QStringLiteral("ServicoID"),
                              QStringLiteral("Descricao"), {}, false, false);
    });
    connect(cmbDescricao, &ui::Combo::clique, this, &frmServi::escolherDescricao);
    // F5 loads the entry selected in the list; when the text was typed and no entry is selected,
    // escolherDescricao returns without doing anything.
    ui::aoTeclar(cmbDescricao, [this](int& c, Qt::KeyboardModifiers) {
        if (c == ui::tecla::F5) escolherDescricao();
    });
    ui::aoDigitar(cmbDescricao, [this](int& c) {
        if (c == ui::tecla::Enter) {
            // The save button gets the key first and only then is it zeroed; the other order would
            // hand gfAcionarBotao a 0 instead of Enter.
            gfAcionarBotao(btnGravar, c);
            c = 0;
        }
    });
    // Makes a combo load its table when its list opens. The inner lambda copies its captures
    // because it runs long after this function has returned; the table and column names must
    // therefore be string literals, whose storage outlives the call.
    auto fixa = [this](ui::Combo* c, QLabel* l, const char* tabela, const char* id, const char* coluna) {
        connect(c, &ui::Combo::abrindoLista, this, [=] {
            gfMontarComboFixa(c, l, QLatin1String(tabela), QLatin1String(id), QLatin1String(coluna), false, {}, false);
        });
    };
    fixa(cmbGrupo, lblGrupo, "SubGrupoServico", "SubGrupoServicoID", "Descricao");
    fixa(cmbUnidade, lblUnidade, "UnidadeMedida", "UnidadeMedidaID", "Descricao");
    fixa(cmbTipoServico, lblTipoServico, "TipoServico", "TipoServicoID", "Descricao");
    connect(cmbNatureza, &ui::Combo::abrindoLista, this,
            [this] { gfMontarComboNaturezaFixa(cmbNatureza, lblNatureza, 2, 2); });
    for (ui::Combo* c : {cmbGrupo, cmbUnidade, cmbNatureza, cmbCusto, cmbTipoServico})
        ui::aoDigitar(c, [this](int& k) { gfAcionarBotao(btnGravar, k); });
    // Choosing a sub-group replaces the ISS percentage on screen with the group's rate, when it
    // has one.
    connect(cmbGrupo, &ui::Combo::clique, this, &frmServi::mfPegarISSGrupo);
    // In mode 3 the tax burden follows the service type, so the old percentage is removed before
    // another type is picked and cannot be mistaken for the new type's.
    connect(cmbTipoServico, &ui::Combo::abrindoLista, this, [this] {
        if (modoTributos_ == 3) txtPercentualImpostos->clear();
    });
    // Remembers the type picked by hand, in every mode. In mode 3 it then reads the type's
    // CodigoLST and lets gfExibirPercentualIBPT fill the percentage box; in the other modes the
    // box is left as it is.
    connect(cmbTipoServico, &ui::Combo::clique, this, [this] {
        if (cmbTipoServico->indice() < 0) return;
        tipoEscolhido_ = cmbTipoServico->dadoSelecionado();
        if (modoTributos_ != 3) return;
        const QString codigo =
            gfPegarCampoPorID(tipoEscolhido_, QStringLiteral("TipoServico"), QStringLiteral("CodigoLST"));
        gfExibirPercentualIBPT(QString(), QString(), codigo, txtPercentualImpostos, nullptr);
    });
    connect(btnBuscarCodigo, &QPushButton::clicked, this, [this] {
        if (!gfConsistirCampoObrigatorio(txtCodigo, lblCodigo, giNivelExperiencia)) return;
        // Clearing the tag makes msMontar look up id 0 with the typed code. With the previous id
        // still there, the lookup would receive the service already on screen together with the
        // new code.
        cmbDescricao->definirTag(QString());
        msMontar();
    });
    connect(btnBinoculoReferencia, &QPushButton::clicked, this, [this] {
        // The search window hands its choice back through the global glParametro1. It starts at 0,
        // so a value above 0 afterwards is the id of the chosen service, and anything else leaves
        // the form as it was.
        comum::abrirModal(QStringLiteral("frmLisPro"),
                          {.glParametro1 = 0, .gsParametro1 = QStringLiteral("Pesquisa de Serviços")});
        if (glParametro1 > 0) {
            cmbDescricao->definirTag(glParametro1);
            msMontar();
        }
        // Cleared whether or not a service was chosen, so that the search title does not remain in
        // the shared global for the next window that reads it.
        gsParametro1.clear();
    });
    connect(btnBuscarGrupo, &QPushButton::clicked, this, [] { abrir("frmSGrSe"); });
    connect(btnBuscarUnidade, &QPushButton::clicked, this, [] { abrir("frmunime"); });
    connect(btnBuscarNatureza, &QPushButton::clicked, this, [] { abrir("frmNatur"); });
    connect(btnGravar, &QPushButton::clicked, this, &frmServi::gravar);
    connect(btnExcluir, &QPushButton::clicked, this, &frmServi::excluir);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtCodigo->setFocus();
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

// Creates and wires the second tab. The city rate being edited is kept as a tag on txtISSDest,
// separate from the service id in the description combo.
void frmServi::montarCidades(QWidget* aba)
{
    auto* v = new QVBoxLayout(aba);
    auto* g = new QGridLayout;
    lblCidade = ui::rotulo("lblCidade", QStringLiteral("Cidade"), aba);
    cmbCidade = ui::lista("cmbCidade", aba);
    btnBuscarCidade = ui::botao("btnBuscarCidade", QStringLiteral("..."), aba);
    g->addWidget(lblCidade, 0, 0);
    g->addWidget(cmbCidade, 0, 1);
    g->addWidget(btnBuscarCidade, 0, 2);
    lblISSDest = ui::rotulo("lblISSDest", QStringLiteral("Alíquota de ISS"), aba);
    txtISSDest = ui::caixa("txtISSDest", aba);
    g->addWidget(lblISSDest, 1, 0);
    g->addWidget(txtISSDest, 1, 1);
    v->addLayout(g);
    grdISS = ui::criar<ui::Grade>("grdISS", aba);
    grdISS->setMinimumHeight(220);
    v->addWidget(grdISS, 1);
    auto* botoes = new QHBoxLayout;
    btnGravarISS = ui::botao("btnGravarISS", QStringLiteral("&Gravar"), aba);
    btnExcluirISS = ui::botao("btnExcluirISS", QStringLiteral("&Excluir"), aba);
    btnLimparISS = ui::botao("btnLimparISS", QStringLiteral("&Limpar"), aba);
    btnSairISS = ui::botao("btnSairISS", QStringLiteral("&Sair"), aba);
    botoes->addStretch();
    for (QPushButton* b : {btnGravarISS, btnExcluirISS, btnLimparISS, btnSairISS}) botoes->addWidget(b);
    v->addLayout(botoes);

    connect(cmbCidade, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboFixa(cmbCidade, lblCidade, QStringLiteral("Cidade"), QStringLiteral("CidadeID"),
                          QStringLiteral("Descricao"), false, {}, false);
    });
    ui::aoDigitar(cmbCidade, [this](int& c) { gfAcionarBotao(btnGravarISS, c); });
    ui::aoFocar(txtISSDest, [this] { gfSelecionarTexto(txtISSDest); });
    ui::aoDigitar(txtISSDest, [this](int& c) { gfAcionarBotao(btnGravarISS, c); });
    connect(btnBuscarCidade, &QPushButton::clicked, this, [] { abrir("frmcidad"); });
    connect(grdISS, &ui::Grade::clique, this, [this] {
        const int l = grdISS->linha();
        // Row 0 holds the headings, so only rows from 1 to linhas() - 1 stand for a rate.
        if (l < 1 || l >= grdISS->linhas()) return;
        // Column 0 has width zero and carries the rate's id. A row with 57 there loads rate 57; an
        // empty cell converts to 0 and is ignored.
        const long id = grdISS->textoMatriz(l, 0).toLong();
        if (id != 0) msMontarISS(id);
    });
    connect(btnGravarISS, &QPushButton::clicked, this, &frmServi::gravarISS);
    connect(btnExcluirISS, &QPushButton::clicked, this, &frmServi::excluirISS);
    connect(btnLimparISS, &QPushButton::clicked, this, [this] {
        msLimparISS();
        cmbCidade->setFocus();
    });
    connect(btnSairISS, &QPushButton::clicked, this, [this] { descarregar(); });
}

// Clears the form first and then sets up the tax burden box from the configured mode. Modes 1 to 3
// lock the box and paint it like the frame; mode 4 makes it editable. Any other value leaves the
// box as it was built. The enabled state matters later, because mfConsistirCampos checks the box
// only when it is enabled.
void frmServi::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
    modoTributos_ = gfPegarLeiTransparenciaFiscal();
    if (modoTributos_ >= 1 && modoTributos_ <= 3) {
        ui::definirCorFundo(txtPercentualImpostos, ui::corFundo(fraPercentuais));
        txtPercentualImpostos->setEnabled(false);
    } else if (modoTributos_ == 4) {
        ui::definirCorFundo(txtPercentualImpostos, ui::corFundo(txtValorReal));
        txtPercentualImpostos->setEnabled(true);
    }
}

// Runs on activation and puts the focus where typing starts: the description when codes are
// generated, the code box otherwise. The title is rebuilt from its constants, so repeated
// activations do not pile up the suffix.
void frmServi::aoAtivar()
{
    if (gfPegarGerarCodigoProduto()) {
        setWindowTitle(kTitulo + kSufixoReferencia);
        ui::focarSePuder(cmbDescricao);
    } else {
        ui::focarSePuder(txtCodigo);
    }
}

// Id of the service on screen, or 0 when the tag is empty, which stands for a new one. No handler
// here resets the tag while the description is being typed, so changing the text of a loaded
// service and saving updates that same record.
long frmServi::servicoCarregado() const { return cmbDescricao->tag().toLong(); }

// Adapts PIS, CSSL, Cofins and IRRF to the company's Simples status. For a Simples company they
// are set to 0 and their two withholding boxes are disabled; ISS and INSS are not affected. It
// writes into the boxes, so it must run after they are cleared.
void frmServi::aplicarSimples()
{
    const bool simples = gfVerificarOptanteSimplesFederal();
    for (QLineEdit* t : {txtPIS, txtCSSL, txtCofins, txtIRRF}) {
        // txtINSS is outside this loop and keeps its normal colours, which makes it the reference
        // for restoring the others.
        const QColor fundo = simples ? ui::corFundo(fraPercentuais) : ui::corFundo(txtINSS);
        ui::definirCorFundo(t, fundo);
        if (simples) {
            // Text in the background colour hides the 0, while the box still holds a number that
            // passes the mandatory and numeric checks.
            ui::definirCorTexto(t, fundo);
            t->setText(QStringLiteral("0"));
        } else {
            ui::definirCorTexto(t, ui::corTexto(txtINSS));
        }
    }
    chkPIS->setEnabled(!simples);
    chkIRRF->setEnabled(!simples);
}

// Returns the form to the state for a new service, with no id, no city tab and nothing to delete.
// It also blanks the footer, so a caller that wants to show a message must do so afterwards.
void frmServi::msLimpar()
{
    gfMostrarMensagemRodape(QString());
    SSTab1->definirAbaHabilitada(1, false);
    cmbDescricao->definirTag(QString());
    cmbDescricao->limpar();
    cmbDescricao->definirTexto(QString());
    // The cost centre list is filled here because this combo has no handler that loads it on
    // opening. Its first entry is preselected, so a new service gets that one unless the user
    // changes it.
    gfMontarComboFixa(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                      QStringLiteral("Codigo"), false, {}, false);
    if (cmbCusto->quantidade() > 0) cmbCusto->definirIndice(0);
    txtCodigo->clear();
    for (ui::Combo* c : {cmbGrupo, cmbUnidade, cmbNatureza, cmbTipoServico}) {
        c->limpar();
        c->definirTag(QString());
    }
    for (QLineEdit* t : {txtPercentualImpostos, txtISS, txtPIS, txtCofins, txtCSSL, txtIRRF, txtINSS, txtValorReal,
                         txtPercentualComissao})
        t->clear();
    for (QCheckBox* c : {chkISS, chkINSS, chkPIS, chkIRRF}) c->setChecked(false);
    // Has to follow the clearing loop above, which would otherwise erase the zeros that a Simples
    // company needs in the four boxes.
    aplicarSimples();
    tipoEscolhido_ = -1;
    // The tag is already empty at this point, so the grid is rebuilt with its headings only.
    msMontarGridISS();
    msLimparISS();
    btnExcluir->setEnabled(false);
    btnGravarISS->setEnabled(false);
}

// Loads the service picked in the description list. Moving through the list with the arrow keys is
// ignored, which avoids a database read and a full reload at every step, as is a click with no
// entry selected.
void frmServi::escolherDescricao()
{
    if (ui::Combo::navegandoComSetas() || cmbDescricao->indice() < 0) return;
    cmbDescricao->definirTag(cmbDescricao->dadoSelecionado());
    msMontar();
}

// Fills the form from the database, using the id in the tag and the code box as search keys. When
// nothing is found, the whole form is cleared, the typed code included. On success the delete
// button, the city tab and its save button become available.
void frmServi::msMontar()
{
    const long id = servicoCarregado();
    const auto s = contratos::lerServico(id, txtCodigo->text());
    btnExcluir->setEnabled(false);
    if (!s) {
        // Must come before the message below, since msLimpar blanks the footer.
        msLimpar();
        ui::focarSePuder(txtCodigo);
        ui::definirCorTexto(lblCodigo, kCorFalhaCampo);
        gfMostrarMensagemRodape(kNaoEncontrado);
        return;
    }
    btnExcluir->setEnabled(true);
    btnGravarISS->setEnabled(true);
    SSTab1->definirAbaHabilitada(1, true);
    // After a search by code the tag was empty; from here on it holds the id found, which
    // msMontarGridISS needs at the end.
    cmbDescricao->definirTag(s->id);
    gfCarregarComboRegistro(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                            QStringLiteral("Codigo"), s->centroCustoId);
    gfCarregarComboRegistro(cmbUnidade, lblUnidade, QStringLiteral("UnidadeMedida"), QStringLiteral("UnidadeMedidaID"),
                            QStringLiteral("Descricao"), s->unidadeId);
    gfCarregarComboRegistro(cmbGrupo, lblGrupo, QStringLiteral("SubGrupoServico"), QStringLiteral("SubGrupoServicoID"),
                            QStringLiteral("Descricao"), s->subGrupoId);
    gfCarregarComboRegistro(cmbNatureza, lblNatureza, QStringLiteral("Natureza"), QStringLiteral("NaturezaID"),
                            QStringLiteral("Codigo"), s->naturezaId, QStringLiteral("Descricao"));
    gfCarregarComboRegistro(cmbTipoServico, lblTipoServico, QStringLiteral("TipoServico"),
                            QStringLiteral("TipoServicoID"), QStringLiteral("Descricao"), s->tipoServicoId);
    cmbDescricao->definirTexto(s->descricao);
    txtCodigo->setText(s->codigo);
    const bool simples = gfVerificarOptanteSimplesFederal();
    // For a Simples company the stored federal percentages are not shown, and 0 takes their place.
    // Saving such a service then writes zeros over the stored values.
    if (simples) {
        for (QLineEdit* t : {txtPIS, txtCSSL, txtCofins, txtIRRF}) t->setText(QStringLiteral("0"));
    } else {
        txtPIS->setText(valor(s->pis));
        txtCSSL->setText(valor(s->cssl));
        txtCofins->setText(valor(s->cofins));
        txtIRRF->setText(valor(s->irrf));
        chkPIS->setChecked(s->retencaoPIS);
        chkIRRF->setChecked(s->retencaoIRRF);
    }
    chkPIS->setEnabled(!simples);
    chkIRRF->setEnabled(!simples);
    // Set after the sub-group combo has been loaded, so the service's own rate stands even if that
    // combo's click handler has put the group's rate in the box.
    txtISS->setText(valor(s->iss));
    txtINSS->setText(valor(s->inss));
    txtValorReal->setText(valor(s->valor));
    txtPercentualComissao->setText(valor(s->comissao));
    chkISS->setChecked(s->retencaoISS);
    chkINSS->setChecked(s->retencaoINSS);
    txtPercentualImpostos->setText(duasCasas(s->impostos));
    // -1 means that no type was picked by hand. It is set after the combos are loaded, so a type
    // noted by the click handler during loading would not count as a choice.
    tipoEscolhido_ = -1;
    ui::definirCorTexto(lblCodigo, Qt::black);
    ui::focarSePuder(txtCodigo);
    msMontarGridISS();
}

// Copies the sub-group's ISS rate into the ISS box, replacing what was typed. With no group
// selected, or a group without a rate, the box keeps its content. It runs on a click in the combo
// and again from mfConsistirCampos.
void frmServi::mfPegarISSGrupo()
{
    if (cmbGrupo->texto().trimmed().isEmpty() || cmbGrupo->dadoSelecionado() <= 0) return;
    if (const auto aliquota = contratos::aliquotaISSGrupo(cmbGrupo->dadoSelecionado()))
        txtISS->setText(duasCasas(*aliquota));
}

// Checks the fields one at a time and stops at the first that fails. Each numeric field is tested
// as filled, then numeric, then not negative. It can also change the form: the ISS box may take
// the group's rate, and mode 1 resets the tax burden.
bool frmServi::mfConsistirCampos()
{
    const int n = giNivelExperiencia;
    if (!gfConsistirCampoObrigatorio(txtCodigo, lblCodigo, n)) return false;
    if (!gfConsistirCampoObrigatorio(cmbDescricao, lblDescricao, n)) return false;
    if (!gfConsistirCampoTamanho(cmbDescricao, lblDescricao, 100, n)) return false;
    if (!gfConsistirCampoLista(cmbGrupo, lblGrupo, n)) return false;
    if (!gfConsistirCampoObrigatorio(txtValorReal, lblValorReal, n)) return false;
    if (!gfConsistirCampoNumerico(txtValorReal, lblValorReal, n)) return false;
    if (!gfConsistirCampoNaoNegativo(txtValorReal, lblValorReal, n)) return false;
    if (!gfConsistirCampoLista(cmbUnidade, lblUnidade, n)) return false;
    if (!gfConsistirCampoLista(cmbNatureza, lblNatureza, n)) return false;
    if (!gfConsistirCampoObrigatorio(txtPercentualComissao, lblPercentualComissao, n)) return false;
    if (!gfConsistirCampoNumerico(txtPercentualComissao, lblPercentualComissao, n)) return false;
    if (!gfConsistirCampoNaoNegativo(txtPercentualComissao, lblPercentualComissao, n)) return false;
    if (!gfConsistirCampoLista(cmbTipoServico, lblTipoServico, n)) return false;
    // A locked box is skipped, because the user would have no way to correct a value rejected
    // there.
    if (txtPercentualImpostos->isEnabled()) {
        if (!gfConsistirCampoObrigatorio(txtPercentualImpostos, lblPercentualImpostos, n)) return false;
        if (!gfConsistirCampoNumerico(txtPercentualImpostos, lblPercentualImpostos, n)) return false;
        if (!gfConsistirCampoNaoNegativo(txtPercentualImpostos, lblPercentualImpostos, n)) return false;
    }
    // Electronic service invoices send the group's rate: the service keeps that one.
    if (gfPegarNotaFiscalEletronica(2)) mfPegarISSGrupo();
    // Runs after the group's rate may have replaced the ISS box, so the value checked is the one
    // that gravar will read.
    for (const auto& [caixa, rotulo] : {std::pair{txtISS, lblISS},
                                        {txtPIS, lblPIS},
                                        {txtCSSL, lblCSSL},
                                        {txtINSS, lblINSS},
                                        {txtCofins, lblCofins},
                                        {txtIRRF, lblIRRF}}) {
        if (!gfConsistirCampoObrigatorio(caixa, rotulo, n)) return false;
        if (!gfConsistirCampoNumerico(caixa, rotulo, n)) return false;
        if (!gfConsistirCampoNaoNegativo(caixa, rotulo, n)) return false;
    }
    // This affects only what is shown, since gravar stores 0 in mode 1 without reading the box.
    if (modoTributos_ == 1) txtPercentualImpostos->setText(QStringLiteral("0.00"));
    return true;
}

// Returns true when there is no duplicate and saving may go on. On a duplicate it marks the
// description label, writes to the footer and puts the focus on the description; experience level
// 1 also gets a dialog. The loaded id goes along with the description and code being compared.
bool frmServi::mfVerificarDuplicidade()
{
    contratos::Servico s;
    s.id = servicoCarregado();
    s.descricao = cmbDescricao->texto();
    s.codigo = txtCodigo->text();
    if (!contratos::servicoRepetido(s)) {
        ui::definirCorTexto(lblDescricao, Qt::black);
        return true;
    }
    ui::definirCorTexto(lblDescricao, kCorFalhaCampo);
    gfMostrarMensagemRodape(kRegistroExistente);
    if (giNivelExperiencia == 1)
        ui::dialogos().mensagem(kRegistroExistente, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
    cmbDescricao->setFocus();
    return false;
}

// Saves the service on screen, as new when the tag is empty. Nothing is written before both checks
// and the confirmation have passed, and a failed save leaves the fields as they are for another
// try.
void frmServi::gravar()
{
    ui::CursorOcupado ocupado;
    if (!mfConsistirCampos() || !mfVerificarDuplicidade()) return;
    if (!confirmar(QStringLiteral("Confirma a gravação ?"))) return;
    const bool simples = gfVerificarOptanteSimplesFederal();
    contratos::Servico s;
    s.id = servicoCarregado();
    s.codigo = txtCodigo->text();
    s.descricao = cmbDescricao->texto();
    s.subGrupoId = cmbGrupo->dadoSelecionado();
    s.unidadeId = cmbUnidade->dadoSelecionado();
    s.naturezaId = cmbNatureza->dadoSelecionado();
    // The cost centre is optional and is not checked; with nothing selected it is stored as 0.
    s.centroCustoId = cmbCusto->indice() >= 0 ? cmbCusto->dadoSelecionado() : 0;
    s.tipoServicoId = cmbTipoServico->dadoSelecionado();
    s.valor = numeroDigitado(txtValorReal->text());
    s.comissao = numeroDigitado(txtPercentualComissao->text());
    s.iss = numeroDigitado(txtISS->text());
    s.inss = numeroDigitado(txtINSS->text());
    // The Simples status is applied again to the values being stored, so zeros and cleared flags
    // are written whatever the boxes contain.
    s.pis = simples ? 0 : numeroDigitado(txtPIS->text());
    s.cssl = simples ? 0 : numeroDigitado(txtCSSL->text());
    s.cofins = simples ? 0 : numeroDigitado(txtCofins->text());
    s.irrf = simples ? 0 : numeroDigitado(txtIRRF->text());
    s.retencaoISS = chkISS->isChecked();
    s.retencaoINSS = chkINSS->isChecked();
    s.retencaoPIS = !simples && chkPIS->isChecked();
    s.retencaoIRRF = !simples && chkIRRF->isChecked();
    if (modoTributos_ == 3 && tipoEscolhido_ < 0 && s.id != 0) {
        // No type chosen since loading: the loaded burden stays.
        s.impostos = numeroDigitado(txtPercentualImpostos->text());
    } else {
        // Mode 1 stores 0; the other modes take the percentage in the box, be it typed, loaded or
        // filled in from the service type.
        s.impostos = modoTributos_ == 1 ? 0 : numeroDigitado(txtPercentualImpostos->text());
    }
    if (!comum::mostrarResultado(contratos::gravarServico(s, ui::servicos().unidadeAtual(), permissao()), this)) return;
    // Relies on s.id holding the record's id after the save. From then on a second save updates
    // that record, and the city rates have a service to belong to.
    cmbDescricao->definirTag(s.id);
    btnExcluir->setEnabled(true);
    btnGravarISS->setEnabled(true);
    SSTab1->definirAbaHabilitada(1, true);
    ui::focarSePuder(txtCodigo);
}

// The id is read before msLimpar empties the tag. The button that leads here is enabled only after
// a service has been loaded or saved.
void frmServi::excluir()
{
    if (!confirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    contratos::excluirServico(servicoCarregado(), permissao());
    msLimpar();
    ui::focarSePuder(txtCodigo);
}

// Rebuilds the whole city grid for the loaded service, so it is called after each change to the
// rates. With no service, only the heading row remains.
void frmServi::msMontarGridISS()
{
    grdISS->esvaziar();
    grdISS->definirColunas(3);
    grdISS->definirLinhas(1);
    grdISS->definirSelecaoPorLinha(true);
    const struct {
        int largura;
        // The first column has width zero and hides the rate's id, which the grid's click handler
        // reads back.
        const char* titulo;
    } colunas[] = {{0, ""}, {6440, "Cidade"}, {2000, "Alíquota"}};
    for (int i = 0; i < 3; ++i) {
        grdISS->definirLarguraColuna(i, colunas[i].largura);
        grdISS->definirTextoMatriz(0, i, QString::fromUtf8(colunas[i].titulo));
        grdISS->definirNegritoCelula(0, i, true);
    }
    grdISS->definirAlinhamentoCelula(0, 2, Qt::AlignRight | Qt::AlignVCenter);
    const long servico = servicoCarregado();
    if (servico == 0) return;
    const QList<contratos::AliquotaCidade> aliquotas = contratos::listarAliquotas(servico);
    // One row more than the number of rates, for the headings: two cities give three rows, and
    // rate i goes to row i + 1.
    grdISS->definirLinhas(int(aliquotas.size()) + 1);
    for (int i = 0; i < aliquotas.size(); ++i) {
        grdISS->definirTextoMatriz(i + 1, 0, QString::number(aliquotas[i].id));
        grdISS->definirTextoMatriz(i + 1, 1, aliquotas[i].cidade);
        grdISS->definirTextoMatriz(i + 1, 2, valor(aliquotas[i].aliquota));
        grdISS->definirAlinhamentoCelula(i + 1, 2, Qt::AlignRight | Qt::AlignVCenter);
    }
}

// Brings a rate from the grid into the edit fields. Its id goes into the tag of txtISSDest, which
// turns the next save into an update and gives excluirISS its target. If the rate can no longer be
// read, the fields stay as they are.
void frmServi::msMontarISS(long plId)
{
    const auto a = contratos::lerAliquota(plId);
    if (!a) return;
    gfCarregarComboRegistro(cmbCidade, lblCidade, QStringLiteral("Cidade"), QStringLiteral("CidadeID"),
                            QStringLiteral("Descricao"), a->cidadeId);
    txtISSDest->setText(valor(a->aliquota));
    ui::definirTag(txtISSDest, a->id);
    btnExcluirISS->setEnabled(true);
}

// Empties the city fields and the tag, so the next save adds a new rate. The delete button is
// disabled because there is no id left to delete.
void frmServi::msLimparISS()
{
    gfMostrarMensagemRodape(QString());
    cmbCidade->limpar();
    cmbCidade->definirTag(QString());
    txtISSDest->clear();
    ui::definirTag(txtISSDest, QString());
    btnExcluirISS->setEnabled(false);
}

// Saves the city rate for the loaded service. An empty tag gives id 0 and means a new rate;
// otherwise the rate picked in the grid is updated. The city must not already have a rate
// according to aliquotaRepetida.
void frmServi::gravarISS()
{
    ui::CursorOcupado ocupado;
    const int n = giNivelExperiencia;
    if (!gfConsistirCampoLista(cmbCidade, lblCidade, n)) return;
    if (!gfConsistirCampoObrigatorio(txtISSDest, lblISSDest, n)) return;
    if (!gfConsistirCampoNumerico(txtISSDest, lblISSDest, n) || !gfConsistirCampoNaoNegativo(txtISSDest, lblISSDest, n))
        return;
    contratos::AliquotaCidade a;
    a.id = ui::tag(txtISSDest).toLong();
    a.cidadeId = cmbCidade->dadoSelecionado();
    a.aliquota = numeroDigitado(txtISSDest->text());
    if (contratos::aliquotaRepetida(servicoCarregado(), a)) {
        ui::definirCorTexto(lblCidade, kCorFalhaCampo);
        gfMostrarMensagemRodape(kRegistroExistente);
        if (n == 1) ui::dialogos().mensagem(kRegistroExistente, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
        return;
    }
    ui::definirCorTexto(lblCidade, Qt::black);
    if (!confirmar(QStringLiteral("Confirma a gravação ?"))) return;
    // Noted before the save, while id 0 still marks a new rate.
    const bool nova = a.id == 0;
    // The result is tested first, so it is shown for updates too. Only a new rate that was saved
    // clears the fields, ready for the next city; an updated or failed one stays on screen.
    if (comum::mostrarResultado(contratos::gravarAliquota(servicoCarregado(), a, ui::servicos().unidadeAtual(),
                                                          permissao()),
                                this)
        && nova)
        msLimparISS();
    msMontarGridISS();
    ui::focarSePuder(cmbCidade);
}

// Deletes the rate whose id is in the tag, reading it before msLimparISS clears it, and then
// reloads the grid so the row disappears.
void frmServi::excluirISS()
{
    if (!confirmar(QStringLiteral("Confirma a exclusão ?"))) return;
    contratos::excluirAliquota(ui::tag(txtISSDest).toLong(), permissao());
    msLimparISS();
    msMontarGridISS();
    ui::focarSePuder(cmbCidade);
}
