/*
 * Gathers a sub-group, a stock-control option and two dates, and prints the average cost inventory
 * for them. The grupo object owns the logic of the sub-group choice, and the form asks it to
 * reset, to check itself and to give its key. Loading sets default dates from the program's
 * working date. The print button checks the filters, asks for confirmation, and passes the result
 * of filtro() to gfImprimirCustoMedio.
 */
#include "reports/telas/frmRelIC.h"

#include "common/formatacao.h"
#include "common/globais.h"
#include "common/telas/checagens.h"
#include "common/telas/exibicao_relatorios.h"
#include "common/telas/tela.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/controles.h"
#include "platform/ui/grupos.h"
#include "platform/ui/teclado.h"
#include "reports/telas/filtros_relatorio.h"
#include "reports/telas/impressao_estoque.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmRelIC::frmRelIC(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmRelIC"));
    setWindowTitle(QStringLiteral("Relatório de Inventário com Custo Médio"));
    auto* l = new QVBoxLayout(this);
    grupo = filtros::criarParRegistro(this, "fraGrupo", QStringLiteral("Sub-Grupo"), "optGrupo",
                                      QStringLiteral("Sub-Grupo"), "cmbGrupo", filtros::gfPreencherSubGrupos);
    // These two members point at the same widgets that grupo holds, so a change made through
    // either is seen by both.
    optGrupo = grupo.opcoes;
    cmbGrupo = grupo.combo;
    l->addWidget(grupo.moldura);
    chkControlarEstoque =
        ui::marca("chkControlarEstoque", QStringLiteral("Somente Itens Controlados no Estoque"), this);
    l->addWidget(chkControlarEstoque);
    QGridLayout* g = nullptr;
    // g goes in null and is used right after, so molduraGrade has to set it to the frame's grid
    // through the argument.
    QGroupBox* datas = ui::molduraGrade("fraDatas", QStringLiteral("Datas"), this, g);
    lblDataInicial = ui::rotulo("lblDataInicial", QStringLiteral("Entrada dos Itens de Estoque a partir de"), datas);
    txtDataInicial = filtros::caixaDataEstoque(datas, "txtDataInicial");
    lblDataFinal = ui::rotulo("lblDataFinal", QStringLiteral("Apuração do Estoque na data de "), datas);
    txtDataFinal = filtros::caixaDataEstoque(datas, "txtDataFinal");
    g->addWidget(lblDataInicial, 0, 0);
    g->addWidget(txtDataInicial, 0, 1);
    g->addWidget(lblDataFinal, 1, 0);
    g->addWidget(txtDataFinal, 1, 1);
    l->addWidget(datas);
    const filtros::BotoesRelatorio botoes = filtros::criarBotoesRelatorio(this);
    btnImprimir = botoes.btnImprimir;
    btnSair = botoes.btnSair;
    l->addLayout(botoes.linha);

    connect(btnImprimir, &QPushButton::clicked, this, &frmRelIC::btnImprimir_Click);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
    for (QWidget* w : std::initializer_list<QWidget*>{txtDataInicial, txtDataFinal, grupo.opcao(0), grupo.opcao(1)})
        ui::enterPressiona(w, btnImprimir);
}

void frmRelIC::aoCarregar()
{
    gfCentralizarFormulario(this);
    grupo.todos();
    msLimpar();
}

void frmRelIC::msLimpar()
{
    optGrupo->marcar(0);
    grupo.todos();
    // Both dates count from gdtDataTrabalho, not from the system clock. With a working date of
    // 31/03/2023 the window starts on 28/02/2023, as addMonths falls back to the last day of a
    // shorter month, and the stock date is 30/03/2023.
    txtDataInicial->definirTexto(gdtDataTrabalho.addMonths(-1).toString(QStringLiteral("dd/MM/yyyy")));
    txtDataFinal->definirTexto(gdtDataTrabalho.addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
}

bool frmRelIC::mfConsistirFiltros()
{
    const int n = giNivelExperiencia;
    // The sub-group is checked first, then each date, then the period, so the comparison runs on
    // dates that have passed their own checks.
    if (!grupo.consistir()) return false;
    if (!gfConsistirCampoData(txtDataInicial, lblDataInicial, n)) return false;
    if (!gfConsistirCampoData(txtDataFinal, lblDataFinal, n)) return false;
    return gfConsistirPeriodo(txtDataInicial, txtDataFinal, lblDataInicial, lblDataFinal, n);
}

relatorios::FiltroCustoMedio frmRelIC::filtro() const
{
    relatorios::FiltroCustoMedio f;
    f.subGrupoId = grupo.id();
    f.somenteControlados = chkControlarEstoque->isChecked();
    // The dates are handed on as the text in the boxes, not as QDate, so the dd/MM/yyyy form
    // written by msLimpar is what the report receives.
    f.textoInicial = txtDataInicial->texto();
    f.textoFinal = txtDataFinal->texto();
    return f;
}

void frmRelIC::btnImprimir_Click()
{
    CursorRelatorio cursor;
    if (mfConsistirFiltros() && gfConfirmarImpressao()) msImprimir();
}

void frmRelIC::msImprimir()
{
    // A form tag of "1" passes 1 as the second argument, and any other tag passes 0.
    relatorios::gfImprimirCustoMedio(filtro(), tag() == QLatin1String("1") ? 1 : 0, windowTitle());
    setFocus(Qt::OtherFocusReason);
}
