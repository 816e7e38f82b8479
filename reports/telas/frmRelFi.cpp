/*
 * Collects the filters of a financial situation report, checks them, and prints the rows they
 * select. The form turns its widgets into a FiltroSituacaoFinanceira in filtro(), and
 * msImprimirLancamento hands that to gfImprimirSituacaoFinanceira, a free function that needs no
 * form and builds the rows before the report. Person and entry type are carried as keys in the
 * tags of their combos, while the cost centre is read from the selected row. Dates are checked
 * before filtro() parses them, so the print button runs mfConsistirFiltros first.
 */
#include "reports/telas/frmRelFi.h"

#include "common/consultas.h"
#include "common/globais.h"
#include "common/moldura_relatorio.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/codigos.h"
#include "common/telas/combos.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/cores.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grupos.h"
#include "platform/ui/servicos.h"
#include "platform/ui/tag.h"
#include "platform/ui/teclado.h"
#include "reports/telas/filtros_relatorio.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace relatorios {

std::optional<SituacaoFinanceira> gfImprimirSituacaoFinanceira(const FiltroSituacaoFinanceira& f, qint16 piPermissao,
                                                               const QString& psTag, const QString& psTitulo)
{
    // Clears the footer message on each way out, including the early return when the rows fail.
    const auto fim = qScopeGuard([] { gfMostrarMensagemRodape(QString()); });
    gfMostrarMensagemRodape(ksProcessandoRelatorio);
    SituacaoFinanceira s = gfMontarSituacaoFinanceira(f, piPermissao);
    // On failure the result is shown to the user here, so a caller that gets nullopt has no
    // message of its own to add.
    if (!comum::mostrarResultado(s.resultado)) return std::nullopt;
    // The guard runs on return, after gfExibirRelatorio has come back; clearing here as well keeps
    // the processing message from staying up while the report is shown.
    gfMostrarMensagemRodape(QString());
    // The grand total goes into the report when it is created, so the rows have to be built first.
    auto relatorio = gfCriarRptDespe(psTitulo, s.totalGeral);
    // Two titles are in play: psTitulo went into the report's construction above, while psTag, the
    // window title when called from this form, becomes its titulo.
    relatorio->titulo = psTag;
    gfExibirRelatorio(*relatorio, s.dados, ErroRelatorioDesign::TamanhoPapel);
    return s;
}

} // namespace relatorios

namespace {

// Clears list, text and tag together, because filtro() reads the tag: a combo that merely looked
// empty would still filter by its old key.
void limparComboSituacaoFin(ui::Combo* c)
{
    c->limpar();
    c->definirTexto(QString());
    c->definirTag(QString());
}

// Day comes first, so 05/03/2024 is 5 March. Text that does not fit the pattern gives an invalid
// QDate, not an error.
QDate dataSituacaoFin(const ui::CaixaMascara* c) { return QDate::fromString(c->texto(), QStringLiteral("dd/MM/yyyy")); }

} // namespace

frmRelFi::frmRelFi(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmRelFi"));
    setWindowTitle(QStringLiteral("Relatório de Situação Financeira"));
    auto* l = new QVBoxLayout(this);

    const filtros::QuadroDatasTitulo datas =
        filtros::criarQuadroDatasTitulo(this, QStringLiteral("Filtro de Datas"), QStringLiteral("Inclusão"));
    framaDataTransacao = datas.periodo.fraPeriodo;
    lblDataInicial = datas.periodo.lblDataInicial;
    txtDataInicial = datas.periodo.txtDataInicial;
    lblDataFinal = datas.periodo.lblDataFinal;
    txtDataFinal = datas.periodo.txtDataFinal;
    frameFiltro = datas.frameFiltro;
    optFiltro = datas.optFiltro;
    l->addLayout(datas.linha);

    auto* linha2 = new QHBoxLayout;
    // The frames come with their own layout: another one given to them would be refused,
    // leaving the controls unplaced.
    frameSenso = ui::moldura("frameSenso", QStringLiteral("Senso"), this);
    // The cast is unchecked: it relies on ui::moldura giving the frame a QBoxLayout, whose
    // direction is then switched so that the options sit side by side.
    auto* lsen = static_cast<QBoxLayout*>(frameSenso->layout());
    lsen->setDirection(QBoxLayout::LeftToRight);
    optSenso = new ui::GrupoOpcoes(this);
    lsen->addWidget(
        filtros::opcaoNumerada(optSenso, "optSenso", 0, QStringLiteral("Entradas/Recebimentos"), frameSenso));
    lsen->addWidget(filtros::opcaoNumerada(optSenso, "optSenso", 1, QStringLiteral("Saídas/Pagamentos"), frameSenso));
    linha2->addWidget(frameSenso);
    frameSituacao = ui::moldura("frameSituacao", QStringLiteral("Situação"), this);
    auto* ls = static_cast<QBoxLayout*>(frameSituacao->layout());
    ls->setDirection(QBoxLayout::LeftToRight);
    chkAtrasado = ui::marca("chkAtrasado", QStringLiteral("Atrasados"), frameSituacao);
    chkPago = ui::marca("chkPago", QStringLiteral("Pagos"), frameSituacao);
    chkPrevisto = ui::marca("chkPrevisto", QStringLiteral("Previstos"), frameSituacao);
    for (QCheckBox* c : {chkAtrasado, chkPago, chkPrevisto}) ls->addWidget(c);
    linha2->addWidget(frameSituacao);
    l->addLayout(linha2);

    auto* grade = new QGridLayout;
    // Shared set-up for the person and entry type combos. The cost centre combo is made separately
    // below, with false as its second argument and without these settings.
    const auto combo = [&](const char* nome) {
        auto* c = new ui::Combo(this, true);
        c->setObjectName(QLatin1String(nome));
        c->definirEnterClica(true);
        ui::selecionarAoFocar(c);
        return c;
    };
    lblCliente = ui::rotulo("lblCliente", QStringLiteral("Pessoa"), this);
    cmbCliente = combo("cmbCliente");
    txtCliente = ui::caixa("txtCliente", this, 18);
    btnRaioCliente = ui::botao("btnRaioCliente", QStringLiteral("..."), this);
    btnLimparPessoa = ui::botao("btnLimparPessoa", QStringLiteral("X"), this);
    grade->addWidget(lblCliente, 0, 0);
    grade->addWidget(cmbCliente, 0, 1);
    grade->addWidget(txtCliente, 0, 2);
    grade->addWidget(btnRaioCliente, 0, 3);
    grade->addWidget(btnLimparPessoa, 0, 4);
    lblTipoPagamento = ui::rotulo("lblTipoPagamento", QStringLiteral("Tipo de Lançamento"), this);
    cmbTipoPagamento = combo("cmbTipoPagamento");
    btnLimparTipoPagamento = ui::botao("btnLimparTipoPagamento", QStringLiteral("X"), this);
    grade->addWidget(lblTipoPagamento, 1, 0);
    grade->addWidget(cmbTipoPagamento, 1, 1);
    grade->addWidget(btnLimparTipoPagamento, 1, 4);
    grade->setColumnStretch(1, 1);
    l->addLayout(grade);

    lblCusto = ui::moldura("lblCusto", QStringLiteral("Centro de Custo"), this);
    auto* lc = static_cast<QBoxLayout*>(lblCusto->layout());
    lc->setDirection(QBoxLayout::LeftToRight);
    cmbCusto = new ui::Combo(lblCusto, false);
    cmbCusto->setObjectName(QStringLiteral("cmbCusto"));
    btnLimparCusto = ui::botao("btnLimparCusto", QStringLiteral("X"), lblCusto);
    lc->addWidget(cmbCusto, 1);
    lc->addWidget(btnLimparCusto);
    l->addWidget(lblCusto);

    btnImprimir = ui::botao("btnImprimir", QStringLiteral("&Imprimir"), this);
    btnSair = ui::botao("btnSair", QStringLiteral("&Sair"), this);
    l->addLayout(ui::linhaBotoes({btnImprimir, btnSair}));

    connect(optFiltro, &ui::GrupoOpcoes::clique, this, [this](int i) {
        const char* titulos[] = {"Data de Inclusão", "Data de Vencimento", "Data de Lançamento"};
        // Option 1 gives "Data de Vencimento". The clamp keeps an index outside 0 to 2, such as
        // -1, from reading past the array. The titles must stay in the order of the options, whose
        // index filtro() casts to DataLancamento. fromUtf8 is needed for the accented letters.
        framaDataTransacao->setTitle(QString::fromUtf8(titulos[std::clamp(i, 0, 2)]));
    });
    // Clients, suppliers and carriers in either direction, never the company's own units.
    connect(cmbCliente, &ui::Combo::abrindoLista, this, [this] {
        // Static state shared by the combos, reset before each of the three lists on this form is
        // filled.
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPessoa(cmbCliente, lblCliente, QStringLiteral("1,4,6"), false, false, false);
    });
    connect(cmbTipoPagamento, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboPesquisa(cmbTipoPagamento, lblTipoPagamento, QStringLiteral("TipoLancamento"),
                              QStringLiteral("TipoLancamentoID"), QString(), QStringLiteral("Descricao"), false, false);
    });
    connect(cmbCusto, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboFixa(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                          QStringLiteral("Codigo"), false, {}, false);
    });
    // Common click handler for the two combos that keep their key in the tag. The second argument
    // is the box that receives the person's document number, or null when there is none to fill.
    const auto escolha = [](ui::Combo* c, QLineEdit* documento) {
        // Zeroed before the early return, so that browsing with the arrows drops the earlier
        // choice instead of leaving its key in the filter.
        c->definirTag(0L);
        if (ui::Combo::navegandoComSetas() || c->indice() < 0) return;
        c->definirTag(c->dadoSelecionado());
        if (documento) documento->setText(gfPegarCpfCnpjPessoa(c->dadoSelecionado()));
        // Two tabs are sent, so focus goes past the control that follows the combo in the tab
        // order.
        ui::enviarTab();
        ui::enviarTab();
    };
    connect(cmbCliente, &ui::Combo::clique, this, [this, escolha] { escolha(cmbCliente, txtCliente); });
    connect(cmbTipoPagamento, &ui::Combo::clique, this, [this, escolha] { escolha(cmbTipoPagamento, nullptr); });
    connect(btnRaioCliente, &QPushButton::clicked, this, [this] {
        // The empty check gets a fixed level 2 instead of the user's own level, which the numeric
        // check below does use.
        if (!gfConsistirCampoObrigatorio(txtCliente, lblCliente, 2)) return;
        if (!gfConsistirCampoNumericoOpcional(txtCliente, lblCliente, giNivelExperiencia)) return;
        // The old key is dropped before the search, so that a document number with no match does
        // not leave the previous person in the tag.
        cmbCliente->definirTag(QString());
        // The kinds "1,4,6" repeat those of the combo's list above. Change both together, or the
        // search and the list will offer different people.
        if (gfLocalizarPessoaCpfCnpj(txtCliente->text(), txtCliente, lblCliente, cmbCliente, QStringLiteral("1,4,6"))) {
            ui::enviarTab();
            ui::enviarTab();
        }
    });
    connect(btnLimparPessoa, &QPushButton::clicked, this, [this] {
        limparComboSituacaoFin(cmbCliente);
        txtCliente->clear();
        // The document box has a tag of its own, which clear() on the text does not touch.
        ui::definirTag(txtCliente, QString());
        cmbCliente->setFocus(Qt::OtherFocusReason);
    });
    connect(btnLimparTipoPagamento, &QPushButton::clicked, this, [this] {
        limparComboSituacaoFin(cmbTipoPagamento);
        cmbTipoPagamento->setFocus(Qt::OtherFocusReason);
    });
    connect(btnLimparCusto, &QPushButton::clicked, this, [this] { limparComboSituacaoFin(cmbCusto); });
    connect(btnImprimir, &QPushButton::clicked, this, &frmRelFi::btnImprimir_Click);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    // Enter in the document box starts the search for the person, not the printing as in the
    // fields below.
    ui::enterPressiona(txtCliente, btnRaioCliente);
    ui::selecionarAoFocar(txtCliente);
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtDataInicial, txtDataFinal, chkAtrasado, chkPago, chkPrevisto, cmbCusto})
        ui::enterPressiona(w, btnImprimir);
    // The radio buttons are looked up as children of the frames, so this has to run after both
    // frames have been filled.
    for (QGroupBox* g : {frameFiltro, frameSenso})
        for (QRadioButton* o : g->findChildren<QRadioButton*>()) ui::enterPressiona(o, btnImprimir);
}

void frmRelFi::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

// Starting state: entries, option 1 of the date kinds, and all three situations ticked, which
// satisfies the first test of mfConsistirFiltros.
void frmRelFi::msLimpar()
{
    optSenso->marcar(0);
    optFiltro->marcar(1);
    txtCliente->clear();
    chkAtrasado->setChecked(true);
    chkPago->setChecked(true);
    chkPrevisto->setChecked(true);
}

bool frmRelFi::mfConsistirFiltros()
{
    const int n = giNivelExperiencia;
    // At least one situation must be ticked. The frame's text takes the failure colour and the
    // footer carries the message; a dialog is added at experience level 1.
    if (!chkAtrasado->isChecked() && !chkPago->isChecked() && !chkPrevisto->isChecked()) {
        const QString mensagem = QStringLiteral("Situação do Lançamento deve ser selecionada.");
        ui::definirCorTexto(frameSituacao, kCorFalhaCampo);
        gfMostrarMensagemRodape(mensagem);
        if (n == 1) ui::dialogos().mensagem(mensagem, ui::Botoes::Ok, ui::Icone::Informacao, gsUsuario);
        chkPrevisto->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Puts the frame back to blue, since a previous failed attempt may have left it in the failure
    // colour.
    ui::definirCorTexto(frameSituacao, Qt::blue);
    // Each date is checked alone before the two are compared as a period, and the first failure
    // stops the rest.
    if (!gfConsistirCampoDataOpcional(txtDataInicial, lblDataInicial, n)) return false;
    if (!gfConsistirCampoDataOpcional(txtDataFinal, lblDataFinal, n)) return false;
    return gfConsistirPeriodo(txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal, n);
}

relatorios::FiltroSituacaoFinanceira frmRelFi::filtro() const
{
    relatorios::FiltroSituacaoFinanceira f;
    // The option index is not the stored value: option 0 gives 1, and option 1 or no option marked
    // gives 2.
    f.senso = optSenso->marcado(0) ? 1 : 2;
    // A negative index, meaning no option, is raised to 0 so that the cast starts from the first
    // date kind.
    f.data = static_cast<relatorios::DataLancamento>(std::max(0, optFiltro->indiceMarcado()));
    f.inicial = dataSituacaoFin(txtDataInicial);
    f.final = dataSituacaoFin(txtDataFinal);
    f.atrasados = chkAtrasado->isChecked();
    f.pagos = chkPago->isChecked();
    f.previstos = chkPrevisto->isChecked();
    f.pessoaId = cmbCliente->tag().toLong();
    f.tipoLancamentoId = cmbTipoPagamento->tag().toLong();
    // Unlike the two keys above, this one comes from the selected row, so with no row selected the
    // centre is 0.
    f.centroCustoId = cmbCusto->indice() >= 0 ? cmbCusto->dadoSelecionado() : 0;
    return f;
}

void frmRelFi::btnImprimir_Click()
{
    CursorRelatorio cursor;
    // The confirmation is asked after the filters pass, and declining it prints nothing.
    if (mfConsistirFiltros() && gfConfirmarImpressao()) msImprimirLancamento();
}

void frmRelFi::msImprimirLancamento()
{
    const relatorios::FiltroSituacaoFinanceira f = filtro();
    // The form's tag decides the permission argument: "1" passes 1 and anything else 0. The title
    // is built from the same f.senso that selects the rows, so the two agree.
    relatorios::gfImprimirSituacaoFinanceira(f, tag() == QLatin1String("1") ? 1 : 0, windowTitle(),
                                             relatorios::gfTituloSituacaoFinanceira(f.senso,
                                                                                    ui::servicos().nomeUnidadeAtual()));
    setFocus(Qt::OtherFocusReason);
}
