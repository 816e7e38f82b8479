// The tabs "Objetos " and "Resumo Financeiro" of the contract form.
#include "calc/telas/preenchimento_telas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/checagem_nao_negativo.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "contracts/configuracao_contrato.h"
#include "contracts/objetos_contrato.h"
#include "contracts/parcelas_contrato.h"
#include "contracts/servicos.h"
#include "contracts/telas/cadastros_servico.h"
#include "contracts/telas/frmConPa.h"
#include "contracts/telas/frmContr.h"
#include "contracts/telas/paineis_contrato.h"
#include "contracts/tipos_objeto.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teclado.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Empty, incomplete or impossible text gives an invalid QDate and no error. "05/03/2024" becomes 5
// March 2024, while "31/02/2024" becomes an invalid date. Optional dates therefore need no special
// case, but a caller that requires a date must check it first, as mfConsistirObjeto does when the
// installation date is mandatory.
QDate dataObjetoTela(const ui::CaixaMascara* c) { return QDate::fromString(c->texto(), QStringLiteral("dd/MM/yyyy")); }

// Counterpart of dataObjetoTela: an invalid date is shown as an empty box, so a date that was
// never filled in stays empty through loading and saving.
void mostrarDataObjeto(ui::CaixaMascara* c, const QDate& d)
{
    c->definirTexto(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

// Only an explicit Sim counts as consent; every other answer is treated as a refusal, and the
// callers then stop before changing or printing anything.
bool confirmarObjeto(const QString& texto)
{
    return ui::dialogos().mensagem(texto, ui::Botoes::SimNao, ui::Icone::Pergunta, gsUsuario) == ui::Resposta::Sim;
}

// Resets a grid to a single bold, fixed header row, so that rows added afterwards start at index
// 1. larguras is indexed by the title's position and must have at least as many entries as
// titulos. Both callers give column 0 an empty title and width 0, because it carries the record id
// that the double-click handlers read back.
void cabecalhoGrade(ui::Grade* g, const QStringList& titulos, const QList<int>& larguras)
{
    g->limpar();
    g->definirColunas(int(titulos.size()));
    g->definirLinhas(1);
    g->definirLinhasFixas(1);
    g->definirSelecaoPorLinha(true);
    for (int c = 0; c < titulos.size(); ++c) {
        g->definirTextoMatriz(0, c, titulos[c]);
        g->definirNegritoCelula(0, c, true);
        g->definirLarguraColuna(c, larguras[c]);
    }
}

} // namespace

// Creates and places the controls of the object tab, on a grid of six columns that forms three
// caption and field pairs per row. The signals are connected separately in ligarObjetos, which
// uses these pointers and so must run afterwards. btnSair[kObjetos] is placed here but not
// created, so it must exist before the call.
void frmContr::montarObjetos(QWidget* aba)
{
    auto* v = new QVBoxLayout(aba);
    auto* g = new QGridLayout;
    lblObjeto = ui::rotulo("lblObjeto", QStringLiteral("Descrição"), aba);
    cmbObjeto = ui::criar<ui::Combo>("cmbObjeto", aba);
    btnBuscarObjeto = ui::botao("btnBuscarObjeto", QStringLiteral("..."), aba);
    g->addWidget(lblObjeto, 0, 0);
    g->addLayout(ui::linhaCampo({cmbObjeto, btnBuscarObjeto}), 0, 1, 1, 5);
    // These are generic fields whose captions depend on the object type, so they start with no
    // text; msMontarCaracteristica names, shows or hides them later.
    for (int i = 0; i < 12; ++i) {
        const QByteArray n = "_" + QByteArray::number(i + 1);
        lblCampo[size_t(i)] = ui::rotulo(("lblCampo" + n).constData(), QString(), aba);
        txtCampo[size_t(i)] = ui::caixa(("txtCampo" + n).constData(), aba, 50);
        // Three pairs go on each row, from row 1. For i = 7 the names end in "_8", the row is 1 +
        // 7 / 3 = 3, the caption goes in column (7 % 3) * 2 = 2 and the box in column 3. The last
        // index, 11, lands on row 4, so the fixed fields can begin on row 5.
        g->addWidget(lblCampo[size_t(i)], 1 + i / 3, (i % 3) * 2);
        g->addWidget(txtCampo[size_t(i)], 1 + i / 3, (i % 3) * 2 + 1);
    }
    lblDataInstalacao = ui::rotulo("lblDataInstalacao", QStringLiteral("Instalação"), aba);
    txtDataInstalacao = ui::criar<ui::CaixaMascara>("txtDataInstalacao", aba);
    txtDataDesinstalacao = ui::criar<ui::CaixaMascara>("txtDataDesinstalacao", aba);
    for (ui::CaixaMascara* c : {txtDataInstalacao, txtDataDesinstalacao})
        c->definirMascara(QStringLiteral("##/##/####"));
    lblNotaFiscalComodato = ui::rotulo("lblNotaFiscalComodato", QStringLiteral("Nota Fiscal de Comodato"), aba);
    txtNotaFiscalComodato = ui::caixa("txtNotaFiscalComodato", aba, 10);
    lblSistema = ui::rotulo("lblSistema", QStringLiteral("Sistema Utilizado"), aba);
    txtSistema = ui::caixa("txtSistema", aba, 50);
    g->addWidget(lblDataInstalacao, 5, 0);
    g->addWidget(txtDataInstalacao, 5, 1);
    g->addWidget(ui::rotulo("lblDataDesinstalacao", QStringLiteral("Desinstalação"), aba), 5, 2);
    g->addWidget(txtDataDesinstalacao, 5, 3);
    g->addWidget(lblNotaFiscalComodato, 5, 4);
    g->addWidget(txtNotaFiscalComodato, 5, 5);
    g->addWidget(lblSistema, 6, 0);
    g->addWidget(txtSistema, 6, 1, 1, 5);
    lblServico = ui::rotulo("lblServico", QStringLiteral("Referência"), aba);
    txtServico = ui::caixa("txtServico", aba, 50);
    btnRaioServico = ui::botao("btnRaioServico", QStringLiteral("»"), aba);
    cmbServico = ui::criar<ui::Combo>("cmbServico", aba);
    btnBuscarServico = ui::botao("btnBuscarServico", QStringLiteral("..."), aba);
    g->addWidget(lblServico, 7, 0);
    g->addLayout(ui::linhaCampo({txtServico, btnRaioServico, cmbServico, btnBuscarServico}), 7, 1, 1, 5);
    lblValorServico = ui::rotulo("lblValorServico", QStringLiteral("Vlr Unitário"), aba);
    txtValorServico = ui::caixa("txtValorServico", aba, 15);
    lblQuantidadeServico = ui::rotulo("lblQuantidadeServico", QStringLiteral("Quantidade"), aba);
    txtQuantidadeServico = ui::caixa("txtQuantidadeServico", aba, 10);
    lblValorTotal = ui::painel("lblValorTotal", aba, Qt::AlignRight, 90);
    panPercentualISS = ui::painel("panPercentualISS", aba, Qt::AlignRight, 60);
    panValorISS = ui::painel("panValorISS", aba, Qt::AlignRight, 80);
    txtValorPropocional = ui::caixa("txtValorPropocional", aba, 15);
    // The user cannot edit this box: calcularObjeto fills it, and aoGravarObjeto reads the amount
    // back from its text.
    txtValorPropocional->setReadOnly(true);
    g->addWidget(lblValorServico, 8, 0);
    g->addWidget(txtValorServico, 8, 1);
    g->addWidget(lblQuantidadeServico, 8, 2);
    g->addWidget(txtQuantidadeServico, 8, 3);
    g->addWidget(ui::rotulo("lblTituloValorTotal", QStringLiteral("Vlr Total"), aba), 8, 4);
    g->addWidget(lblValorTotal, 8, 5);
    g->addWidget(ui::rotulo("lblPercentualISS", QStringLiteral("%  ISS"), aba), 9, 0);
    g->addWidget(panPercentualISS, 9, 1);
    g->addWidget(ui::rotulo("lblValorISS", QStringLiteral("Valor ISS"), aba), 9, 2);
    g->addWidget(panValorISS, 9, 3);
    g->addWidget(ui::rotulo("lblValorPropocional", QStringLiteral("Proporcional"), aba), 9, 4);
    g->addWidget(txtValorPropocional, 9, 5);
    txtOutrasInformacoes = ui::caixa("txtOutrasInformacoes", aba, 100);
    g->addWidget(ui::rotulo("lblOutrasInformacoes", QStringLiteral("Outras Informações"), aba), 10, 0);
    g->addWidget(txtOutrasInformacoes, 10, 1, 1, 5);
    // Hidden box that holds the id of the object being edited. Empty text converts to 0, so an
    // object typed from scratch is saved with id 0, and a double click on the grid puts an
    // existing id here. Clearing it in msLimparObjeto is what ends the editing of that object.
    txtTransacaoObjeto = ui::caixa("txtTransacaoObjeto", aba);
    txtTransacaoObjeto->setVisible(false);
    v->addLayout(g);
    grdObjeto = ui::criar<ui::Grade>("grdObjeto", aba);
    grdObjeto->setMinimumHeight(110);
    v->addWidget(grdObjeto, 1);
    btnGravarObjeto = ui::botao("btnGravarObjeto", QStringLiteral("&Gravar"), aba);
    btnExcluirObjeto = ui::botao("btnExcluirObjeto", QStringLiteral("&Excluir"), aba);
    btnLimparObjeto = ui::botao("btnLimparObjeto", QStringLiteral("&Limpar"), aba);
    v->addLayout(ui::linhaBotoes({btnGravarObjeto, btnExcluirObjeto, btnLimparObjeto, btnSair[kObjetos]}));
}

// Builds the summary tab and, unlike the object tab, connects its own signals at once. The texts
// come later: msMontarResumoFinanceiro fills the labels and msMontarGridPagamento the instalment
// grid. btnSair[kResumoFinanceiro] must already exist.
void frmContr::montarResumo(QWidget* aba)
{
    auto* v = new QVBoxLayout(aba);
    QGridLayout* g = nullptr;
    auto* fra = ui::molduraGrade("fraResumo", QStringLiteral("Resumo"), aba, g);
    // The addresses of the label members are passed, not their values, so that the members
    // themselves can be set while the rows are laid out. The braces keep each member, object name
    // and caption together; a new summary line needs an entry here and an assignment in
    // msMontarResumoFinanceiro.
    contratos_tela::disporResumo(fra, g,
                                 {{&lblResumoNumeroContrato, "lblResumoNumeroContrato", "Número do Contrato"},
                                  {&lblResumoCondicoes, "lblResumoCondicoes", "Tipo de Pagamento"},
                                  {&lblResumoPeriodicidade, "lblResumoPeriodicidade", "Periodicidade"},
                                  {&lblResumoValorContrato, "lblResumoValorContrato", "Valor do Contratro"},
                                  {&lblResumoVigenciaInicial, "lblResumoVigenciaInicial", "Data Vigencia inicial"},
                                  {&lblResumoVigenciaFinal, "lblResumoVigenciaFinal", "Data Vigencia Final"},
                                  {&lblResumoCliente, "lblResumoCliente", "Cliente"},
                                  {&lblResumoResponsavel, "lblResumoResponsavel", "Responsável"},
                                  {&lblResumoTotalAtividade, "lblResumoTotalAtividade", "Total de Atividades"},
                                  {&lblResumoTotalParticipantes, "lblResumoTotalParticipantes",
                                   "Total de Participantes"}});
    v->addWidget(fra);
    lblValorContratoResumo = ui::painel("lblValorContrato_resumo", aba);
    // Kept out of sight, although mfAtualizaValorContrato still writes the contract total to it
    // together with the visible fields.
    lblValorContratoResumo->setVisible(false);
    auto* parcelas = ui::moldura("fraParcelas", QStringLiteral("Parcelas"), aba);
    grdPagamento = ui::criar<ui::Grade>("grdPagamento", parcelas);
    grdPagamento->setMinimumHeight(150);
    parcelas->layout()->addWidget(grdPagamento);
    v->addWidget(parcelas, 1);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), aba);
    v->addLayout(ui::linhaBotoes({btnImprimir, btnSair[kResumoFinanceiro]}));
    connect(grdPagamento, &ui::Grade::cliqueDuplo, this, [this] { abrirParcela(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] {
        if (confirmarObjeto(QStringLiteral("Confirma a impressão do relatório?"))) msImprimirParcelas();
    });
}

// Connects the object tab to its actions. Both combos follow one pattern: the list is filled only
// when it is about to open, and a choice is applied on click. The combo's tag holds the id of the
// chosen record, which is what aoGravarObjeto saves; the text is only for the user.
void frmContr::ligarObjetos()
{
    // Reopening the list hides the twelve characteristic fields, since they belong to the type
    // chosen before. They come back through msMontarCaracteristica once a type is picked.
    connect(cmbObjeto, &ui::Combo::abrindoLista, this, [this] {
        cmbObjeto->limpar();
        for (size_t i = 0; i < 12; ++i) {
            lblCampo[i]->setVisible(false);
            txtCampo[i]->setVisible(false);
        }
        gfMontarComboPesquisa(cmbObjeto, lblObjeto, QStringLiteral("TipoObjeto"), QStringLiteral("TipoObjetoID"),
                              QStringLiteral("Descricao"), {}, false, false);
    });
    cmbObjeto->definirEnterClica(true);
    connect(cmbObjeto, &ui::Combo::clique, this, [this] {
        // Moving through the list with the arrow keys must not count as choosing. Without this
        // test each step would reload the type and clear the characteristics already typed. A
        // negative index means that nothing is selected.
        if (ui::Combo::navegandoComSetas() || cmbObjeto->indice() < 0) return;
        msMontarCaracteristica(cmbObjeto->dadoSelecionado());
    });
    connect(btnBuscarObjeto, &QPushButton::clicked, this, [] {
        if (ui::Formulario* f = ui::criarJanela(QStringLiteral("frmTiObj"))) f->mostrar();
    });
    // Code, price, ISS rate and tag all describe the service chosen before, so they are dropped
    // together before the list is refilled. Otherwise the old id in the tag could be saved with a
    // service the user was only looking for.
    connect(cmbServico, &ui::Combo::abrindoLista, this, [this] {
        txtServico->clear();
        txtValorServico->clear();
        panPercentualISS->clear();
        cmbServico->definirTag(QString());
        gfMontarComboServico(cmbServico, lblServico);
    });
    cmbServico->definirEnterClica(true);
    connect(cmbServico, &ui::Combo::clique, this, [this] {
        if (ui::Combo::navegandoComSetas() || cmbServico->indice() < 0) return;
        escolherServico(cmbServico->dadoSelecionado(), false);
    });
    ui::aoDigitar(txtServico, [this](int& k) { gfAcionarBotao(btnRaioServico, k); });
    connect(btnRaioServico, &QPushButton::clicked, this, [this] {
        // No boxes here, whatever the user's level.
        if (!gfConsistirCampoObrigatorio(txtServico, lblServico, 2)
            || !gfConsistirCampoNumerico(txtServico, lblServico, 2))
            return;
        // The search reports its match through the tag of cmbServico, so the id is read from there
        // after it succeeds. Passing true tells escolherServico that the code box already holds
        // the code.
        if (gfLocalizarServicoCodigo(txtServico->text(), txtServico, lblServico, cmbServico))
            escolherServico(cmbServico->tag().toLong(), true);
    });
    connect(btnBuscarServico, &QPushButton::clicked, this, [] {
        if (ui::Formulario* f = ui::criarJanela(QStringLiteral("frmServi"))) f->mostrar();
    });
    for (QLineEdit* t : txtCampo) ui::aoDigitar(t, [this](int& k) { gfAcionarBotao(btnGravarObjeto, k); });
    for (QWidget* w : std::initializer_list<QWidget*>{txtDataInstalacao, txtDataDesinstalacao, txtNotaFiscalComodato,
                                                      txtSistema, txtQuantidadeServico, txtValorServico}) {
        // The lambda takes w by value because the loop variable is gone by the time the box
        // receives focus; a reference would dangle.
        ui::aoFocar(w, [w] { gfSelecionarTexto(w); });
        ui::aoDigitar(w, [this](int& k) { gfAcionarBotao(btnGravarObjeto, k); });
    }
    connect(grdObjeto, &ui::Grade::cliqueDuplo, this, [this] {
        // Row 0 is the header and a negative row means no selection, so neither can be opened. For
        // the other rows the id comes from the zero-width column 0.
        if (grdObjeto->linha() <= 0) return;
        txtTransacaoObjeto->setText(grdObjeto->textoMatriz(grdObjeto->linha(), 0));
        if (!txtTransacaoObjeto->text().isEmpty()) carregarObjeto(txtTransacaoObjeto->text().toLong());
    });
    connect(btnGravarObjeto, &QPushButton::clicked, this, [this] { aoGravarObjeto(); });
    connect(btnExcluirObjeto, &QPushButton::clicked, this, [this] { aoExcluirObjeto(); });
    connect(btnLimparObjeto, &QPushButton::clicked, this, [this] {
        msLimparObjeto();
        cmbObjeto->setFocus();
    });
}

// Adapts the twelve generic fields to an object type. A characteristic whose name is blank after
// trimming has its caption and box hidden, and visibility is later what mfConsistirObjeto and
// aoGravarObjeto use to decide which fields count. If the type is not found, the tag becomes 0 and
// all twelve are hidden. All the boxes are emptied in every case, so a caller with stored values
// must write them after this call.
void frmContr::msMontarCaracteristica(long plTipo)
{
    const std::optional<contratos::TipoObjeto> t = contratos::lerTipoObjeto(plTipo);
    cmbObjeto->definirTag(t ? plTipo : 0L);
    if (t) cmbObjeto->definirTexto(t->descricao);
    for (size_t i = 0; i < 12; ++i) {
        const QString nome = t ? t->campos[i].trimmed() : QString();
        lblCampo[i]->setText(nome);
        txtCampo[i]->clear();
        lblCampo[i]->setVisible(!nome.isEmpty());
        txtCampo[i]->setVisible(!nome.isEmpty());
    }
}

// Applies a service to the form, whether it was picked in the list or found by its code.
// pbDoCodigo decides two things: how much is cleared when the data cannot be read, and whether the
// code still has to be looked up. The client's id goes along with the request, so the client
// should be chosen on the first tab before the service.
void frmContr::escolherServico(long plServico, bool pbDoCodigo)
{
    // Price and the ISS rate of the client's billing city, as a service line takes them.
    QLineEdit aliquota;
    QLabel unidade; // the routine writes the unit symbol, which objects do not show
    RetencoesServico retencoes;
    if (!gfPegarDadosServico(plServico, txtValorServico, &aliquota, retencoes, cmbPessoa[0]->tag().toLong(), 0,
                             &unidade)) {
        // A code that leads nowhere clears the whole object form, including the id of an object
        // being edited. A failed choice from the list clears only the service's own fields and
        // keeps the rest of what was typed.
        if (pbDoCodigo) {
            msLimparObjeto();
        } else {
            txtServico->clear();
            txtValorServico->clear();
            panPercentualISS->clear();
        }
        return;
    }
    cmbServico->definirTag(plServico);
    // Only a choice from the list needs this lookup; when the user typed the code, it is already
    // in the box. If the lookup finds nothing, txtServico keeps its text.
    if (!pbDoCodigo)
        if (const std::optional<contratos::Servico> s = contratos::lerServico(plServico, {}))
            txtServico->setText(s->codigo);
    panPercentualISS->setText(aliquota.text());
}

// Returns the tab to the state for a new object. Emptying txtTransacaoObjeto matters most, because
// otherwise the next save would carry the id of the object edited before. The delete button is
// switched off, since nothing stored is loaded any more; carregarObjeto switches it on again.
void frmContr::msLimparObjeto()
{
    cmbObjeto->limpar();
    cmbObjeto->definirTexto({});
    cmbObjeto->definirTag(QString());
    for (ui::CaixaMascara* c : {txtDataInstalacao, txtDataDesinstalacao}) c->definirTexto(QString());
    for (QLineEdit* t : {txtNotaFiscalComodato, txtSistema, txtServico, txtValorServico, txtQuantidadeServico,
                         txtValorPropocional, txtOutrasInformacoes, txtTransacaoObjeto})
        t->clear();
    cmbServico->limpar();
    cmbServico->definirTexto({});
    cmbServico->definirTag(QString());
    for (QLabel* l : {lblValorTotal, panPercentualISS, panValorISS}) l->clear();
    // The cleared form does not stay without a type: it starts with type 1, whose description, tag
    // and fields are set here if that type exists. This has to come after the combo is cleared, or
    // its text and tag would be lost again.
    msMontarCaracteristica(1);
    btnExcluirObjeto->setEnabled(false);
}

// Computes the totals from the texts on screen and shows them, without saving. mfConsistirObjeto
// calls it last, when price and quantity have passed their numeric checks, so the panels change on
// validation and not while the user types.
void frmContr::calcularObjeto()
{
    contratos::ObjetoContrato o;
    o.valorUnitario = numeroDigitado(txtValorServico->text());
    o.quantidade = numeroDigitado(txtQuantidadeServico->text());
    o.percentualISS = numeroDigitado(panPercentualISS->text());
    contratos::calcularTotaisObjeto(o);
    lblValorTotal->setText(gfFormatarValor(o.valorTotal));
    panValorISS->setText(gfFormatarValor(o.valorISS));
    const long unidade = ui::servicos().unidadeAtual();
    // A setting of the current unit decides whether the proportional value applies. If it does,
    // the value is derived from the unit price, the contract's start date on the first tab and the
    // installation date, with a second setting passed along for rounding. If not, the box gets
    // "0,00", so the save still reads a number.
    if (contratos::mfVerificaObrigatoriedade(QStringLiteral("txtValorPropocional"), unidade))
        txtValorPropocional->setText(gfFormatarValor(contratos::mfCalculaValorProporcional(
            o.valorUnitario, QDate::fromString(txtDataInicial->texto(), QStringLiteral("dd/MM/yyyy")),
            dataObjetoTela(txtDataInstalacao),
            contratos::mfVerificaObrigatoriedade(QStringLiteral("ArredondaValor"), unidade))));
    else
        txtValorPropocional->setText(QStringLiteral("0,00"));
}

// Checks the fields in order and stops at the first failure. The caption given with each field
// identifies it, and n carries the user's experience level to the checks. Some fields are
// mandatory only when the current unit's settings say so. On success the totals have been
// recalculated as well, and aoGravarObjeto depends on that for the proportional value.
bool frmContr::mfConsistirObjeto()
{
    const int n = giNivelExperiencia;
    const long unidade = ui::servicos().unidadeAtual();
    if (!gfConsistirCampoObrigatorio(cmbObjeto, lblObjeto, n) || !gfConsistirCampoTamanho(cmbObjeto, lblObjeto, 100, n))
        return false;
    for (size_t i = 0; i < 12; ++i)
        if (txtCampo[i]->isVisibleTo(this) && !gfConsistirCampoObrigatorio(txtCampo[i], lblCampo[i], n)) return false;
    if (contratos::mfVerificaObrigatoriedade(QStringLiteral("txtDataInstalacao"), unidade)
        && !gfConsistirCampoData(txtDataInstalacao, lblDataInstalacao, n))
        return false;
    if (contratos::mfVerificaObrigatoriedade(QStringLiteral("txtNotaFiscalComodato"), unidade)
        && !gfConsistirCampoObrigatorio(txtNotaFiscalComodato, lblNotaFiscalComodato, n))
        return false;
    if (contratos::mfVerificaObrigatoriedade(QStringLiteral("txtSistema"), unidade)
        && !gfConsistirCampoObrigatorio(txtSistema, lblSistema, n))
        return false;
    if (!gfConsistirCampoPesquisa(cmbServico, lblServico, n, btnBuscarServico)) return false;
    // A price of "0,00" counts as not filled in: emptying the box makes the mandatory check just
    // below reject it. The comparison is on the exact text after trimming, so "0" is not caught
    // here and goes on to the following checks.
    if (txtValorServico->text().trimmed() == QLatin1String("0,00")) txtValorServico->clear();
    if (!gfConsistirCampoObrigatorio(txtValorServico, lblValorServico, n)
        || !gfConsistirCampoNumerico(txtValorServico, lblValorServico, n)
        || !gfConsistirCampoNaoNegativo(txtValorServico, lblValorServico, n))
        return false;
    if (!gfConsistirCampoObrigatorio(txtQuantidadeServico, lblQuantidadeServico, n)
        || !gfConsistirCampoNumerico(txtQuantidadeServico, lblQuantidadeServico, n)
        || !gfConsistirCampoNaoNegativo(txtQuantidadeServico, lblQuantidadeServico, n))
        return false;
    calcularObjeto();
    return true;
}

// Saves the object on screen, new or existing, and then refreshes everything derived from it.
// Validation comes before the question, so the user is not asked to confirm data that would be
// refused. If the save fails, the method returns before refreshing or clearing, and what was typed
// stays available for correction.
void frmContr::aoGravarObjeto()
{
    ui::CursorOcupado ocupado;
    if (!mfConsistirObjeto() || !confirmarObjeto(QStringLiteral("Confirma a gravação ?"))) return;
    contratos::ObjetoContrato o;
    o.id = txtTransacaoObjeto->text().toLong();
    o.tipoObjetoId = cmbObjeto->tag().toLong();
    o.servicoId = cmbServico->tag().toLong();
    o.instalacao = dataObjetoTela(txtDataInstalacao);
    o.desinstalacao = dataObjetoTela(txtDataDesinstalacao);
    o.notaComodato = txtNotaFiscalComodato->text();
    o.sistema = txtSistema->text();
    // Hidden characteristics are saved as empty, so text that does not belong to the current type
    // never reaches the record.
    for (size_t i = 0; i < 12; ++i) o.campos[i] = txtCampo[i]->isVisibleTo(this) ? txtCampo[i]->text() : QString();
    o.valorUnitario = numeroDigitado(txtValorServico->text());
    o.quantidade = numeroDigitado(txtQuantidadeServico->text());
    o.percentualISS = numeroDigitado(panPercentualISS->text());
    // The totals are worked out again from the numbers just read and not taken from the panels,
    // which hold formatted text. The proportional value has no such step and comes from the box
    // that calcularObjeto filled during validation.
    contratos::calcularTotaisObjeto(o);
    o.valorProporcional = numeroDigitado(txtValorPropocional->text());
    o.outrasInformacoes = txtOutrasInformacoes->text();
    const comum::Resultado r = contratos::gravarObjeto(lerTela(), o, permissao());
    if (!comum::mostrarResultado(r, this)) return;
    // The order of these refreshes matters. The monthly value, the object count set by
    // msMontarObjeto and the contract value set through msMontarGridPagamento are all read from
    // the screen by msMontarResumoFinanceiro, which must therefore come last, or the summary would
    // show the previous figures.
    lblTotalParticipantes->setText(gfFormatarValor(contratos::mfPegarContratoValorMensal(contrato_)));
    msMontarObjeto();
    msMontarGridPagamento();
    msMontarResumoFinanceiro();
    btnExcluirObjeto->setEnabled(true);
    btnGravarObjeto->setEnabled(true);
    msLimparObjeto();
    cmbObjeto->setFocus();
}

// Deletes the object whose id is in the hidden box, after confirmation. The form is cleared only
// after success, so a refused deletion leaves the object loaded. The refreshes follow the same
// order as after a save, with the summary last.
void frmContr::aoExcluirObjeto()
{
    ui::CursorOcupado ocupado;
    if (!confirmarObjeto(QStringLiteral("Confirma a exclusão ?"))) return;
    const comum::Resultado r = contratos::excluirObjeto(lerTela(), txtTransacaoObjeto->text().toLong(), permissao());
    if (!comum::mostrarResultado(r, this)) return;
    lblTotalParticipantes->setText(gfFormatarValor(contratos::mfPegarContratoValorMensal(contrato_)));
    msMontarObjeto();
    msMontarGridPagamento();
    msMontarResumoFinanceiro();
    msLimparObjeto();
    cmbObjeto->setFocus();
}

// Brings a stored object into the form for editing. If the id is not found, the delete button is
// disabled and the other controls are left as they were.
void frmContr::carregarObjeto(long plObjetoId)
{
    const std::optional<contratos::ObjetoContrato> o = contratos::mfPegarContratoObjeto(plObjetoId);
    if (!o) {
        btnExcluirObjeto->setEnabled(false);
        return;
    }
    // This must come before the characteristics are filled in, because it empties all twelve boxes
    // as it sets their captions. It also stores the type id in the tag of cmbObjeto, from where a
    // later save takes it.
    msMontarCaracteristica(o->tipoObjetoId);
    cmbServico->definirTag(o->servicoId);
    cmbServico->definirTexto(o->servico);
    mostrarDataObjeto(txtDataInstalacao, o->instalacao);
    mostrarDataObjeto(txtDataDesinstalacao, o->desinstalacao);
    txtNotaFiscalComodato->setText(o->notaComodato);
    txtSistema->setText(o->sistema);
    for (size_t i = 0; i < 12; ++i) txtCampo[i]->setText(o->campos[i]);
    // Price, rate and totals are shown as stored, without asking for the service's current price,
    // so opening an old object does not change its amounts. The totals are recalculated when it is
    // validated for saving.
    txtValorServico->setText(gfFormatarValor(o->valorUnitario));
    txtQuantidadeServico->setText(gfFormatarValor(o->quantidade));
    lblValorTotal->setText(gfFormatarValor(o->valorTotal));
    panPercentualISS->setText(gfFormatarValor(o->percentualISS));
    panValorISS->setText(gfFormatarValor(o->valorISS));
    txtValorPropocional->setText(gfFormatarValor(o->valorProporcional));
    txtOutrasInformacoes->setText(o->outrasInformacoes);
    txtTransacaoObjeto->setText(QString::number(o->id));
    btnExcluirObjeto->setEnabled(true);
}

// Rebuilds the object grid from the stored records and updates the count on the first tab. With no
// contract yet, when contrato_ is zero or negative, it leaves just the header row.
void frmContr::msMontarObjeto()
{
    cabecalhoGrade(grdObjeto,
                   {QString(), QStringLiteral("Objeto"), QStringLiteral("Identificação (C-1)"),
                    QStringLiteral("Valor Mensal"), QStringLiteral("Proporcional")},
                   {0, 2000, 1800, 1200, 1200});
    // The alignment covers only the header cells of columns 2 to 4, since row 0 is the only row at
    // this point.
    for (int c = 2; c <= 4; ++c) grdObjeto->definirAlinhamentoCelula(0, c, Qt::AlignCenter);
    if (contrato_ <= 0) return;
    for (const contratos::LinhaObjeto& l : contratos::listarObjetos(contrato_)) {
        const int r = grdObjeto->adicionarLinha();
        grdObjeto->definirTextoMatriz(r, 0, QString::number(l.id));
        grdObjeto->definirTextoMatriz(r, 1, l.tipo);
        grdObjeto->definirTextoMatriz(r, 2, l.identificacao);
        grdObjeto->definirTextoMatriz(r, 3, gfFormatarValor(l.valorMensal));
        grdObjeto->definirTextoMatriz(r, 4, gfFormatarNumeroBrasil(l.proporcional, 2));
    }
    lblTotalAtividades->setText(QString::number(contratos::mfContarObjetos(contrato_)));
}

// Column 0 is a zero-width column for the instalment id and column 1 holds its number;
// abrirParcela reads both by position, so moving either one means changing that method too.
void frmContr::msConfigurarGridPagamento()
{
    cabecalhoGrade(grdPagamento,
                   {QString(), QStringLiteral("Parcela"), QStringLiteral("Vencimento"), QStringLiteral("Valor Parcela"),
                    QStringLiteral("Núm. Transação"), QStringLiteral("Núm. Nota Fiscal")},
                   {0, 800, 1100, 1300, 1500, 1600});
    grdPagamento->definirAlinhamentoCelula(0, 1, Qt::AlignCenter);
    grdPagamento->definirAlinhamentoCelula(0, 2, Qt::AlignCenter);
    for (int c = 3; c <= 5; ++c) grdPagamento->definirAlinhamentoCelula(0, c, Qt::AlignRight | Qt::AlignVCenter);
}

// Reloads the instalments and then brings the contract value into line with them, so changes to
// instalments reach the first tab without a separate call. Formatting the header first also
// removes the old rows; without that, each call would add the instalments again.
void frmContr::msMontarGridPagamento()
{
    msConfigurarGridPagamento();
    for (const contratos::ParcelaContrato& p : contratos::listarParcelasContrato(contrato_)) {
        const int r = grdPagamento->adicionarLinha();
        grdPagamento->definirTextoMatriz(r, 0, QString::number(p.id));
        grdPagamento->definirTextoMatriz(r, 1, QString::number(p.numero));
        grdPagamento->definirAlinhamentoCelula(r, 1, Qt::AlignCenter);
        grdPagamento->definirTextoMatriz(r, 2, p.vencimento.toString(QStringLiteral("dd/MM/yyyy")));
        grdPagamento->definirTextoMatriz(r, 3, gfFormatarValor(p.valor));
    }
    mfAtualizaValorContrato();
}

// Makes the sum of the stored instalments the contract value shown on both tabs. With instalments
// of 100, 100 and 50, all three controls show 250, whatever was typed before. Without a stored
// contract it returns early, and the typed value remains.
void frmContr::mfAtualizaValorContrato()
{
    if (contrato_ <= 0) return;
    const QString valor = gfFormatarValor(contratos::somarParcelasContrato(contrato_));
    txtValorContrato->setText(valor);
    lblValorContratoResumo->setText(valor);
    lblResumoValorContrato->setText(valor);
}

// Fills the summary from what the other tabs show, not from stored data, so it also reflects edits
// not yet saved and is only as current as those controls. Nothing here reloads them; the callers
// must do that first.
void frmContr::msMontarResumoFinanceiro()
{
    lblResumoCliente->setText(cmbPessoa[0]->texto());
    lblResumoResponsavel->setText(cmbPessoa[1]->texto());
    lblResumoNumeroContrato->setText(txtNumero->text());
    lblResumoCondicoes->setText(cmbTipoPagamento->texto());
    lblResumoPeriodicidade->setText(cmbPeriodicidade->texto());
    // Converting to a number and back gives the summary the usual money format even if the user
    // typed the value differently.
    lblResumoValorContrato->setText(gfFormatarValor(numeroDigitado(txtValorContrato->text())));
    const QDate inicio = QDate::fromString(txtDataInicial->texto(), QStringLiteral("dd/MM/yyyy"));
    const QDate fim = QDate::fromString(txtDataFinal->texto(), QStringLiteral("dd/MM/yyyy"));
    // Showing the parsed date instead of the raw text leaves the label empty when the date is
    // incomplete or impossible.
    lblResumoVigenciaInicial->setText(inicio.isValid() ? inicio.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    lblResumoVigenciaFinal->setText(fim.isValid() ? fim.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    lblResumoTotalParticipantes->setText(lblTotalParticipantes->text());
    lblResumoTotalAtividade->setText(lblTotalAtividades->text());
}

// Opens the selected instalment in a modal form, handing over its id, its number and the contract.
// The header row and rows without an id are ignored, so a double click on an empty grid does
// nothing.
void frmContr::abrirParcela()
{
    const int linha = grdPagamento->linha();
    if (linha <= 0 || grdPagamento->textoMatriz(linha, 0).isEmpty()) return;
    comum::abrirModal<frmConPa>({.glParametro1 = grdPagamento->textoMatriz(linha, 0).toLong(),
                                 .glParametro2 = grdPagamento->textoMatriz(linha, 1).toLong(),
                                 .glParametro3 = contrato_});
    // The grid, and with it the contract value, is reloaded only when glParametro1 is 0 at this
    // point; otherwise the rows stay as they are.
    if (glParametro1 == 0) msMontarGridPagamento();
}

// Prints the instalments by painting the grid widget itself onto an A4 page, so the paper shows
// the grid's own columns and look. Refusing the printer dialog ends the method before a painter is
// opened and so before a print job starts.
void frmContr::msImprimirParcelas()
{
    ui::CursorOcupado ocupado;
    QPrinter impressora;
    impressora.setPageSize(QPageSize(QPageSize::A4));
    if (!ui::dialogos().escolherImpressora(impressora, windowTitle())) return;
    QPainter p(&impressora);
    // Enlarges the grid from screen to printer resolution by comparing widths: a printable area
    // 4000 pixels wide and a grid 1000 wide give a factor of 4. The same factor is used for height
    // to keep the proportions, and the minimum of 1 avoids dividing by zero when the grid has no
    // width.
    const double escala = double(impressora.pageLayout().paintRectPixels(impressora.resolution()).width())
                          / std::max(1, grdPagamento->width());
    p.translate(100, 100);
    p.scale(escala, escala);
    grdPagamento->render(&p);
}
