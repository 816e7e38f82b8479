/*
 * Builds the item requisitions report screen, which needs a period and accepts an optional cost
 * centre. The constructor wires the controls and aoCarregar clears the dates through msLimpar. A
 * click on print validates the dates, asks for confirmation and lets msImprimir build the filter,
 * where the cost centre is filled in only if one is selected.
 */
#include "reports/telas/frmRelRq.h"

#include "common/telas/checagens.h"
#include "common/telas/combos.h"
#include "common/globais.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/teclado.h"
#include "reports/telas/filtros_relatorio.h"
#include "common/telas/exibicao_relatorios.h"
#include "reports/telas/impressao_relatorios.h"
#include "reports/requisicoes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmRelRq::frmRelRq(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmRelRq"));
    setWindowTitle(QStringLiteral("Relatório de Requisições de Itens"));
    auto* l = new QVBoxLayout(this);

    const filtros::QuadroPeriodo periodo = filtros::criarQuadroPeriodo(this);
    fraPeriodo = periodo.fraPeriodo;
    lblDataInicial = periodo.lblDataInicial;
    txtDataInicial = periodo.txtDataInicial;
    lblDataFinal = periodo.lblDataFinal;
    txtDataFinal = periodo.txtDataFinal;
    l->addWidget(fraPeriodo);

    auto* lc = new QHBoxLayout;
    lblCusto = new QLabel(QStringLiteral("Centro de Custo"), this);
    lblCusto->setObjectName(QStringLiteral("lblCusto"));
    cmbCusto = new ui::Combo(this, false);
    cmbCusto->setObjectName(QStringLiteral("cmbCusto"));
    btnLimparCusto = new QPushButton(QStringLiteral("X"), this);
    btnLimparCusto->setObjectName(QStringLiteral("btnLimparCusto"));
    lc->addWidget(lblCusto);
    lc->addWidget(cmbCusto, 1);
    lc->addWidget(btnLimparCusto);
    l->addLayout(lc);

    const filtros::BotoesRelatorio botoes = filtros::criarBotoesRelatorio(this);
    btnImprimir = botoes.btnImprimir;
    btnSair = botoes.btnSair;
    l->addLayout(botoes.linha);

    connect(btnImprimir, &QPushButton::clicked, this, &frmRelRq::btnImprimir_Click);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    // The cost centres are loaded when the list is about to open, so the constructor leaves the
    // combo without rows. The shared last-key state is reset before the load.
    connect(cmbCusto, &ui::Combo::abrindoLista, this, [this] {
        ui::Combo::definirUltimaTecla(0);
        gfMontarComboFixa(cmbCusto, nullptr, QStringLiteral("CentroCusto"), QStringLiteral("CentroCustoID"),
                          QStringLiteral("Codigo"), false, {}, false);
    });
    // Gives the user a way back to a report without a cost centre after picking one.
    connect(btnLimparCusto, &QPushButton::clicked, this, [this] { cmbCusto->limpar(); });
    for (QWidget* w : std::initializer_list<QWidget*>{txtDataInicial, txtDataFinal, cmbCusto})
        ui::enterPressiona(w, btnImprimir);
}

void frmRelRq::aoCarregar()
{
    gfCentralizarFormulario(this);
    msLimpar();
}

// Clears the dates only; the cost centre has its own button for that.
void frmRelRq::msLimpar()
{
    txtDataInicial->definirTexto(QString());
    txtDataFinal->definirTexto(QString());
}

// Each date is checked alone before the two are compared, since the comparison needs two usable
// dates. The cost centre is not checked because it may be left out.
bool frmRelRq::mfConsistirFiltros()
{
    if (!gfConsistirCampoData(txtDataInicial, lblDataInicial, giNivelExperiencia))
        return false;
    if (!gfConsistirCampoData(txtDataFinal, lblDataFinal, giNivelExperiencia))
        return false;
    return gfConsistirPeriodo(txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal, giNivelExperiencia);
}

void frmRelRq::btnImprimir_Click()
{
    CursorRelatorio cursor;
    if (mfConsistirFiltros() && gfConfirmarImpressao())
        msImprimir();
}

void frmRelRq::msImprimir()
{
    FiltroRequisicoes f;
    f.textoInicial = txtDataInicial->texto();
    f.textoFinal = txtDataFinal->texto();
    // Row indexes start at 0 and a negative one means no selection. In that case centroCustoID
    // keeps the default from FiltroRequisicoes; testing for > 0 instead would ignore the first
    // cost centre in the list.
    if (cmbCusto->indice() >= 0)
        f.centroCustoID = cmbCusto->dadoSelecionado();
    gfImprimirRequisicoes(f, windowTitle());
    // Puts the focus back on the form once the print call returns.
    setFocus(Qt::OtherFocusReason);
}
