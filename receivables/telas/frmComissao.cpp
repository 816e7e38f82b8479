/*
 * Lists the sales of a period and seller with their commission and shows how the commission of the
 * chosen sale is made up. Searches go through msMontarGridVendas, which reads the filter controls;
 * a row change or click in grdVendas then makes msMontarGridDadosVendas fill the panels and the
 * second grid. The grids double as storage: ids sit in zero-width columns and are read back later,
 * so several methods depend on the column positions. msLimpar loads the two commission settings
 * that the other methods use, so aoCarregar runs it first. After a movement dialog, a
 * recalculation or an exclusion the list is rebuilt.
 */
#include "receivables/telas/frmComissao.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/moldura_relatorio.h"
#include "common/telas/abertura.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"
#include "platform/ui/servicos.h"
#include "platform/ui/teclado.h"
#include "receivables/comissao_calculo.h"
#include "receivables/comissao_gerenciador.h"
#include "receivables/comissao_lancamento.h"
#include "receivables/telas/campos_contas.h"
#include "receivables/telas/frmComissaoLancar.h"
#include "receivables/telas/frmComissaoMov.h"
#include "receivables/telas/frmComissaoRec.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using contas::telas::dataDe;
using contas::telas::mostrarData;

namespace {

// Written into column 8 of grdVendas and compared again when a sale is chosen, to decide whether
// it may be excluded. Both places must use this constant, or closed sales would no longer be
// recognised.
const QString kFechado = QStringLiteral("Fechado");

// Rebuilds a grid from (title, width) pairs, one column per pair, and leaves only the title row. A
// width of 0 marks a column that carries an id for the code and is not meant to be seen.
void cabecalhoComissao(ui::Grade* g, const QList<std::pair<QString, int>>& colunas)
{
    g->limpar();
    g->definirColunas(int(colunas.size()));
    g->definirLinhas(1);
    g->definirColunasFixas(0);
    for (int c = 0; c < colunas.size(); ++c) {
        g->definirTextoMatriz(0, c, colunas[c].first);
        g->definirLarguraColuna(c, colunas[c].second);
    }
}

} // namespace

frmComissao::frmComissao(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmComissao"));
    setWindowTitle(QStringLiteral("Gerenciador [ Comissões ]"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(ui::rotulo("lblCabecalho", QStringLiteral("Movimentação de Comissões sobre Vendas"), this));

    auto* fraFiltro = ui::moldura("fraFiltro", QStringLiteral("Filtro de Vendas"), this);
    // The cast is unchecked: it holds only while ui::moldura gives its frame a vertical box
    // layout. The same goes for fraVendas below.
    auto* lf = static_cast<QVBoxLayout*>(fraFiltro->layout());
    lblDataInicial = ui::rotulo("lblDataInicial", QStringLiteral("Inicial"), fraFiltro);
    txtDataInicial = contas::telas::caixaData("txtDataInicial", fraFiltro);
    lblDataFinal = ui::rotulo("lblDataFinal", QStringLiteral("até"), fraFiltro);
    txtDataFinal = contas::telas::caixaData("txtDataFinal", fraFiltro);
    lblVendedor = ui::rotulo("lblVendedor", QStringLiteral("Vendedor"), fraFiltro);
    cmbVendedor = contas::telas::comboPesquisa("cmbVendedor", fraFiltro);
    btnLimparVendedor = ui::botao("btnLimparVendedor", QStringLiteral("X"), fraFiltro);
    bntRaioProcessamento = ui::botao("bntRaioProcessamento", QStringLiteral("..."), fraFiltro);
    panPercentual = ui::painel("panPercentual", fraFiltro, {}, 140);
    lf->addLayout(
        ui::linhaCampo({ui::rotulo("lblPeriodo", QStringLiteral("Período:"), fraFiltro), lblDataInicial, txtDataInicial,
                        lblDataFinal, txtDataFinal, lblVendedor, cmbVendedor, btnLimparVendedor, bntRaioProcessamento,
                        ui::rotulo("lblPercentual", QStringLiteral("Percentual:"), fraFiltro), panPercentual}));
    l->addWidget(fraFiltro);

    auto* fraVendas = ui::moldura("fraVendas", QStringLiteral("Listagem das Vendas e Comissões por Vendedor"), this);
    auto* lv = static_cast<QVBoxLayout*>(fraVendas->layout());
    grdVendas = ui::criar<ui::Grade>("grdVendas", fraVendas);
    grdVendas->definirSelecaoPorLinha(true);
    lv->addWidget(grdVendas);
    l->addWidget(fraVendas, 2);

    auto* baixo = new QHBoxLayout;
    grdComissaoNova = ui::criar<ui::Grade>("grdComissaoNova", this);
    grdComissaoNova->definirSelecaoPorLinha(true);
    baixo->addWidget(grdComissaoNova, 3);
    QGridLayout* gd = nullptr;
    auto* fraDemonstrativo = ui::molduraGrade("fraDemonstrativo", QStringLiteral("Demonstrativo de Cálculo"), this, gd);
    // Each entry ties a caption to the address of the member that will hold its panel, so the loop
    // below can create the panel and store it in the right field. A new detail needs an entry
    // here, and also a place in limparDetalhes if it belongs to the sale.
    const struct {
        const char* rotulo;
        const char* texto;
        QLabel** painel;
        const char* nome;
    } detalhes[] = {{"lblModalidade", "Modalidade", &panModalidade, "panModalidade"},
                    {"lblTransacao", "Transação:", &panTransacao, "panTransacao"},
                    {"lblCliente", "Cliente", &panCliente, "panCliente"},
                    {"lblTipoPagamento", "Tipo Pagamento", &panTipoPagamento, "panTipoPagamento"},
                    {"lblCondicao", "Cond.Pagto", &panCondicao, "panCondicao"},
                    {"lblNotaFiscal", "Nota Fiscal N.º", &panNotaFiscal, "panNotaFiscal"},
                    {"lblPedido", "Nr. Pedido:", &panPedido, "panPedido"},
                    {"lblTotalComissao", "Total Comissão", &panTotalComissao, "panTotalComissao"}};
    int n = 0;
    for (const auto& d : detalhes) {
        // Caption and panel share row n; the increment happens only in the second addWidget, once
        // both are placed. The texts pass through fromUtf8 because some contain accented letters.
        gd->addWidget(ui::rotulo(d.rotulo, QString::fromUtf8(d.texto), fraDemonstrativo), n, 0);
        *d.painel = ui::painel(d.nome, fraDemonstrativo, {}, 160);
        gd->addWidget(*d.painel, n++, 1);
    }
    baixo->addWidget(fraDemonstrativo, 2);
    l->addLayout(baixo, 1);

    btnLancar = ui::botao("btnLancar", QStringLiteral("&Lançar"), this);
    btnProcessar = ui::botao("btnProcessar", QStringLiteral("&Processar"), this);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    l->addLayout(ui::linhaBotoes({btnLancar, btnProcessar, btnImprimir, btnExcluir, btnLimpar, btnSair}));

    // Enter in either date box presses the search button, so the keyboard takes the same route as
    // the mouse, including the period check in msPesquisar.
    for (ui::CaixaMascara* c : {txtDataInicial, txtDataFinal}) ui::enterPressiona(c, bntRaioProcessamento);
    // Opening the seller list starts a new filter: the period goes back to the 45 days up to the
    // working date, replacing typed dates, and the grids and details are emptied. The sellers are
    // loaded at this moment rather than when the form is built.
    connect(cmbVendedor, &ui::Combo::abrindoLista, this, [this] {
        mostrarData(txtDataInicial, gdtDataTrabalho.addDays(-45));
        mostrarData(txtDataFinal, gdtDataTrabalho);
        configurarGrades();
        limparDetalhes();
        contas::telas::esvaziar(cmbVendedor);
        gfMontarComboPessoa(cmbVendedor, lblVendedor, QStringLiteral("2"), false, false, false);
    });
    // The tag, not the visible text, is what the searches read as seller id. It is set to 0 first,
    // so while the arrow keys move through the list no earlier seller stays in force and no query
    // runs for each step; the real choice then stores the id and searches.
    connect(cmbVendedor, &ui::Combo::clique, this, [this] {
        cmbVendedor->definirTag(0L);
        if (ui::Combo::navegandoComSetas()) return;
        if (cmbVendedor->indice() >= 0) cmbVendedor->definirTag(cmbVendedor->dadoSelecionado());
        msPesquisar();
    });
    // Text and tag are cleared together. Clearing only the text would leave the old seller id
    // filtering the list.
    connect(btnLimparVendedor, &QPushButton::clicked, this, [this] {
        cmbVendedor->definirTexto(QString());
        cmbVendedor->definirTag(QString());
        msPesquisar();
    });
    connect(bntRaioProcessamento, &QPushButton::clicked, this, &frmComissao::msPesquisar);
    // Both signals lead to the same method, so a click reloads the details even when the current
    // cell does not change.
    connect(grdVendas, &ui::Grade::linhaColunaMudou, this, &frmComissao::msMontarGridDadosVendas);
    connect(grdVendas, &ui::Grade::clique, this, &frmComissao::msMontarGridDadosVendas);
    connect(grdComissaoNova, &ui::Grade::cliqueDuplo, this, &frmComissao::msAbrirMovimento);
    // The form's tag carries the user's permission: 0 refuses the recalculation with a message.
    // The same value is handed to zerarComissao on exclusion. When the dialog closes, the search
    // runs again because the listed commissions may have changed.
    connect(btnProcessar, &QPushButton::clicked, this, [this] {
        if (tag().toInt() == 0) {
            ui::dialogos().mensagem(QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários"),
                                    ui::Botoes::Ok, ui::Icone::Exclamacao, gsNomeEmpresa);
            return;
        }
        comum::abrirModal<frmComissaoRec>({});
        msPesquisar();
    });
    // The callback hands over the payment origin that this form is working with, so the dialog
    // shows the same one. The sales list is not reloaded afterwards.
    connect(btnLancar, &QPushButton::clicked, this, [this] {
        comum::abrirModal<frmComissaoLancar>({}, [this](frmComissaoLancar& f) { f.definirOrigem(origem_); });
    });
    connect(btnImprimir, &QPushButton::clicked, this, [this] {
        if (gfConfirmar(ksConfirmaImpressao)) msImprimir();
    });
    connect(btnExcluir, &QPushButton::clicked, this, [this] {
        if (!gfConfirmar(QStringLiteral("Confirma a exclusão ?"))) return;
        msExcluir();
    });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        ui::focarSePuder(txtDataInicial);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmComissao::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

void frmComissao::configurarGrades()
{
    // The order here must match the cells written by msMontarGridVendas. Column 0 has no width and
    // holds the transaction id for transacaoAtual; column 8 holds the situation that controls
    // btnExcluir. Moving either means changing those readers too.
    cabecalhoComissao(grdVendas, {{QString(), 0},
                                  {QStringLiteral("Transação"), 900},
                                  {QStringLiteral("Data Venda"), 1100},
                                  {QStringLiteral("Nota Fiscal"), 1000},
                                  {QStringLiteral("Vendedor / Representante"), 4200},
                                  {QStringLiteral("Total Transação"), 1300},
                                  {QStringLiteral("Base Comissão"), 1300},
                                  {QStringLiteral("Vlr. Comissão"), 1300},
                                  {QStringLiteral("Situação"), 1000},
                                  {QStringLiteral("Tp"), 300}});
    for (int c : {2, 3, 8}) grdVendas->definirAlinhamentoColuna(c, Qt::AlignCenter);
    for (int c : {5, 6, 7}) grdVendas->definirAlinhamentoColuna(c, Qt::AlignRight | Qt::AlignVCenter);
    // The first and last columns have no width: 0 holds the movement id and 8 the transaction id,
    // both read by msAbrirMovimento.
    cabecalhoComissao(grdComissaoNova, {{QString(), 0},
                                        {QStringLiteral("Tipo"), 400},
                                        {QStringLiteral("Data Lacto."), 1000},
                                        {QStringLiteral("Valor Lançado"), 1200},
                                        {QStringLiteral("Base Comissão"), 1200},
                                        {QStringLiteral("Base Desconto"), 1200},
                                        {QStringLiteral("Perc"), 600},
                                        {QStringLiteral("Vr. Comissão"), 1200},
                                        {QString(), 0}});
    for (int c : {1, 2}) grdComissaoNova->definirAlinhamentoColuna(c, Qt::AlignCenter);
    for (int c = 3; c <= 7; ++c) grdComissaoNova->definirAlinhamentoColuna(c, Qt::AlignRight | Qt::AlignVCenter);
}

// panModalidade is left out on purpose of the loop: it shows a setting loaded by msLimpar, not
// data of a sale. With no sale on display there is nothing to exclude, so the button goes off too.
void frmComissao::limparDetalhes()
{
    for (QLabel* p :
         {panTransacao, panCliente, panTipoPagamento, panCondicao, panNotaFiscal, panPedido, panTotalComissao})
        p->clear();
    btnExcluir->setEnabled(false);
}

// Returns the form to its starting state. The dates and the seller come before msMontarGridVendas
// because that method queries with whatever the controls hold. limparDetalhes comes last, so
// nothing shown during the refill stays in the panels.
void frmComissao::msLimpar()
{
    mostrarData(txtDataInicial, gdtDataTrabalho.addDays(-45));
    mostrarData(txtDataFinal, gdtDataTrabalho);
    // The settings are read again on each clearing, so a change made while the form is open is
    // picked up here. origem_ later selects the movements listed for a sale.
    modo_ = contas::gfPegarOrigemPercentualComissao();
    origem_ = contas::gfPegarOrigemPagamentoComissao();
    panPercentual->setText(contas::textoModoComissao(modo_));
    panModalidade->setText(contas::textoOrigemPagamento(origem_));
    contas::telas::esvaziar(cmbVendedor);
    configurarGrades();
    msMontarGridVendas();
    limparDetalhes();
}

// The checks run from left to right and stop at the first failure, so the two dates are compared
// only once each has passed its own check.
bool frmComissao::mfConsistirPeriodo()
{
    const int nivel = giNivelExperiencia;
    return gfConsistirCampoData(txtDataInicial, lblDataInicial, nivel)
           && gfConsistirCampoData(txtDataFinal, lblDataFinal, nivel)
           && gfConsistirPeriodo(txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal, nivel);
}

// A period that fails the check leaves the list and details as they were; only a valid one
// replaces them. Rebuilding drops the chosen sale, hence the clearing of its details.
void frmComissao::msPesquisar()
{
    ui::CursorOcupado cursor;
    if (!mfConsistirPeriodo()) return;
    msMontarGridVendas();
    limparDetalhes();
}

void frmComissao::msMontarGridVendas()
{
    configurarGrades();
    const QList<contas::VendaComissao> vendas =
        contas::listarVendasComissao(dataDe(txtDataInicial), dataDe(txtDataFinal), cmbVendedor->tag().toLong());
    // One row more than there are sales, because row 0 holds the titles: 3 sales give 4 rows,
    // filled from 1 to 3, and no sales leave only the titles.
    grdVendas->definirLinhas(int(vendas.size()) + 1);
    int n = 0;
    for (const contas::VendaComissao& v : vendas) {
        ++n;
        // The transaction appears twice: plain in hidden column 0, for reading back, and padded to
        // seven digits for display. Number 123 shows as 0000123, while one with more than seven
        // digits is shown whole. The list must keep the column order of configurarGrades.
        const QStringList celulas{QString::number(v.transacaoId),
                                  QString::number(v.transacaoId).rightJustified(7, QLatin1Char('0')),
                                  gfFormatarDataMascara(v.data, true),
                                  v.notaFiscal,
                                  v.vendedor,
                                  gfFormatarValor(v.total),
                                  gfFormatarValor(v.base),
                                  gfFormatarValor(v.comissao),
                                  v.fechada ? kFechado : QStringLiteral("Aberto"),
                                  QStringLiteral(" ") + v.tipo};
        for (int c = 0; c < celulas.size(); ++c) grdVendas->definirTextoMatriz(n, c, celulas[c]);
        if (v.fechada) grdVendas->definirCorTextoCelula(n, 8, Qt::red);
    }
    contas::telas::pintarLinhasAlternadas(grdVendas);
}

// Gives the transaction id of the current row, or 0 when the current row is the title row or
// outside the grid. Callers treat 0 or less as no sale chosen.
long frmComissao::transacaoAtual() const
{
    const int linha = grdVendas->linha();
    return linha >= 1 && linha < grdVendas->linhas() ? grdVendas->textoMatriz(linha, 0).toLong() : 0;
}

void frmComissao::msMontarGridDadosVendas()
{
    // Switched off before anything else, so each early return below leaves exclusion unavailable.
    // It comes back only after the sale has been loaded and found not closed.
    btnExcluir->setEnabled(false);
    const long t = transacaoAtual();
    if (t <= 0) return;
    const std::optional<contas::DetalheVendaComissao> d = contas::carregarDetalheVenda(t);
    if (!d) return;
    panCliente->setText(d->cliente);
    panTipoPagamento->setText(d->tipoPagamento);
    panPedido->setText(d->pedido);
    panCondicao->setText(d->condicao);
    panTotalComissao->setText(gfFormatarValor(d->comissao));
    panNotaFiscal->setText(d->notaFiscal);
    panTransacao->setText(QString::number(t));
    // The situation is taken from the listed row, not from the detail just loaded, so it is as
    // recent as the last fill of the list.
    btnExcluir->setEnabled(grdVendas->textoMatriz(grdVendas->linha(), 8) != kFechado);
    // origem_ goes along with the sale, so the movements asked for depend on the payment origin in
    // force since the last msLimpar.
    const QList<contas::MovimentoComissao> linhas = contas::listarMovimentosComissao(t, origem_);
    grdComissaoNova->definirLinhas(int(linhas.size()) + 1);
    int n = 0;
    for (const contas::MovimentoComissao& m : linhas) {
        ++n;
        const QStringList celulas{QString::number(m.id),
                                  m.tipo,
                                  gfFormatarDataMascara(m.data, true),
                                  gfFormatarValor(m.valorLancado),
                                  gfFormatarValor(m.base),
                                  gfFormatarValor(m.desconto),
                                  gfFormatarNumeroBrasil(m.percentual, 2),
                                  gfFormatarValor(m.comissao),
                                  QString::number(t)};
        for (int c = 0; c < celulas.size(); ++c) grdComissaoNova->definirTextoMatriz(n, c, celulas[c]);
    }
}

// Opens the double-clicked movement for a hand change. The title row and rows without a positive
// id are ignored. Both ids come from the hidden columns of the movement row, so the method does
// not depend on which sale is current in grdVendas.
void frmComissao::msAbrirMovimento()
{
    const int linha = grdComissaoNova->linha();
    if (linha < 1 || linha >= grdComissaoNova->linhas()) return;
    const long id = grdComissaoNova->textoMatriz(linha, 0).toLong();
    const long t = grdComissaoNova->textoMatriz(linha, 8).toLong();
    if (id <= 0) return;
    comum::abrirModal<frmComissaoMov>({.glParametro2 = id, .glParametro3 = t});
    // The change may alter the totals of the sale, so the list is queried again. The refill drops
    // the selection, and therefore the movements and details of the old sale are removed as well.
    msMontarGridVendas();
    grdComissaoNova->definirLinhas(1);
    limparDetalhes();
}

void frmComissao::msExcluir()
{
    ui::CursorOcupado cursor;
    const long t = transacaoAtual();
    if (t <= 0) return;
    // The user's permission value goes with the request. If the outcome is not a success, the form
    // stays as it is, with the sale still chosen; otherwise msLimpar also resets period and
    // seller.
    if (!comum::mostrarResultado(contas::zerarComissao(t, qint16(tag().toInt())), this)) return;
    msLimpar();
    ui::focarSePuder(txtDataInicial);
}

void frmComissao::msImprimir()
{
    if (!mfConsistirPeriodo()) return;
    CursorRelatorio cursor;
    // The listing is queried anew from the filter controls, not copied from the grid, so dates
    // changed since the last search do count. The third argument gives the texts for the page:
    // form title, unit name and percentage mode.
    std::optional<contas::ListagemComissao> r =
        contas::gfMontarListagemComissao(dataDe(txtDataInicial), dataDe(txtDataFinal), cmbVendedor->tag().toLong(),
                                         {windowTitle(), ui::servicos().nomeUnidadeAtual(), panPercentual->text()});
    // An empty result shows no report; the focus still goes back to the button.
    if (r) gfExibirRelatorio(*r->relatorio, r->dados, ErroRelatorioDesign::DescricaoEPlataforma);
    ui::focarSePuder(btnImprimir);
}
