/*
 * Collects a valuation basis, a period and an optional sub-group and prints the cost of goods sold
 * per item. The frames come from shared builders in filtros, and the constructor copies their
 * widget pointers into members and adapts the captions. Printing goes from btnImprimir_Click()
 * through mfConsistirFiltros() and the confirmation to msImprimir(), which reads the controls into
 * a FiltroCustoVendas. msImprimir() does no checking of its own, so it relies on that order.
 */
#include "reports/telas/frmReCPr.h"

#include "common/globais.h"
#include "common/rodape.h"
#include "common/telas/checagens.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/progresso.h"
#include "platform/ui/teclado.h"
#include "reports/telas/filtros_relatorio.h"
#include "reports/telas/impressao_estoque.h"
#include "reports/telas/quadros_estoque.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Expects the full dd/MM/yyyy text. Anything else, such as a half-filled mask, gives an invalid
// QDate and no error, so the fields have to be checked beforehand.
QDate dataCustoVendas(const ui::CaixaMascara* c) { return QDate::fromString(c->texto(), QStringLiteral("dd/MM/yyyy")); }

} // namespace

frmReCPr::frmReCPr(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmReCPr"));
    setWindowTitle(QStringLiteral("Análise do Custo de Mercadoria Vendida por Itens"));
    auto* l = new QVBoxLayout(this);
    chkExibir = new QCheckBox(QStringLiteral("Somente itens Exibido nas Saídas"), this);
    chkExibir->setObjectName(QStringLiteral("chkExibir"));
    l->addWidget(chkExibir);

    fraConsiderar = new QGroupBox(QStringLiteral("Considerar no Estoque"), this);
    auto* lc = new QHBoxLayout(fraConsiderar);
    // Button i stands for the BaseCustoVendas enumerator with value i, and its caption is taken
    // from the same cast. A new basis needs the count changed here, in the header's array and in
    // msImprimir().
    for (int i = 0; i < 3; ++i) {
        optConsiderar[i] =
            new QRadioButton(relatorios::gfLegendaBaseCustoVendas(static_cast<relatorios::BaseCustoVendas>(i)),
                             fraConsiderar);
        optConsiderar[i]->setObjectName(QStringLiteral("optConsiderar_%1").arg(i));
        lc->addWidget(optConsiderar[i]);
    }
    l->addWidget(fraConsiderar);

    // The returned struct only carries pointers, so it may be a local; the members keep them for
    // the checks and the printing.
    const filtros::QuadroPeriodo periodo = filtros::criarQuadroPeriodo(this);
    fraPeriodo = periodo.fraPeriodo;
    fraPeriodo->setTitle(QStringLiteral("Período para Análise"));
    lblDataInicial = periodo.lblDataInicial;
    lblDataInicial->setText(QStringLiteral("Período Inicial"));
    txtDataInicial = periodo.txtDataInicial;
    lblDataFinal = periodo.lblDataFinal;
    lblDataFinal->setText(QStringLiteral("Período Final"));
    txtDataFinal = periodo.txtDataFinal;
    l->addWidget(fraPeriodo);

    fraGrupo = filtros::criarQuadroSubGrupo(this);
    l->addWidget(fraGrupo);
    pgbBarra = new QProgressBar(this);
    pgbBarra->setObjectName(QStringLiteral("pgbBarra"));
    pgbBarra->setValue(0);
    l->addWidget(pgbBarra);

    const filtros::BotoesRelatorio botoes = filtros::criarBotoesRelatorio(this);
    btnImprimir = botoes.btnImprimir;
    btnSair = botoes.btnSair;
    // The clear button is added to the row the builder returned, before that row joins the form's
    // layout.
    btnLimpar = filtros::acrescentarBotaoLimpar(this, botoes.linha);
    l->addLayout(botoes.linha);

    connect(btnImprimir, &QPushButton::clicked, this, &frmReCPr::btnImprimir_Click);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        msLimpar();
        txtDataInicial->setFocus(Qt::OtherFocusReason);
    });
    // The list type is spelled out because the elements are of different widget classes and the
    // compiler could not deduce a common one.
    for (QWidget* w : std::initializer_list<QWidget*>{txtDataInicial, txtDataFinal, optConsiderar[0], optConsiderar[1],
                                                      optConsiderar[2]})
        ui::enterPressiona(w, btnImprimir);
}

void frmReCPr::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

void frmReCPr::msLimpar()
{
    gfMostrarMensagemRodape(QString());
    fraGrupo->escolher(0);
    chkExibir->setChecked(true);
    txtDataInicial->definirTexto(QString());
    txtDataFinal->definirTexto(QString());
}

// The sub-group is checked only when the frame is set to a single record; otherwise an empty combo
// is accepted. The dates follow, each on its own before the pair is compared, since the period
// check makes sense only for two valid dates.
bool frmReCPr::mfConsistirFiltros()
{
    if (fraGrupo->porRegistro() && !gfConsistirCampoPesquisa(fraGrupo->cmb, fraGrupo->opt[1], giNivelExperiencia))
        return false;
    return gfConsistirCampoData(txtDataInicial, lblDataInicial, giNivelExperiencia)
           && gfConsistirCampoData(txtDataFinal, lblDataFinal, giNivelExperiencia)
           && gfConsistirPeriodo(txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal, giNivelExperiencia);
}

void frmReCPr::btnImprimir_Click()
{
    CursorRelatorio cursor;
    if (mfConsistirFiltros() && gfConfirmarImpressao()) msImprimir();
}

void frmReCPr::msImprimir()
{
    relatorios::FiltroCustoVendas f;
    f.somenteExibidos = chkExibir->isChecked();
    // Radio buttons under one parent exclude each other, so at most one index matches; if the
    // third is marked, i is 2 and the enumerator with value 2 is taken.
    for (int i = 0; i < 3; ++i)
        if (optConsiderar[i]->isChecked()) f.base = static_cast<relatorios::BaseCustoVendas>(i);
    f.inicio = dataCustoVendas(txtDataInicial);
    f.fim = dataCustoVendas(txtDataFinal);
    f.subGrupoId = fraGrupo->escolhido();
    // The filter has already been read into f, so hiding the box for the duration of the report
    // cannot affect it.
    chkExibir->hide();
    relatorios::gfImprimirCustoVendas(f, tag() == QLatin1String("1") ? 1 : 0, windowTitle(),
                                      [this, limite = ui::ProgressoLimitado()](int feitos, int total) mutable {
                                          // Maximum and position are both one above the counts: 4
                                          // of 20 shows as 5 of 21. The maximum is set first
                                          // because QProgressBar refuses values outside its range.
                                          pgbBarra->setMaximum(total + 1);
                                          limite.moverBarra(pgbBarra, feitos + 1);
                                      });
    pgbBarra->setValue(0);
    chkExibir->show();
    setFocus(Qt::OtherFocusReason);
}
