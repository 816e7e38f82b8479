/*
 * Screen logic for turning a client's open titles into one renegotiation, and for loading,
 * printing or deleting a stored one. Choosing a client fills titulos_ and the grid together; a
 * double click marks rows, and the marks feed the totals and later the record built by msGerar.
 * The tagNumero property on txtNumero selects the mode: zero means a new negotiation is being put
 * together, above zero a stored one is on screen. msLimpar returns everything to the first mode,
 * while msMontar and a successful msGerar move to the second. Grid row i + 1 must match
 * titulos_[i] throughout, because marks are read back by position.
 */
#include "receivables/telas/frmRenegociar.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/moldura_relatorio.h"
#include "common/rodape.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teclado.h"
#include "receivables/renegociacao_relatorio.h"
#include "receivables/telas/frmGerenciadorContas.h"
#include "receivables/titulos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace contas::telas;

namespace {

// Situations listed while a new negotiation is put together: titles that can still be chosen.
// kSituacoesUnificadas is used once a number is loaded, to show the titles that negotiation took
// in.
const QList<long> kSituacoesNovas{1, contas::kAtrasado, contas::kPrevisto};
const QList<long> kSituacoesUnificadas{contas::kUnificado};

// Two decimals in Brazilian format, so a rate of 0.33 shows as 0,33 in the grid's percentage
// columns.
QString taxaRenegociar(double v) { return gfFormatarNumeroBrasil(v, 2); }

} // namespace

// Builds the widgets from top to bottom: identification and client, title grid, financial frame,
// buttons. No data is loaded here; aoCarregar does that through msLimpar.
frmRenegociar::frmRenegociar(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmRenegociar"));
    definirFilhoMdi(false);
    auto* l = new QVBoxLayout(this);
    l->addWidget(
        ui::rotulo("lblSubtitulo", QStringLiteral("Controle de Negociação com títulos em aberto e atrasados."), this));

    auto* g = new QGridLayout;
    lblNumero = ui::rotulo("lblNumero", QStringLiteral("Lançto"), this);
    txtNumero = ui::caixa("txtNumero", this, 10);
    bntRaioNumero = ui::botao("bntRaioNumero", QStringLiteral("..."), this);
    btnBinoculoNumero = ui::botao("btnBinoculoNumero", QStringLiteral("?"), this);
    lblData = ui::rotulo("lblData", QStringLiteral("Data"), this);
    txtData = caixaData("txtData", this);
    lblDataBase = ui::rotulo("lblDataBase", QStringLiteral("Data Previa Base/Pagto."), this);
    txtDataBase = caixaData("txtDataBase", this);
    // Places the eight widgets side by side on row 0, with c advancing from column 0 to 7, so the
    // order of this list is the order on screen.
    int c = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{lblNumero, txtNumero, bntRaioNumero, btnBinoculoNumero, lblData,
                                                      txtData, lblDataBase, txtDataBase})
        g->addWidget(w, 0, c++);
    RegrasPessoa regras;
    regras.classesLista = [] { return QStringLiteral("1"); };
    regras.classesLocalizar = [] { return QStringLiteral("1"); };
    regras.incluirEmpresa = true;
    regras.somenteHabilitadas = true;
    regras.esvaziarAoAbrir = true;
    // Runs when a client is chosen and refills the grid. With a stored number loaded it lists the
    // unified titles, otherwise the ones still open for negotiation, in both cases calculated on
    // the date now in txtDataBase.
    regras.aoEscolher = [this] {
        if (numero() > 0)
            msMontarGridTitulos(kSituacoesUnificadas, dataDe(txtDataBase));
        else
            msMontarGridTitulos(kSituacoesNovas, dataDe(txtDataBase));
    };
    pessoa = criarCampoPessoa(this, QStringLiteral("Cliente"), regras);
    btnLimparPessoa = ui::botao("btnLimparPessoa", QStringLiteral("X"), this);
    g->addWidget(ui::rotulo("lblCnpj", QStringLiteral("CNPJ/CPF"), this), 1, 0);
    g->addWidget(pessoa.txtCliente, 1, 1);
    g->addWidget(pessoa.btnRaioCliente, 1, 2);
    g->addWidget(pessoa.lblCliente, 1, 3);
    g->addWidget(pessoa.cmbCliente, 1, 4, 1, 3);
    g->addWidget(btnLimparPessoa, 1, 7);
    lblCusto = ui::rotulo("lblCusto", QStringLiteral("Centro Custo"), this);
    cmbCusto = ui::lista("cmbCusto", this);
    chkTodosIndices = ui::marca("chkTodosIndices", QStringLiteral("Utilizar Multa e Juros Padrão."), this);
    lblMulta = ui::rotulo("lblMulta", QStringLiteral("Multa"), this);
    txtMulta = caixaValor("txtMulta", this);
    lblJuros = ui::rotulo("lblJuros", QStringLiteral("Juros"), this);
    txtJuros = caixaValor("txtJuros", this);
    btnAtualizarTitulos = ui::botao("btnAtualizarTitulos", QStringLiteral("Recalcular"), this);
    g->addWidget(lblCusto, 2, 0);
    g->addWidget(cmbCusto, 2, 1, 1, 2);
    g->addWidget(chkTodosIndices, 2, 3);
    g->addWidget(lblMulta, 2, 4);
    g->addWidget(txtMulta, 2, 5);
    g->addWidget(lblJuros, 2, 6);
    g->addWidget(txtJuros, 2, 7);
    g->addWidget(btnAtualizarTitulos, 2, 8);
    l->addLayout(g);

    auto* fraTitulos = ui::moldura("fraTitulos", QStringLiteral("Titulo(s) em Aberto / Negociado / Unificado"), this);
    grdTitAberto = ui::empilhar(ui::criar<ui::Grade>("grdTitAberto", fraTitulos));
    grdTitAberto->definirSelecaoPorLinha(true);
    l->addWidget(fraTitulos, 1);
    auto* aberto = new QHBoxLayout;
    aberto->addStretch();
    aberto->addWidget(ui::rotulo("lblTotalAberto", QStringLiteral("Total Titulos em Aberto"), this));
    panTotalAberto = ui::painel("panTotalAberto", this, Qt::AlignRight | Qt::AlignVCenter, 110);
    aberto->addWidget(panTotalAberto);
    l->addLayout(aberto);

    // molduraGrade hands back the frame's layout through gf, so this call has to come before the
    // gf->addWidget lines.
    QGridLayout* gf = nullptr;
    auto* fraFinanceiro = ui::molduraGrade("fraFinanceiro", QStringLiteral("Financeiro"), this, gf);
    lblTipoPagamento = ui::rotulo("lblTipoPagamento", QStringLiteral("Tipo Documento"), fraFinanceiro);
    cmbTipoPagamento = ui::lista("cmbTipoPagamento", fraFinanceiro);
    lblCondicoes = ui::rotulo("lblCondicoes", QStringLiteral("Cond. Pagto."), fraFinanceiro);
    cmbCondicoes = comboPesquisa("cmbCondicoes", fraFinanceiro);
    lblDataVencimento = ui::rotulo("lblDataVencimento", QStringLiteral("Data de Vencimento"), fraFinanceiro);
    txtDataVencimento = caixaData("txtDataVencimento", fraFinanceiro);
    lblAcrescimo = ui::rotulo("lblAcrescimo", QStringLiteral("Acréscimo (+)"), fraFinanceiro);
    cmbAcrescimo = comboPesquisa("cmbAcrescimo", fraFinanceiro);
    lblDesconto = ui::rotulo("lblDesconto", QStringLiteral("Desconto (-) "), fraFinanceiro);
    cmbDesconto = comboPesquisa("cmbDesconto", fraFinanceiro);
    btnBuscarGerados = ui::botao("btnBuscarGerados", QStringLiteral("..."), fraFinanceiro);
    btnBuscarGerados->setToolTip(QStringLiteral("Lista dos lançamentos financeiros gerados nas parcelas."));
    gf->addWidget(lblTipoPagamento, 0, 0);
    gf->addWidget(cmbTipoPagamento, 0, 1);
    gf->addWidget(lblCondicoes, 1, 0);
    gf->addWidget(cmbCondicoes, 1, 1);
    gf->addWidget(btnBuscarGerados, 1, 2);
    gf->addWidget(lblDataVencimento, 2, 0);
    gf->addWidget(txtDataVencimento, 2, 1);
    gf->addWidget(lblAcrescimo, 3, 0);
    gf->addWidget(cmbAcrescimo, 3, 1, 1, 2);
    gf->addWidget(lblDesconto, 4, 0);
    gf->addWidget(cmbDesconto, 4, 1, 1, 2);
    lblValorTotalTiulos = ui::rotulo("lblValorTotalTiulos", QStringLiteral("Titulos Negociados ( + ) "), fraFinanceiro);
    panValorTotalTiulos = ui::painel("panValorTotalTiulos", fraFinanceiro, Qt::AlignRight | Qt::AlignVCenter, 110);
    panValorTotalJurosMulta =
        ui::painel("panValorTotalJurosMulta", fraFinanceiro, Qt::AlignRight | Qt::AlignVCenter, 110);
    lblTxtDesconto = ui::rotulo("lblTxtDesconto", QStringLiteral("Descontos               ( - )"), fraFinanceiro);
    txtDesconto = caixaValor("txtDesconto", fraFinanceiro);
    panValorTotal = ui::painel("panValorTotal", fraFinanceiro, Qt::AlignRight | Qt::AlignVCenter, 110);
    gf->addWidget(lblValorTotalTiulos, 0, 3);
    gf->addWidget(panValorTotalTiulos, 0, 4);
    gf->addWidget(ui::rotulo("lblValorTotalJurosMulta", QStringLiteral("Multa e Juros           ( +)"), fraFinanceiro),
                  1, 3);
    gf->addWidget(panValorTotalJurosMulta, 1, 4);
    gf->addWidget(lblTxtDesconto, 2, 3);
    gf->addWidget(txtDesconto, 2, 4);
    gf->addWidget(ui::rotulo("lblValorTotal", QStringLiteral("Total a Receber (=) "), fraFinanceiro), 3, 3);
    gf->addWidget(panValorTotal, 3, 4);
    lblObs = ui::rotulo("lblObs", QStringLiteral("Dados Adicionais"), fraFinanceiro);
    txtObs = ui::caixa("txtObs", fraFinanceiro, 255);
    gf->addWidget(lblObs, 5, 0);
    gf->addWidget(txtObs, 5, 1, 1, 4);
    l->addWidget(fraFinanceiro);

    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gerar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    l->addLayout(ui::linhaBotoes({btnGravar, btnExcluir, btnImprimir, btnLimpar, btnSair}));

    // Has to stay last: the handlers are attached to the widgets themselves, and the pointers are
    // null until the lines above create them.
    ligarControles();
}

// What the fields, lists and buttons do.
void frmRenegociar::ligarControles()
{
    for (QWidget* w : std::initializer_list<QWidget*>{txtNumero, txtData, txtDataBase, txtMulta, txtJuros,
                                                      txtDataVencimento, txtDesconto, txtObs})
        ui::selecionarAoFocar(w);
    ui::enterPressiona(txtNumero, bntRaioNumero);
    ui::enterPressiona(txtDataBase, btnAtualizarTitulos);

    // The number is checked as filled in and numeric before msMontar converts it, since a text
    // that is not a number would convert to 0 there.
    connect(bntRaioNumero, &QPushButton::clicked, this, [this] {
        const int nivel = giNivelExperiencia;
        if (gfConsistirCampoObrigatorio(txtNumero, lblNumero, nivel)
            && gfConsistirCampoNumericoOpcional(txtNumero, lblNumero, nivel))
            msMontar();
    });
    connect(btnBinoculoNumero, &QPushButton::clicked, this, [this] {
        comum::abrirModal(QStringLiteral("frmRenegociarConsultar"), {.glParametro1 = 0});
        // The consultation window leaves the chosen number in the global glParametro1. It is
        // copied at once, and zero or less means nothing was picked, so the screen stays as it
        // was.
        const long escolhido = glParametro1;
        if (escolhido <= 0) return;
        txtNumero->setText(QString::number(escolhido));
        msMontar();
    });
    connect(btnLimparPessoa, &QPushButton::clicked, this, [this] {
        msLimpar();
        ui::focarSePuder(txtNumero);
    });
    connect(chkTodosIndices, &QCheckBox::clicked, this, [this] { aplicarIndices(); });
    connect(btnAtualizarTitulos, &QPushButton::clicked, this, [this] {
        // Recalculation applies to a new negotiation with a client chosen. A stored one keeps the
        // figures it was loaded with.
        if (!mfConsistirIndices()) return;
        if (pessoaEscolhida(pessoa) > 0 && numero() <= 0) {
            msMontarGridTitulos(kSituacoesNovas, dataDe(txtDataBase));
            // The rebuilt grid comes back without marks, so totals taken from the old marks must
            // go too. This also empties the condition, the discount and both account plans, which
            // the user has to fill in again.
            msLimparFinanceiro();
        }
    });
    connect(grdTitAberto, &ui::Grade::cliqueDuplo, this, [this] {
        const int linha = grdTitAberto->linha();
        // Row 0 is the header, and the marks of a stored negotiation cannot be changed. For the
        // remaining rows column 1 toggles between empty and X, the exact text that
        // mfCalcularTotalNegociado and msGerar look for.
        if (linha < 1 || linha >= grdTitAberto->linhas() || numero() > 0) return;
        grdTitAberto->definirTextoMatriz(linha, 1,
                                         grdTitAberto->textoMatriz(linha, 1).isEmpty() ? QStringLiteral("X")
                                                                                       : QString());
        mfCalcularTotalNegociado();
    });
    // The payment conditions are listed for the selected document type, so opening the type list
    // drops the condition chosen earlier and the due date that came with it.
    connect(cmbTipoPagamento, &ui::Combo::abrindoLista, this, [this] {
        esvaziar(cmbCondicoes);
        txtDataVencimento->definirTexto(QString());
        txtDataVencimento->setEnabled(false);
    });
    connect(cmbCondicoes, &ui::Combo::abrindoLista, this, [this] {
        txtDataVencimento->setEnabled(false);
        // Without a document type there is nothing to filter the conditions by, so the list opens
        // empty.
        if (cmbTipoPagamento->indice() < 0) {
            cmbCondicoes->limpar();
            return;
        }
        gfMontarComboCondicaoPagamento(cmbCondicoes, lblCondicoes, cmbTipoPagamento->dadoSelecionado(), true);
    });
    connect(cmbAcrescimo, &ui::Combo::abrindoLista, this,
            [this] { gfMontarComboPlanoConta(cmbAcrescimo, lblAcrescimo, 1); });
    connect(cmbDesconto, &ui::Combo::abrindoLista, this,
            [this] { gfMontarComboPlanoConta(cmbDesconto, lblDesconto, 2); });
    for (ui::Combo* combo : {cmbCondicoes, cmbAcrescimo, cmbDesconto})
        connect(combo, &ui::Combo::clique, this, [this, combo] {
            // Moving through the list with the arrow keys is not yet a choice. Without this return
            // each step would rewrite the tag and push the focus to the next field.
            if (ui::Combo::navegandoComSetas() || combo->indice() < 0) return;
            combo->definirTag(QStringLiteral("0"));
            // The tag carries the chosen id from here on: msGerar reads the condition and both
            // account plans from the tags, and msMontar fills the same tags when it loads a stored
            // record.
            combo->definirTag(combo->dadoSelecionado());
            if (combo == cmbCondicoes) {
                // A negative id marks a condition with one due date typed by the user. An id of -1
                // enables the date field and starts it with the base date; an id of 5 leaves it
                // disabled and empty. Later code takes the enabled state of this field as the sign
                // that the date counts.
                const bool unico = combo->dadoSelecionado() < 0;
                txtDataVencimento->setEnabled(unico);
                if (unico)
                    txtDataVencimento->definirTexto(txtDataBase->text());
                else
                    txtDataVencimento->definirTexto(QString());
            }
            ui::enviarTab();
        });
    // Leaving the discount field recalculates the total from the panels already on screen, without
    // going through the grid again.
    ui::aoPerderFoco(txtDesconto, [this] { ApurarValorTotal(); });
    connect(btnBuscarGerados, &QPushButton::clicked, this, [this] {
        const long cliente = pessoaEscolhida(pessoa);
        if (cliente <= 0) return;
        // The installment window gets the client and the loaded number; the number is 0 while the
        // negotiation has not been generated.
        comum::abrirModal(QStringLiteral("frmRenegociarParcela"), {.glParametro1 = cliente, .glParametro2 = numero()});
    });
    connect(btnGravar, &QPushButton::clicked, this, &frmRenegociar::msGerar);
    connect(btnExcluir, &QPushButton::clicked, this, &frmRenegociar::msExcluir);
    connect(btnImprimir, &QPushButton::clicked, this, [this] {
        if (gfConfirmarImpressao()) msImprimir();
    });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        ui::focarSePuder(txtNumero);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] {
        descarregar();
        // After closing, the manager's own search button is pressed, if that window is loaded, so
        // that its list is queried again after whatever was generated or deleted here.
        if (auto* gerenciador = ui::formularioCarregado<frmGerenciadorContas>()) gerenciador->bntRaioNumero->click();
    });
}

// The access code depends on modo_, which aoCarregar sets; before that the empty mode gives 161,
// the same as receivables.
long frmRenegociar::telaAcesso() const { return modo_ == QLatin1String("Pagar") ? 165 : 161; }

// Reads the number from the tagNumero property and not from the text. A number typed but not yet
// looked up therefore does not count as loaded; the property changes in msLimpar, msMontar and
// msGerar.
long frmRenegociar::numero() const { return txtNumero->property("tagNumero").toLongLong(); }

// Takes the mode from the global gsParametro1 that the opener sets. Any value other than Pagar is
// treated as Receber.
void frmRenegociar::aoCarregar()
{
    gfCentralizarFormulario(this);
    modo_ = gsParametro1 == QLatin1String("Pagar") ? QStringLiteral("Pagar") : QStringLiteral("Receber");
    setWindowTitle(QStringLiteral("Renegociação de Títulos"));
    msConfigurarGridTitAberto();
    msLimpar();
}

// Resets the grid to its header row and empties titulos_ in the same step, so the two cannot
// disagree. Column 0 has no width and holds the entry id, column 1 holds the selection mark, and
// columns 4 to 11 hold the values, dates and rates.
void frmRenegociar::msConfigurarGridTitAberto()
{
    grdTitAberto->definirColunas(12);
    grdTitAberto->definirLinhas(1);
    const struct {
        const char* titulo;
        int largura;
    } colunas[] = {{"", 0},
                   {"Sel", 300},
                   {"N.Docto.", 1500},
                   {"", 0},
                   {"Valor Título", 1500},
                   {"Vencimento", 1200},
                   {"% Multa", 800},
                   {"% Juros", 800},
                   {"Dias", 800},
                   {"Vr. Multa", 1200},
                   {"Vr. Juros", 1200},
                   {"Vr. Total", 1200}};
    for (int c = 0; c < 12; ++c) {
        grdTitAberto->definirTextoMatriz(0, c, QString::fromUtf8(colunas[c].titulo));
        grdTitAberto->definirLarguraColuna(c, colunas[c].largura);
        // The headers over money columns (4 and 9 to 11) are aligned right like their values.
        // Those of the date, rates and days stay centred although their cells are aligned right.
        const bool direita = c == 4 || c >= 9;
        grdTitAberto->definirAlinhamentoCelula(0, c, direita ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
        if (c >= 4) grdTitAberto->definirAlinhamentoColuna(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    titulos_.clear();
}

// Checked, the box fills in 2,00 and 0,33 and opens both fields for editing; unchecked, it empties
// and disables them. Titles already in the grid keep their amounts until the grid is built again.
void frmRenegociar::aplicarIndices()
{
    const bool padrao = chkTodosIndices->isChecked();
    txtMulta->setText(padrao ? QStringLiteral("2,00") : QString());
    txtJuros->setText(padrao ? QStringLiteral("0,33") : QString());
    txtMulta->setEnabled(padrao);
    txtJuros->setEnabled(padrao);
}

// Clears the financial frame but keeps client, dates and grid, which is why the recalculation can
// call it after refilling the grid. The document type returns to the first entry of its list, when
// there is one.
void frmRenegociar::msLimparFinanceiro()
{
    gfMontarComboFixa(cmbTipoPagamento, lblTipoPagamento, QStringLiteral("TipoLancamento"),
                      QStringLiteral("TipoLancamentoID"), QStringLiteral("Descricao"), false, {}, false);
    if (cmbTipoPagamento->count() > 0) cmbTipoPagamento->definirIndice(0);
    esvaziar(cmbCondicoes);
    txtDataVencimento->definirTexto(QString());
    txtDataVencimento->setEnabled(false);
    for (QLabel* p : {panValorTotalTiulos, panValorTotalJurosMulta, panValorTotal}) p->clear();
    txtDesconto->clear();
    esvaziar(cmbAcrescimo);
    esvaziar(cmbDesconto);
}

// Puts the screen back to a new, empty negotiation and undoes what travar locked. The
// chkTodosIndices box keeps its state, and aplicarIndices then rewrites the two rates to match it.
void frmRenegociar::msLimpar()
{
    gfMontarComboFixa(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                      QStringLiteral("Descricao"), false, {}, false);
    if (cmbCusto->count() > 0) cmbCusto->definirIndice(0);
    msLimparFinanceiro();
    msConfigurarGridTitAberto();
    txtNumero->clear();
    // Clearing the text alone would leave numero() returning the old number, and the screen would
    // still behave as if a stored negotiation were loaded.
    txtNumero->setProperty("tagNumero", 0);
    ui::definirCorRotulo(lblNumero, Qt::black);
    mostrarData(txtData, gdtDataTrabalho);
    mostrarData(txtDataBase, gdtDataTrabalho);
    limparPessoa(pessoa);
    for (QWidget* w : std::initializer_list<QWidget*>{txtDataBase, pessoa.txtCliente, pessoa.cmbCliente,
                                                      pessoa.btnRaioCliente, btnAtualizarTitulos}) {
        w->setEnabled(true);
        ui::definirCorFundo(w, Qt::white);
    }
    panTotalAberto->clear();
    txtObs->clear();
    aplicarIndices();
    // With nothing loaded there is nothing to delete or print, so only generating is open.
    // msMontar and travar reverse this.
    btnExcluir->setEnabled(false);
    btnGravar->setEnabled(true);
    btnImprimir->setEnabled(false);
}

// Queries the client's titles in the given situations and rebuilds titulos_ and the grid from the
// result. Marks are lost, since column 1 is written empty. The negotiated totals are left alone,
// so msMontar can show the stored ones before calling this.
void frmRenegociar::msMontarGridTitulos(const QList<long>& psSituacaoId, const QDate& pdtDataBase)
{
    ui::CursorOcupado cursor;
    msConfigurarGridTitAberto();
    // Left without a value when the box is unchecked, which tells the query that no rates from the
    // screen apply. Checked, it carries whatever is in the two fields, including rates the user
    // edited.
    std::optional<contas::TaxasPadrao> padrao;
    if (chkTodosIndices->isChecked()) padrao = contas::TaxasPadrao{valorDe(txtMulta), valorDe(txtJuros)};
    titulos_ = contas::listarTitulosRenegociacao(pessoaEscolhida(pessoa), psSituacaoId, numero(), pdtDataBase, padrao);
    // One row more than there are titles, for the header: three titles give four rows, with
    // titulos_[0] on row 1.
    grdTitAberto->definirLinhas(int(titulos_.size()) + 1);
    double aberto = 0;
    int n = 0;
    for (const contas::TituloRenegociado& t : titulos_) {
        ++n;
        const QStringList celulas{QString::number(t.lancamentoId),
                                  QString(),
                                  t.numeroDocumento,
                                  QString(),
                                  gfFormatarValor(t.saldo),
                                  gfFormatarDataMascara(t.vencimento, true),
                                  taxaRenegociar(t.percentualMulta),
                                  taxaRenegociar(t.percentualJuros),
                                  QString::number(t.dias),
                                  gfFormatarValor(t.valorMulta),
                                  gfFormatarValor(t.valorJuros),
                                  gfFormatarValor(t.valorTotal)};
        for (int c = 0; c < celulas.size(); ++c) grdTitAberto->definirTextoMatriz(n, c, celulas[c]);
        // Rounded to cents at each addition, so binary fractions do not build up over a long list.
        // This sums the open balances, without fine or interest.
        aberto = gfArredondar(aberto + t.saldo, 2);
    }
    pintarLinhasAlternadas(grdTitAberto, 1);
    panTotalAberto->setText(gfFormatarValor(aberto));
}

// Collects the titles whose row is marked with X and shows their sum, their fine and interest, and
// the total after the discount. With rows 1 and 3 marked it takes titulos_[0] and titulos_[2].
void frmRenegociar::mfCalcularTotalNegociado()
{
    QList<contas::TituloRenegociado> escolhidos;
    for (int i = 0; i < titulos_.size(); ++i)
        if (grdTitAberto->textoMatriz(i + 1, 1) == QLatin1String("X")) escolhidos << titulos_[i];
    const contas::TotaisRenegociacao t = contas::totalizarRenegociacao(escolhidos, valorDe(txtDesconto));
    panValorTotalTiulos->setText(gfFormatarValor(t.titulos));
    panValorTotalJurosMulta->setText(gfFormatarValor(t.multaJuros));
    panValorTotal->setText(gfFormatarValor(t.total));
}

// Recalculates the total from the text of the panels, so it also works on stored totals that have
// no marks behind them. For example, titles 1.000,00 plus fine and interest 50,00 less a discount
// of 30,00 give 1.020,00.
void frmRenegociar::ApurarValorTotal()
{
    // Empty panels become 0,00 before anything else. mfConsistirNegociacao relies on this, because
    // it compares the panel texts with 0,00.
    for (QLabel* p : {panValorTotalTiulos, panValorTotalJurosMulta, panValorTotal})
        if (p->text().isEmpty()) p->setText(QStringLiteral("0,00"));
    // An empty or invalid discount leaves the total as it is. mfConsistirNegociacao writes 0,00
    // into an empty field before calling, so that path gets past this return.
    if (gfAparar(txtDesconto->text()).isEmpty()
        || !gfConsistirCampoNumericoOpcional(txtDesconto, lblTxtDesconto, giNivelExperiencia))
        return;
    panValorTotal->setText(
        gfFormatarValor(gfArredondar(valorDe(panValorTotalTiulos->text()) + valorDe(panValorTotalJurosMulta->text())
                                         - valorDe(txtDesconto),
                                     2)));
}

// Checks what the recalculation needs. The base date is required in any case; fine and interest
// are required and must be numeric when the box is checked, because that is when
// msMontarGridTitulos reads them.
bool frmRenegociar::mfConsistirIndices()
{
    const int nivel = giNivelExperiencia;
    if (!gfConsistirCampoData(txtDataBase, lblDataBase, nivel)) return false;
    if (!chkTodosIndices->isChecked()) return true;
    return gfConsistirCampoObrigatorio(txtMulta, lblMulta, nivel)
           && gfConsistirCampoNumericoOpcional(txtMulta, lblMulta, nivel)
           && gfConsistirCampoObrigatorio(txtJuros, lblJuros, nivel)
           && gfConsistirCampoNumericoOpcional(txtJuros, lblJuros, nivel);
}

// Validates the whole form before generating and stops at the first failure, so one field at a
// time is reported. It also changes the screen: an empty discount becomes 0,00 and the total is
// recalculated.
bool frmRenegociar::mfConsistirNegociacao()
{
    const int nivel = giNivelExperiencia;
    if (!gfConsistirCampoData(txtData, lblData, nivel)) return false;
    if (!gfConsistirCampoData(txtDataBase, lblDataBase, nivel)) return false;
    if (!gfConsistirPeriodo(txtData, txtDataBase, lblData, lblDataBase, nivel)) return false;
    if (!gfConsistirCampoPesquisa(pessoa.cmbCliente, pessoa.lblCliente, nivel)) return false;
    if (cmbTipoPagamento->indice() < 0)
        return gfMarcarFalhaCampo(cmbTipoPagamento, lblTipoPagamento, nivel,
                                  QStringLiteral("O campo ") + lblTipoPagamento->text()
                                      + QStringLiteral(" deve ser selecionado."),
                                  true);
    if (!gfConsistirCampoPesquisa(cmbCondicoes, lblCondicoes, nivel)) return false;
    // The due date is checked only while its field is enabled, that is, for a condition with a
    // single date. It is then tested as a period that starts at the base date.
    if (txtDataVencimento->isEnabled()
        && (!gfConsistirCampoData(txtDataVencimento, lblDataVencimento, nivel)
            || !gfConsistirPeriodo(txtDataBase, txtDataVencimento, lblDataBase, lblDataVencimento, nivel)))
        return false;
    if (!gfAparar(txtDesconto->text()).isEmpty()) {
        if (!gfConsistirCampoObrigatorio(txtDesconto, lblTxtDesconto, nivel)
            || !gfConsistirCampoNumericoOpcional(txtDesconto, lblTxtDesconto, nivel))
            return false;
    } else {
        txtDesconto->setText(QStringLiteral("0,00"));
    }
    // Must run before the comparisons below: it turns empty panels into 0,00, and without it a
    // negotiation with no marked title would have an empty text and pass the next test.
    ApurarValorTotal();
    if (panValorTotalTiulos->text() == QLatin1String("0,00"))
        return gfMarcarFalhaCampo(txtNumero, lblValorTotalTiulos, nivel,
                                  QStringLiteral("Não foram informados os titulos negociados."), true);
    ui::definirCorRotulo(lblValorTotalTiulos, Qt::black);
    // Fine and interest need an account plan to be posted to, and so does a discount below. When
    // the amount is zero the matching plan may stay empty.
    if (panValorTotalJurosMulta->text() != QLatin1String("0,00")
        && !gfConsistirCampoPesquisa(cmbAcrescimo, lblAcrescimo, nivel))
        return false;
    return valorDe(txtDesconto) == 0 || gfConsistirCampoPesquisa(cmbDesconto, lblDesconto, nivel);
}

// Locks the client and base date after a negotiation has been generated and leaves deleting and
// printing available. The grey background marks the locked fields; msLimpar enables them and
// paints them white again.
void frmRenegociar::travar()
{
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtDataBase, pessoa.cmbCliente, pessoa.txtCliente, pessoa.btnRaioCliente}) {
        w->setEnabled(false);
        ui::definirCorFundo(w, palette().color(QPalette::Window));
    }
    btnAtualizarTitulos->setEnabled(false);
    btnGravar->setEnabled(false);
    btnExcluir->setEnabled(true);
    btnImprimir->setEnabled(true);
    ui::focarSePuder(txtNumero);
}

// Validates, confirms, gathers the fields and the marked titles, and has them stored as a new
// negotiation. On success the screen switches to showing the stored record; on failure it stays
// filled in, so the user can correct it and try again.
void frmRenegociar::msGerar()
{
    {
        // The inner block ends the busy cursor before the confirmation question appears; a new one
        // starts for the saving itself.
        ui::CursorOcupado cursor;
        if (!mfConsistirNegociacao()) return;
    }
    if (!gfConfirmar(QStringLiteral("Confirma a geração da(s) Parcela(s) ?"))) return;
    // A negotiation that already has a number is not generated a second time.
    if (numero() > 0) return;
    ui::CursorOcupado cursor;
    contas::DadosRenegociacao d;
    d.centroCustoId = cmbCusto->indice() >= 0 ? cmbCusto->dadoSelecionado() : 0;
    d.tipoLancamentoId = cmbTipoPagamento->dadoSelecionado();
    // The condition and both account plans come from the tags set when the user picked an entry,
    // not from the current list position. An empty tag converts to 0, which stands for no plan.
    d.condicaoPagamentoId = cmbCondicoes->tag().toLong();
    d.pessoaId = pessoaEscolhida(pessoa);
    d.nomePessoa = pessoa.cmbCliente->texto();
    d.planoAcrescimoId = cmbAcrescimo->tag().toLong();
    d.planoDescontoId = cmbDesconto->tag().toLong();
    d.data = dataDe(txtData);
    d.dataBase = dataDe(txtDataBase);
    // Passed on only for a condition with a single due date; otherwise the field keeps its initial
    // value.
    if (txtDataVencimento->isEnabled()) d.dataVencimento = dataDe(txtDataVencimento);
    QList<contas::TituloRenegociado> escolhidos;
    for (int i = 0; i < titulos_.size(); ++i)
        if (grdTitAberto->textoMatriz(i + 1, 1) == QLatin1String("X")) {
            escolhidos << titulos_[i];
            d.titulos << titulos_[i].lancamentoId;
        }
    // The totals are calculated again from the marked titles and the discount, so what is stored
    // does not depend on the rounded texts in the panels.
    d.totais = contas::totalizarRenegociacao(escolhidos, valorDe(txtDesconto));
    d.descricao = gfAparar(txtObs->text());
    long novo = 0;
    if (!comum::mostrarResultado(contas::gerarRenegociacao(d, qint16(tag().toInt()), &novo), this)) return;
    gfMostrarMensagemRodape(QStringLiteral("Gravação efetuada com êxito."));
    txtNumero->setText(QString::number(novo));
    // Set before the grid is rebuilt, because msMontarGridTitulos passes numero() to the query.
    // With the old 0 it would not ask for the titles of the new negotiation.
    txtNumero->setProperty("tagNumero", qlonglong(novo));
    msMontarGridTitulos(kSituacoesUnificadas, dataDe(txtDataBase));
    travar();
}

// Loads the negotiation whose number is in txtNumero and fills the whole screen from it. The
// number comes from the user or from the consultation window, and tagNumero is set only after the
// record was found.
void frmRenegociar::msMontar()
{
    const QString texto = gfAparar(txtNumero->text());
    const std::optional<contas::RenegociacaoCarregada> r = contas::carregarRenegociacao(texto.toLong());
    // Number not found: tagNumero returns to 0, so the screen counts as new again, and the label
    // takes the failure colour. The other fields keep what they showed.
    if (!r) {
        btnGravar->setEnabled(true);
        btnExcluir->setEnabled(false);
        btnImprimir->setEnabled(false);
        txtNumero->setProperty("tagNumero", 0);
        ui::focarSePuder(txtNumero);
        ui::definirCorRotulo(lblNumero, kCorFalhaCampo);
        gfMostrarMensagemRodape(QStringLiteral("A Negociação número ") + texto
                                + QStringLiteral(" não existe no Banco de Dados."));
        return;
    }
    ui::definirCorRotulo(lblNumero, Qt::black);
    // Set before the grid is filled below, since the query takes its number from here.
    txtNumero->setProperty("tagNumero", qlonglong(r->numero));
    mostrarData(txtData, r->data);
    mostrarData(txtDataBase, r->dataBase);
    mostrarPessoa(pessoa, r->pessoaId, r->nomePessoa, r->cpfCnpj);
    gfCarregarComboRegistro(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                            QStringLiteral("Descricao"), r->centroCustoId);
    gfCarregarComboRegistro(cmbTipoPagamento, lblTipoPagamento, QStringLiteral("TipoLancamento"),
                            QStringLiteral("TipoLancamentoID"), QStringLiteral("Descricao"), r->tipoLancamentoId);
    // Shows the stored description and id without loading the list of conditions, which is filled
    // when the user opens it.
    cmbCondicoes->limpar();
    cmbCondicoes->definirTexto(r->descricaoCondicao);
    cmbCondicoes->definirTag(QString::number(r->condicaoPagamentoId));
    // Shows an account plan that may be missing: an id of 0 leaves both text and tag empty, so it
    // reads as not chosen instead of as plan 0.
    const auto conta = [](ui::Combo* c, long id, const QString& descricao) {
        c->limpar();
        c->definirTexto(id > 0 ? descricao : QString());
        c->definirTag(id > 0 ? QString::number(id) : QString());
    };
    conta(cmbAcrescimo, r->planoAcrescimoId, r->descricaoAcrescimo);
    conta(cmbDesconto, r->planoDescontoId, r->descricaoDesconto);
    if (r->dataVencimento.isValid()) mostrarData(txtDataVencimento, r->dataVencimento);
    // These are the totals stored with the negotiation. They are not summed from the grid, whose
    // rows carry no marks after loading.
    panValorTotalTiulos->setText(gfFormatarValor(r->totais.titulos));
    panValorTotalJurosMulta->setText(gfFormatarValor(r->totais.multaJuros));
    txtDesconto->setText(gfFormatarValor(r->totais.desconto));
    panValorTotal->setText(gfFormatarValor(r->totais.total));
    txtObs->setText(r->descricao);
    msMontarGridTitulos(kSituacoesUnificadas, r->dataBase);
    // Deletion is closed as soon as one installment has been settled. Generating is closed as
    // well, because this record already exists.
    btnExcluir->setEnabled(!contas::renegociacaoTemParcelaBaixada(r->numero));
    btnGravar->setEnabled(false);
    btnImprimir->setEnabled(true);
}

// Deletes the loaded negotiation after a confirmation. The screen is cleared only if the deletion
// succeeded; after a refusal or an error the record stays visible.
void frmRenegociar::msExcluir()
{
    const long n = numero();
    if (n <= 0) return;
    if (!gfConfirmar(QStringLiteral("Confirma a exclusão desta negociação ?"))) return;
    ui::CursorOcupado cursor;
    // Asked again at this moment: the button reflects the state when the record was loaded, and an
    // installment may have been settled since. After msGerar the button is enabled without this
    // question being asked at all.
    if (contas::renegociacaoTemParcelaBaixada(n)) {
        ui::dialogos().mensagem(contas::ksExclusaoRenegociacaoNegada, ui::Botoes::Ok, ui::Icone::Critico, gsUsuario);
    } else if (comum::mostrarResultado(contas::excluirRenegociacao(n, qint16(tag().toInt())), this)) {
        msLimpar();
    }
    ui::focarSePuder(txtNumero);
}

// Builds the report from the titles now in titulos_ and the text now in txtObs, so an edited note
// is printed even if it was not stored. It asks nothing itself; the print button does the
// confirming.
void frmRenegociar::msImprimir()
{
    gfMostrarMensagemRodape(QStringLiteral("Montando o relatório. aguarde..."));
    CursorRelatorio cursor;
    std::optional<contas::RelatorioRenegociacao> r =
        contas::gfMontarRelatorioRenegociacao(numero(), titulos_, gfAparar(txtObs->text()), windowTitle());
    // Without a report nothing is shown, but the waiting message in the footer is still removed
    // below.
    if (r) gfExibirRelatorio(*r->relatorio, r->dados, ErroRelatorioDesign::MensagemPlataforma);
    gfMostrarMensagemRodape(QString());
}
