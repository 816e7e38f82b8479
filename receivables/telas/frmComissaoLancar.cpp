/*
 * Turns the commissions of a period into payables and keeps a history of these processings.
 * Choosing one in the upper grid makes msMontarProcessamento load it into the middle frame and
 * list its sellers below; msGravar, msExcluir and msImprimir then act on it. The id of the loaded
 * processing lives in the tag of fraProcessamento and is read through processamento(), where 0
 * means none is loaded. The payment origin lives in the tag of panFomaPagamento and is set by
 * definirOrigem. msLimpar drops the loaded processing but keeps the origin.
 */
#include "receivables/telas/frmComissaoLancar.h"

#include "common/consultas.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/moldura_relatorio.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cursor_ocupado.h"
#include "platform/ui/grade.h"
#include "platform/ui/servicos.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"
#include "receivables/comissao_calculo.h"
#include "receivables/comissao_lancamento.h"
#include "receivables/telas/campos_contas.h"
#include "receivables/titulos.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using contas::telas::caixaData;
using contas::telas::dataDe;
using contas::telas::mostrarData;

namespace {

// Stores the id of the chosen item in the combo's tag, which is what msGravar reads, and sends a
// Tab to move on. While the arrow keys are browsing, or with no item selected, the tag keeps its
// value and the focus stays.
void escolherComissao(ui::Combo* c)
{
    if (ui::Combo::navegandoComSetas() || c->indice() < 0) return;
    c->definirTag(c->dadoSelecionado());
    ui::enviarTab();
}

// Sizes the grid from (title, width) pairs and cuts it to the title row, so the callers must set
// the number of rows again before writing data.
void cabecalhoGrade(ui::Grade* g, const QList<std::pair<QString, int>>& colunas)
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

frmComissaoLancar::frmComissaoLancar(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmComissaoLancar"));
    setWindowTitle(QStringLiteral("Lançamento Financeiro [Comissão - Contas a Pagar]"));
    auto* l = new QVBoxLayout(this);

    auto* fraHistorico = ui::moldura("fraHistorico", QStringLiteral("Históricos [ Processamento Realizados ]"), this);
    auto* lh = static_cast<QVBoxLayout*>(fraHistorico->layout());
    txtDataInicial = caixaData("txtDataInicial", fraHistorico);
    txtDataFinal = caixaData("txtDataFinal", fraHistorico);
    bntRaioPeriodo = ui::botao("bntRaioPeriodo", QStringLiteral("..."), fraHistorico);
    lh->addLayout(ui::linhaCampo({ui::rotulo("lblDataInicial", QStringLiteral("Período Inicial"), fraHistorico),
                                  txtDataInicial, ui::rotulo("lblDataFinal", QStringLiteral("até"), fraHistorico),
                                  txtDataFinal, bntRaioPeriodo}));
    grdListaProcessamento = ui::criar<ui::Grade>("grdListaProcessamento", fraHistorico);
    grdListaProcessamento->definirSelecaoPorLinha(true);
    lh->addWidget(grdListaProcessamento);
    l->addWidget(fraHistorico, 1);

    QGridLayout* g = nullptr;
    // Besides framing the fields, this widget carries in its tag the id of the loaded processing.
    fraProcessamento = ui::molduraGrade("fraProcessamento", QStringLiteral("Processamento"), this, g);
    panFomaPagamento = ui::painel("panFomaPagamento", fraProcessamento);
    g->addWidget(panFomaPagamento, 0, 0, 1, 4);
    lblPeriodo = ui::rotulo("lblPeriodo", QStringLiteral("Período de Vendas/Recebimento"), fraProcessamento);
    txtDataInicialFinanceiro = caixaData("txtDataInicialFinanceiro", fraProcessamento);
    lblAte = ui::rotulo("lblAte", QStringLiteral("até"), fraProcessamento);
    txtDataFinalFinanceiro = caixaData("txtDataFinalFinanceiro", fraProcessamento);
    g->addWidget(lblPeriodo, 1, 0);
    g->addLayout(ui::linhaCampo({txtDataInicialFinanceiro, lblAte, txtDataFinalFinanceiro}), 1, 1, 1, 3);
    lblCusto = ui::rotulo("lblCusto", QStringLiteral("C. Custo"), fraProcessamento);
    cmbCusto = ui::lista("cmbCusto", fraProcessamento);
    lblPlano = ui::rotulo("lblPlano", QStringLiteral("Plano de Contas"), fraProcessamento);
    cmbPlano = contas::telas::comboPesquisa("cmbPlano", fraProcessamento);
    lblTipo = ui::rotulo("lblTipo", QStringLiteral("Tipo Pgto."), fraProcessamento);
    cmbTipo = contas::telas::comboPesquisa("cmbTipo", fraProcessamento);
    lblDataVencimento = ui::rotulo("lblDataVencimento", QStringLiteral("Vencimento"), fraProcessamento);
    txtDataVencimento = caixaData("txtDataVencimento", fraProcessamento);
    g->addWidget(lblCusto, 2, 0);
    g->addWidget(cmbCusto, 2, 1);
    g->addWidget(lblPlano, 2, 2);
    g->addWidget(cmbPlano, 2, 3);
    g->addWidget(lblTipo, 3, 0);
    g->addWidget(cmbTipo, 3, 1);
    g->addWidget(lblDataVencimento, 3, 2);
    g->addWidget(txtDataVencimento, 3, 3);
    l->addWidget(fraProcessamento);

    auto* fraVendedor = ui::moldura("fraVendedor", QStringLiteral("Desdobramento por Vendedor / Representante"), this);
    auto* lv = static_cast<QVBoxLayout*>(fraVendedor->layout());
    grdListaVendedor = ui::criar<ui::Grade>("grdListaVendedor", fraVendedor);
    grdListaVendedor->definirSelecaoPorLinha(true);
    lv->addWidget(grdListaVendedor);
    l->addWidget(fraVendedor, 1);

    btnGravar = ui::botao("btnGravar", QStringLiteral("&Gravar"), this);
    btnExcluir = ui::botao("btnExcluir", QStringLiteral("&Excluir"), this);
    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnLimpar = ui::botao("btnLimpar", QStringLiteral("&Limpar"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    l->addLayout(ui::linhaBotoes({btnGravar, btnExcluir, btnImprimir, btnLimpar, btnSair}));

    // Enter follows the section: in the history dates it lists the processings, while in the
    // period, cost centre and due date fields it presses btnGravar. The two search combos are left
    // out, since choosing an item there already moves the focus on.
    for (ui::CaixaMascara* c : {txtDataInicial, txtDataFinal}) ui::enterPressiona(c, bntRaioPeriodo);
    for (QWidget* c :
         std::initializer_list<QWidget*>{txtDataInicialFinanceiro, txtDataFinalFinanceiro, cmbCusto, txtDataVencimento})
        ui::enterPressiona(c, btnGravar);
    // The lists of cmbPlano and cmbTipo are loaded each time they open, so the controls can show a
    // value without having any items yet; msMontarProcessamento relies on this.
    connect(cmbPlano, &ui::Combo::abrindoLista, this,
            [this] { gfMontarComboPlanoConta(cmbPlano, lblPlano, contas::kPagar); });
    connect(cmbTipo, &ui::Combo::abrindoLista, this, [this] {
        gfMontarComboPesquisa(cmbTipo, lblTipo, QStringLiteral("TipoLancamento"), QStringLiteral("TipoLancamentoID"),
                              QStringLiteral("Descricao"), {}, false, false);
    });
    // The combo pointer is captured by value, as the loop variable no longer exists when the
    // signal arrives.
    for (ui::Combo* c : {cmbPlano, cmbTipo}) connect(c, &ui::Combo::clique, this, [c] { escolherComissao(c); });
    connect(bntRaioPeriodo, &QPushButton::clicked, this, &frmComissaoLancar::msMontarGridProcessamento);
    // A single click can raise both signals; msMontarProcessamento ignores the second one because
    // the id is already loaded.
    connect(grdListaProcessamento, &ui::Grade::linhaColunaMudou, this, &frmComissaoLancar::msMontarProcessamento);
    connect(grdListaProcessamento, &ui::Grade::clique, this, &frmComissaoLancar::msMontarProcessamento);
    connect(btnGravar, &QPushButton::clicked, this, &frmComissaoLancar::msGravar);
    connect(btnExcluir, &QPushButton::clicked, this, &frmComissaoLancar::msExcluir);
    connect(btnImprimir, &QPushButton::clicked, this, [this] {
        if (gfConfirmar(ksConfirmaImpressao)) msImprimir();
    });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        ui::focarSePuder(txtDataInicial);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

// The origin is set apart from msLimpar, which also runs after saving and excluding and must not
// change it.
void frmComissaoLancar::aoCarregar()
{
    gfCentralizarFormulario(this);
    definirOrigem(contas::gfPegarOrigemPagamentoComissao());
    msLimpar();
}

// The code goes into the tag, from which msGravar takes it, and its caption into the panel, from
// which the report takes it. The period label changes as well, since the meaning of the period
// depends on the origin.
void frmComissaoLancar::definirOrigem(int piOrigem)
{
    ui::definirTag(panFomaPagamento, QString::number(piOrigem));
    panFomaPagamento->setText(contas::legendaOrigemPagamento(piOrigem));
    lblPeriodo->setText(contas::rotuloPeriodoComissao(piOrigem));
}

long frmComissaoLancar::processamento() const { return ui::tag(fraProcessamento).toLong(); }

void frmComissaoLancar::msConfigurarGridProcessamento()
{
    // Columns 0 and 5 to 7 have no width and carry ids. Only column 0 is read back; the rest of a
    // processing is loaded afresh by its id.
    cabecalhoGrade(grdListaProcessamento, {{QString(), 0},
                                           {QStringLiteral("Dt.Process."), 1130},
                                           {QStringLiteral("Dt.Inicial"), 1130},
                                           {QStringLiteral("Dt.Final"), 1130},
                                           {QStringLiteral("Dt.Vencto"), 1100},
                                           {QString(), 0},
                                           {QString(), 0},
                                           {QString(), 0}});
}

void frmComissaoLancar::msConfigurarGridVendedor()
{
    cabecalhoGrade(grdListaVendedor, {{QString(), 0},
                                      {QStringLiteral("Vendedor/Representante"), 3550},
                                      {QStringLiteral("Vr Base"), 1200},
                                      {QStringLiteral("Vr Desconto"), 1200},
                                      {QStringLiteral("Vr Comissão"), 1200},
                                      {QStringLiteral("Valor IRF"), 1100},
                                      {QStringLiteral("Vencimento"), 1100},
                                      {QStringLiteral("Situação"), 900}});
    // Columns 2 to 5 are amounts and go to the right; 6 and 7, due date and situation, are
    // centred. Inserting a column shifts these ranges.
    for (int c = 2; c <= 5; ++c) grdListaVendedor->definirAlinhamentoColuna(c, Qt::AlignRight | Qt::AlignVCenter);
    for (int c = 6; c <= 7; ++c) grdListaVendedor->definirAlinhamentoColuna(c, Qt::AlignCenter);
}

void frmComissaoLancar::msLimpar()
{
    gfMostrarMensagemRodape(QString());
    msConfigurarGridProcessamento();
    msConfigurarGridVendedor();
    // The history filter starts with the 30 days up to the working date, whereas the dates of the
    // processing itself get no default below and have to be supplied.
    mostrarData(txtDataInicial, gdtDataTrabalho.addDays(-30));
    mostrarData(txtDataFinal, gdtDataTrabalho);
    for (ui::CaixaMascara* c : {txtDataInicialFinanceiro, txtDataFinalFinanceiro, txtDataVencimento})
        mostrarData(c, QDate());
    gfMontarComboFixa(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                      QStringLiteral("Codigo"), false, {}, false);
    // Loading the list may leave an item current; index -1 makes sure the cost centre is a
    // deliberate choice.
    cmbCusto->definirIndice(-1);
    for (ui::Combo* c : {cmbPlano, cmbTipo}) contas::telas::esvaziar(c);
    // The id must go before the history is listed again: while it stays, msMontarProcessamento
    // would take a click on the same row as already loaded and leave the emptied fields blank.
    ui::definirTag(fraProcessamento, QString());
    msMontarGridProcessamento();
    // Switched off after the refill, so that no button remains active without a loaded processing,
    // even if filling the grid touched them.
    btnExcluir->setEnabled(false);
    btnImprimir->setEnabled(false);
}

// Lists the processings of the history period again. The frame below is not touched, so a loaded
// processing stays loaded.
void frmComissaoLancar::msMontarGridProcessamento()
{
    msConfigurarGridProcessamento();
    const QList<contas::DadosProcessamento> lista =
        contas::listarProcessamentos(dataDe(txtDataInicial), dataDe(txtDataFinal));
    // Row 0 holds the titles, so 2 processings need 3 rows, and an empty list leaves the titles
    // alone.
    grdListaProcessamento->definirLinhas(int(lista.size()) + 1);
    int n = 0;
    for (const contas::DadosProcessamento& p : lista) {
        ++n;
        const QStringList celulas{QString::number(p.id),
                                  gfFormatarDataMascara(p.dataProcessamento, true),
                                  gfFormatarDataMascara(p.inicio, true),
                                  gfFormatarDataMascara(p.fim, true),
                                  gfFormatarDataMascara(p.vencimento, true),
                                  QString::number(p.planoContaId),
                                  QString::number(p.tipoLancamentoId),
                                  QString::number(p.centroCustoId)};
        for (int c = 0; c < celulas.size(); ++c) grdListaProcessamento->definirTextoMatriz(n, c, celulas[c]);
    }
}

void frmComissaoLancar::msMontarProcessamento()
{
    const int linha = grdListaProcessamento->linha();
    if (linha < 1 || linha >= grdListaProcessamento->linhas()) return;
    const long id = grdListaProcessamento->textoMatriz(linha, 0).toLong();
    // Reloading the processing already on display would overwrite whatever the user has edited in
    // its fields, so it is skipped.
    if (id <= 0 || id == processamento()) return;
    const std::optional<contas::DadosProcessamento> p = contas::carregarProcessamento(id);
    if (!p) return;
    // The tag changes only after the record has been found. If the load fails, the earlier
    // processing stays loaded together with its own fields, and id and data never get mixed.
    ui::definirTag(fraProcessamento, QString::number(id));
    mostrarData(txtDataInicialFinanceiro, p->inicio);
    mostrarData(txtDataFinalFinanceiro, p->fim);
    mostrarData(txtDataVencimento, p->vencimento);
    gfCarregarComboRegistro(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                            QStringLiteral("Codigo"), p->centroCustoId);
    // Tag and text are set directly because the combo's list is filled only on opening. The tag
    // keeps the id for msGravar; the description is looked up just for display. cmbTipo works the
    // same way.
    cmbPlano->definirTag(p->planoContaId);
    cmbPlano->definirTexto(
        gfPegarCampoPorID(p->planoContaId, QStringLiteral("PlanoConta"), QStringLiteral("Descricao")));
    cmbTipo->definirTag(p->tipoLancamentoId);
    cmbTipo->definirTexto(
        gfPegarCampoPorID(p->tipoLancamentoId, QStringLiteral("TipoLancamento"), QStringLiteral("Descricao")));
    // Printing needs only a loaded processing, whereas exclusion depends on its entries and is
    // decided by the next call.
    btnImprimir->setEnabled(true);
    msMontarDesdobramentoVendedor(id);
}

// Lists what the processing produced for each seller and, from the same rows, decides whether it
// can still be excluded.
void frmComissaoLancar::msMontarDesdobramentoVendedor(long plProcessamentoID)
{
    msConfigurarGridVendedor();
    const QList<contas::ComissaoVendedor> linhas = contas::desdobramentoVendedor(plProcessamentoID);
    grdListaVendedor->definirLinhas(int(linhas.size()) + 1);
    int n = 0;
    bool pago = false;
    for (const contas::ComissaoVendedor& v : linhas) {
        ++n;
        const QStringList celulas{QString::number(v.lancamentoId),
                                  gfFormatarNomeProprio(v.nome),
                                  gfFormatarValor(v.base),
                                  gfFormatarValor(v.desconto),
                                  gfFormatarValor(v.comissao),
                                  gfFormatarValor(v.imposto),
                                  gfFormatarDataMascara(v.vencimento, true),
                                  v.situacao};
        for (int c = 0; c < celulas.size(); ++c) grdListaVendedor->definirTextoMatriz(n, c, celulas[c]);
        // Once true it stays true: with three entries of which only the second is paid, the flag
        // goes false, true, true and exclusion is blocked. Without entries it stays false and
        // exclusion is allowed.
        pago = pago || v.situacaoId == contas::kPago;
    }
    btnExcluir->setEnabled(!pago);
}

// The tests stop at the first failure, in the order of the fields on screen. Both dates are
// reported under lblPeriodo because they share that one label.
bool frmComissaoLancar::mfConsistirProcessamento()
{
    const int nivel = giNivelExperiencia;
    return gfConsistirCampoData(txtDataInicialFinanceiro, lblPeriodo, nivel)
           && gfConsistirCampoData(txtDataFinalFinanceiro, lblPeriodo, nivel)
           && gfConsistirPeriodo(txtDataInicialFinanceiro, txtDataFinalFinanceiro, lblPeriodo, lblAte, nivel)
           && gfConsistirCampoLista(cmbCusto, lblCusto, nivel) && gfConsistirCampoPesquisa(cmbPlano, lblPlano, nivel)
           && gfConsistirCampoPesquisa(cmbTipo, lblTipo, nivel)
           && gfConsistirCampoData(txtDataVencimento, lblDataVencimento, nivel);
}

void frmComissaoLancar::msGravar()
{
    ui::CursorOcupado cursor;
    // The fields are checked before the question, so the user is asked to confirm only a complete
    // form.
    if (!mfConsistirProcessamento() || !gfConfirmar(contas::ksConfirmaProcessamento)) return;
    contas::DadosProcessamento d;
    // 0 when nothing is loaded; otherwise the id of the processing on display goes along with the
    // edited fields.
    d.id = processamento();
    d.origem = ui::tag(panFomaPagamento).toInt();
    d.inicio = dataDe(txtDataInicialFinanceiro);
    d.fim = dataDe(txtDataFinalFinanceiro);
    d.centroCustoId = cmbCusto->dadoSelecionado();
    // Account plan and payment type come from the tags, since these combos may hold a loaded value
    // with no item selected. The cost centre has a fixed list and gives its selected item.
    d.planoContaId = cmbPlano->tag().toLong();
    d.tipoLancamentoId = cmbTipo->tag().toLong();
    d.vencimento = dataDe(txtDataVencimento);
    const contas::ResumoProcessamento r = contas::processarComissoes(d, qint16(tag().toInt()));
    if (!comum::mostrarResultado(r.resultado, this)) {
        // A result that names the due date takes the user straight to that field. In each failing
        // case the form keeps its contents, so the data can be corrected and saved again.
        if (r.resultado.campo == QLatin1String("txtDataVencimento")) ui::focarSePuder(txtDataVencimento);
        return;
    }
    gfMostrarMensagemRodape(QStringLiteral("%1 lançamento(s) de comissão gravado(s), no total de %2.")
                                .arg(r.lancamentos)
                                .arg(gfFormatarValor(r.total)));
    msLimpar();
}

void frmComissaoLancar::msExcluir()
{
    ui::CursorOcupado cursor;
    // Without a loaded processing the question is not even asked. msMontarDesdobramentoVendedor
    // has already disabled the button if an entry is paid.
    if (processamento() <= 0 || !gfConfirmar(contas::ksConfirmaExclusaoProcessamento)) return;
    // On failure the processing stays loaded; on success msLimpar forgets its id and lists the
    // history again without it.
    if (!comum::mostrarResultado(contas::excluirProcessamento(processamento(), qint16(tag().toInt())), this)) return;
    msLimpar();
    ui::focarSePuder(txtDataInicial);
}

void frmComissaoLancar::msImprimir()
{
    CursorRelatorio cursor;
    // Only the id says which processing to print. The texts for cost centre, account plan, payment
    // type and origin are taken as they appear on screen, so they have to be loaded first; the
    // button is enabled only by msMontarProcessamento, after it has filled them.
    contas::RelatorioComissao r =
        contas::gfMontarDemonstrativoComissao(processamento(),
                                              {windowTitle(), ui::servicos().nomeUnidadeAtual(), cmbCusto->texto(),
                                               cmbPlano->texto(), cmbTipo->texto(), panFomaPagamento->text()});
    gfExibirRelatorio(*r.relatorio, r.dados, ErroRelatorioDesign::DescricaoEPlataforma);
    ui::focarSePuder(btnImprimir);
}
