/*
 * Builds and runs the form the simple cash flow screens share: a period, a print button and an
 * exit button. Loading centres the form and empties both dates. The print button checks the
 * fields, asks for confirmation and only then starts the run, which computes the forecast from
 * filtro() and shows the report if the result is accepted. The checks and filtro() are virtual, so
 * a derived screen can add its own criteria while the print path stays the same.
 */
#include "reports/telas/frmReFlu.h"

#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/resultado.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/teclado.h"
#include "reports/telas/filtros_relatorio.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TelaFluxoSimples::TelaFluxoSimples(const QString& psNome, const QString& psTitulo, QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(psNome);
    setWindowTitle(psTitulo);
    // Kept in a protected member so a derived constructor can still reach the layout, after this
    // one has placed the period and the buttons.
    layout_ = new QVBoxLayout(this);
    const filtros::QuadroPeriodo periodo = filtros::criarQuadroPeriodo(this);
    fraPeriodo = periodo.fraPeriodo;
    lblDataInicial = periodo.lblDataInicial;
    txtDataInicial = periodo.txtDataInicial;
    lblDataFinal = periodo.lblDataFinal;
    txtDataFinal = periodo.txtDataFinal;
    layout_->addWidget(fraPeriodo);
    const filtros::BotoesRelatorio botoes = filtros::criarBotoesRelatorio(this);
    btnImprimir = botoes.btnImprimir;
    btnSair = botoes.btnSair;
    layout_->addLayout(botoes.linha);

    connect(btnImprimir, &QPushButton::clicked, this, &TelaFluxoSimples::btnImprimir_Click);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    for (QWidget* w : std::initializer_list<QWidget*>{txtDataInicial, txtDataFinal}) ui::enterPressiona(w, btnImprimir);
}

void TelaFluxoSimples::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

void TelaFluxoSimples::msLimpar()
{
    txtDataInicial->definirTexto(QString());
    txtDataFinal->definirTexto(QString());
}

bool TelaFluxoSimples::mfConsistirFiltros()
{
    const int n = giNivelExperiencia;
    // Stops at the first failure, so the two dates are compared only after each has passed its own
    // check.
    if (!gfConsistirCampoData(txtDataInicial, lblDataInicial, n)) return false;
    if (!gfConsistirCampoData(txtDataFinal, lblDataFinal, n)) return false;
    return gfConsistirPeriodo(txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal, n);
}

relatorios::FiltroFluxoSimples TelaFluxoSimples::filtro() const
{
    relatorios::FiltroFluxoSimples f;
    f.textoInicial = txtDataInicial->texto();
    f.textoFinal = txtDataFinal->texto();
    return f;
}

void TelaFluxoSimples::btnImprimir_Click()
{
    CursorRelatorio cursor;
    if (mfConsistirFiltros() && gfConfirmarImpressao()) msImprimir();
}

void TelaFluxoSimples::msImprimir()
{
    // Read once, so the forecast and the report's filter texts come from the same criteria. A form
    // tag of "1" is passed on as 1, any other tag, an empty one included, as 0.
    const relatorios::FiltroFluxoSimples f = filtro();
    // The day in course stays in the status bar when the run ends.
    const relatorios::FluxoSimples r =
        relatorios::msImprimirFluxoSimples(f, tag() == QLatin1String("1") ? 1 : 0, [](const QDate& dia) {
            gfMostrarMensagemRodape(QStringLiteral("Processando dia ") + dia.toString(QStringLiteral("dd/MM/yyyy"))
                                    + QStringLiteral(". Aguarde..."));
        });
    if (comum::mostrarResultado(r.resultado)) {
        auto relatorio = relatorios::gfCriarRptFluxo(f.abrangencia);
        relatorio->titulo = windowTitle();
        relatorios::gfPreencherRptFluxo(*relatorio, f);
        gfExibirRelatorio(*relatorio, r.dados, ErroRelatorioDesign::ErroAoGerar);
    }
    setFocus(Qt::OtherFocusReason);
}

frmReFlu::frmReFlu(QWidget* pai)
    : TelaFluxoSimples(QStringLiteral("frmReFlu"), QStringLiteral("Relatório de Fluxo de Caixa"), pai)
{}
