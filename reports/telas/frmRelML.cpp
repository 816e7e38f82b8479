/*
 * Gathers a transaction period and a stock-control flag and prints the profit margin report from
 * them. Loading centres the form and empties the dates. A print click validates the period and
 * asks for confirmation before filtro() packs the widget values for the report.
 */
#include "reports/telas/frmRelML.h"

#include "common/globais.h"
#include "common/telas/checagens.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/controles.h"
#include "platform/ui/teclado.h"
#include "reports/telas/filtros_relatorio.h"
#include "reports/telas/impressao_estoque.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmRelML::frmRelML(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmRelML"));
    setWindowTitle(QStringLiteral("Relatório de Margem de Lucro por Itens de Estoque"));
    auto* l = new QVBoxLayout(this);
    const filtros::QuadroPeriodo periodo = filtros::criarQuadroPeriodo(this);
    fraPeriodo = periodo.fraPeriodo;
    fraPeriodo->setTitle(QStringLiteral("Período das Transações"));
    lblDataInicial = periodo.lblDataInicial;
    txtDataInicial = periodo.txtDataInicial;
    lblDataFinal = periodo.lblDataFinal;
    txtDataFinal = periodo.txtDataFinal;
    l->addWidget(fraPeriodo);
    chkControlarEstoque =
        ui::marca("chkControlarEstoque", QStringLiteral("Somente Itens Controlados no Estoque"), this);
    l->addWidget(chkControlarEstoque);
    const filtros::BotoesRelatorio botoes = filtros::criarBotoesRelatorio(this);
    btnImprimir = botoes.btnImprimir;
    btnSair = botoes.btnSair;
    l->addLayout(botoes.linha);
    connect(btnImprimir, &QPushButton::clicked, this, &frmRelML::btnImprimir_Click);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    // Enter in either date acts as a click on print, so it passes through the same checks.
    for (QWidget* w : std::initializer_list<QWidget*>{txtDataInicial, txtDataFinal}) ui::enterPressiona(w, btnImprimir);
}

void frmRelML::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

void frmRelML::msLimpar()
{
    txtDataInicial->definirTexto(QString());
    txtDataFinal->definirTexto(QString());
}

// Both dates are checked even when blank, so gfConsistirCampoData decides whether an empty box
// passes. The order of the period is tested last, once each date has been accepted.
bool frmRelML::mfConsistirFiltros()
{
    const int n = giNivelExperiencia;
    if (!gfConsistirCampoData(txtDataInicial, lblDataInicial, n)) return false;
    if (!gfConsistirCampoData(txtDataFinal, lblDataFinal, n)) return false;
    return gfConsistirPeriodo(txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal, n);
}

// Hands the dates over as displayed text, without parsing them. The braces fill the struct by
// position, so swapping the two dates would still compile and would reverse the period.
relatorios::FiltroMargemLucro frmRelML::filtro() const
{
    return {txtDataInicial->texto(), txtDataFinal->texto(), chkControlarEstoque->isChecked()};
}

void frmRelML::btnImprimir_Click()
{
    // Held until the handler returns, so it outlasts the print call.
    CursorRelatorio cursor;
    if (mfConsistirFiltros() && gfConfirmarImpressao()) msImprimir();
}

void frmRelML::msImprimir()
{
    // The form's tag selects the variant: "1" passes 1, and any other tag, including an empty one,
    // passes 0.
    relatorios::gfImprimirMargemLucro(filtro(), tag() == QLatin1String("1") ? 1 : 0, windowTitle());
    setFocus(Qt::OtherFocusReason);
}
