/*
 * Builds the stock item ranking screen, requires a valid period and sends it with the chosen
 * measure to the printing code. aoCarregar centres the form and resets it through msLimpar. The
 * print button validates, asks for confirmation and only then calls msImprimir, which assembles
 * the filter on the spot.
 */
#include "reports/telas/frmRelRI.h"

#include "common/globais.h"
#include "common/telas/checagens.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/teclado.h"
#include "reports/telas/filtros_relatorio.h"
#include "reports/telas/impressao_estoque.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmRelRI::frmRelRI(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmRelRI"));
    setWindowTitle(QStringLiteral("Relatório de Ranking de Itens de Estoque"));
    auto* l = new QVBoxLayout(this);
    fraTipo = new QGroupBox(QStringLiteral("Tipo de Análise"), this);
    auto* lt = new QHBoxLayout(fraTipo);
    // The index carries the meaning: msImprimir reads 1 as quantity, and msLimpar selects 0,
    // value, as the default.
    optTipo[0] = new QRadioButton(QStringLiteral("Valor"), fraTipo);
    optTipo[1] = new QRadioButton(QStringLiteral("Quantidade"), fraTipo);
    for (int i = 0; i < 2; ++i) {
        optTipo[i]->setObjectName(QStringLiteral("optTipo_%1").arg(i));
        lt->addWidget(optTipo[i]);
    }
    l->addWidget(fraTipo);
    // The struct is a temporary bundle of pointers. They are copied into the members because the
    // other methods need the widgets after the constructor ends.
    const filtros::QuadroPeriodo periodo = filtros::criarQuadroPeriodo(this);
    fraPeriodo = periodo.fraPeriodo;
    fraPeriodo->setTitle(QStringLiteral("Período dos Lançamentos"));
    lblDataInicial = periodo.lblDataInicial;
    txtDataInicial = periodo.txtDataInicial;
    lblDataFinal = periodo.lblDataFinal;
    txtDataFinal = periodo.txtDataFinal;
    l->addWidget(fraPeriodo);
    const filtros::BotoesRelatorio botoes = filtros::criarBotoesRelatorio(this);
    btnImprimir = botoes.btnImprimir;
    btnSair = botoes.btnSair;
    l->addLayout(botoes.linha);
    connect(btnImprimir, &QPushButton::clicked, this, &frmRelRI::btnImprimir_Click);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    for (QWidget* w : std::initializer_list<QWidget*>{txtDataInicial, txtDataFinal}) ui::enterPressiona(w, btnImprimir);
}

void frmRelRI::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

void frmRelRI::msLimpar()
{
    optTipo[0]->setChecked(true);
    txtDataInicial->definirTexto(QString());
    txtDataFinal->definirTexto(QString());
}

// The && chain stops at the first failure, so the period is compared only when both dates have
// passed and one check at most fails per attempt.
bool frmRelRI::mfConsistirFiltros()
{
    return gfConsistirCampoData(txtDataInicial, lblDataInicial, giNivelExperiencia)
           && gfConsistirCampoData(txtDataFinal, lblDataFinal, giNivelExperiencia)
           && gfConsistirPeriodo(txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal, giNivelExperiencia);
}

void frmRelRI::btnImprimir_Click()
{
    CursorRelatorio cursor;
    if (mfConsistirFiltros() && gfConfirmarImpressao()) msImprimir();
}

void frmRelRI::msImprimir()
{
    relatorios::FiltroRanking f;
    // Only option 1 is tested, so anything else, even no selection, ranks by value.
    f.tipo = optTipo[1]->isChecked() ? relatorios::TipoRanking::Quantidade : relatorios::TipoRanking::Valor;
    f.textoInicial = txtDataInicial->texto();
    f.textoFinal = txtDataFinal->texto();
    relatorios::gfImprimirRanking(f, windowTitle());
    setFocus(Qt::OtherFocusReason);
}
