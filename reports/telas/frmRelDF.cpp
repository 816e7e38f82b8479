/*
 * Gathers the period, detail level, accounting regime, stock options and cost centre for the
 * income statement and passes them to gfImprimirDemonstracao. Controls are built and connected in
 * the constructor, and msLimpar sets the type and blanks the dates on loading. A click on print
 * runs the checks, asks for confirmation and only then calls msImprimir, which reads the controls
 * through filtro(). The cost centre is never put in a tag; it is read from the selected row at
 * that moment.
 */
#include "reports/telas/frmRelDF.h"

#include "common/globais.h"
#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/grupos.h"
#include "platform/ui/teclado.h"
#include "reports/telas/filtros_relatorio.h"
#include "reports/telas/impressao_financeiros.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmRelDF::frmRelDF(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmRelDF"));
    setWindowTitle(QStringLiteral("Relatório de Demonstração de Resultados"));
    auto* l = new QVBoxLayout(this);
    lblTitulo = new QLabel(QStringLiteral("Relatório de Apuração e Demonstração do Resultado."), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    l->addWidget(lblTitulo);

    const filtros::QuadroPeriodo periodo = filtros::criarQuadroPeriodo(this);
    framaDataTransacao = periodo.fraPeriodo;
    framaDataTransacao->setObjectName(QStringLiteral("framaDataTransacao"));
    framaDataTransacao->setTitle(QStringLiteral("Período dos Lançamentos"));
    lblDataInicial = periodo.lblDataInicial;
    lblDataInicial->setText(QStringLiteral("Inicial"));
    txtDataInicial = periodo.txtDataInicial;
    lblDataFinal = periodo.lblDataFinal;
    lblDataFinal->setText(QStringLiteral("Final"));
    txtDataFinal = periodo.txtDataFinal;
    l->addWidget(framaDataTransacao);

    auto* linha = new QHBoxLayout;
    // The frames come with their own layout: another one given to them would be refused,
    // leaving the controls unplaced.
    fraTipo = ui::moldura("fraTipo", QStringLiteral("Tipo Relatório"), this);
    // Here and in the frames below, the cast relies on ui::moldura building its frames on a
    // QBoxLayout.
    auto* lt = static_cast<QBoxLayout*>(fraTipo->layout());
    lt->setDirection(QBoxLayout::LeftToRight);
    optTipo = new ui::GrupoOpcoes(this);
    // The first pair names std::pair so that the second can be a bare list. These numbers are what
    // marcar and marcado take: 0 summary, 1 detailed.
    for (const auto& [i, texto] : {std::pair{0, QStringLiteral("Sintético")}, {1, QStringLiteral("Analítico")}}) {
        auto* o = new QRadioButton(texto, fraTipo);
        o->setObjectName(QStringLiteral("optTipo_%1").arg(i));
        optTipo->adicionar(i, o);
        lt->addWidget(o);
    }
    fraRegime = ui::moldura("fraRegime", QStringLiteral("Regime de Apuração"), this);
    auto* lr = static_cast<QBoxLayout*>(fraRegime->layout());
    lr->setDirection(QBoxLayout::LeftToRight);
    // No GrupoOpcoes is needed for these two: Qt makes radio buttons with the same parent exclude
    // each other, and the frame keeps them apart from the report type.
    optRegCompetencia = new QRadioButton(QStringLiteral("Competência"), fraRegime);
    optRegCompetencia->setObjectName(QStringLiteral("optRegCompetencia"));
    optRegCaixa = new QRadioButton(QStringLiteral("Caixa"), fraRegime);
    optRegCaixa->setObjectName(QStringLiteral("optRegCaixa"));
    // The starting regime is set here and not in msLimpar, as is the stock box below.
    optRegCompetencia->setChecked(true);
    lr->addWidget(optRegCompetencia);
    lr->addWidget(optRegCaixa);
    linha->addWidget(fraTipo);
    linha->addWidget(fraRegime);
    l->addLayout(linha);

    fraEstoque = ui::moldura("fraEstoque", QStringLiteral("Estoque (Ultimo Valor de Entrada)"), this);
    // The direction is left as the frame came, unlike in the other frames.
    auto* le = static_cast<QBoxLayout*>(fraEstoque->layout());
    DemonstrarEstoque = ui::marca("DemonstrarEstoque", QStringLiteral("Demonstrar a Apuração do Estoque"), fraEstoque);
    DemonstrarEstoque->setChecked(true);
    chkExibir = ui::marca("chkExibir", QStringLiteral("Somente Itens Exibidos nas Saídas"), fraEstoque);
    le->addWidget(DemonstrarEstoque);
    le->addWidget(chkExibir);
    l->addWidget(fraEstoque);

    lblCusto = ui::moldura("lblCusto", QStringLiteral("Centro de Custo"), this);
    auto* lc = static_cast<QBoxLayout*>(lblCusto->layout());
    lc->setDirection(QBoxLayout::LeftToRight);
    cmbCusto = new ui::Combo(lblCusto, false);
    cmbCusto->setObjectName(QStringLiteral("cmbCusto"));
    btnLimparCusto = ui::botao("btnLimparCusto", QStringLiteral("X"), lblCusto);
    lc->addWidget(cmbCusto, 1);
    lc->addWidget(btnLimparCusto);
    l->addWidget(lblCusto);

    const filtros::BotoesRelatorio botoes = filtros::criarBotoesRelatorio(this);
    btnImprimir = botoes.btnImprimir;
    btnSair = botoes.btnSair;
    l->addLayout(botoes.linha);

    // Filled on opening. There is no clique handler, so nothing is stored when a row is picked.
    connect(cmbCusto, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboFixa(cmbCusto, lblCusto, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                          QStringLiteral("Codigo"), false, {}, false);
    });
    connect(btnLimparCusto, &QPushButton::clicked, this, [this] {
        cmbCusto->limpar();
        cmbCusto->definirTexto(QString());
        cmbCusto->definirTag(QString());
    });
    connect(btnImprimir, &QPushButton::clicked, this, &frmRelDF::btnImprimir_Click);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    ui::selecionarAoFocar(txtDataInicial);
    ui::selecionarAoFocar(txtDataFinal);
    // The list type is spelled out because the pointers are of different classes.
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtDataInicial, txtDataFinal, optTipo->opcao(0), optTipo->opcao(1), cmbCusto})
        ui::enterPressiona(w, btnImprimir);
}

void frmRelDF::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

// Covers the report type and the dates only; regime, stock options and cost centre keep what they
// hold.
void frmRelDF::msLimpar()
{
    optTipo->marcar(0);
    txtDataInicial->definirTexto(QString());
    txtDataFinal->definirTexto(QString());
}

// Both dates are required. The order of the two is looked at only after each has passed alone, and
// the first failure ends the checks.
bool frmRelDF::mfConsistirFiltros()
{
    const int n = giNivelExperiencia;
    if (!gfConsistirCampoData(txtDataInicial, lblDataInicial, n)) return false;
    if (!gfConsistirCampoData(txtDataFinal, lblDataFinal, n)) return false;
    return gfConsistirPeriodo(txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal, n);
}

// A snapshot of the controls, with no checks of its own, so mfConsistirFiltros has to come first.
relatorios::FiltroDemonstracao frmRelDF::filtro() const
{
    relatorios::FiltroDemonstracao f;
    // The dates go on as typed text and are not converted here.
    f.textoInicial = txtDataInicial->texto();
    f.textoFinal = txtDataFinal->texto();
    f.analitico = optTipo->marcado(1);
    // Anything other than a marked cash option counts as Competencia.
    f.regime = optRegCaixa->isChecked() ? relatorios::RegimeApuracao::Caixa : relatorios::RegimeApuracao::Competencia;
    // Zero means no cost centre was selected.
    f.centroCusto = cmbCusto->indice() >= 0 ? cmbCusto->dadoSelecionado() : 0;
    f.demonstrarEstoque = DemonstrarEstoque->isChecked();
    f.somenteExibidos = chkExibir->isChecked();
    return f;
}

void frmRelDF::btnImprimir_Click()
{
    CursorRelatorio cursor;
    // The confirmation is asked only after the filters pass, and a refusal ends the click with
    // nothing printed.
    if (mfConsistirFiltros() && gfConfirmarImpressao()) msImprimir();
}

void frmRelDF::msImprimir()
{
    // The permission is 1 only when the form's tag is exactly "1"; any other tag, an empty one
    // included, gives 0.
    relatorios::gfImprimirDemonstracao(filtro(), tag() == QLatin1String("1") ? 1 : 0, windowTitle());
    setFocus(Qt::OtherFocusReason);
}
