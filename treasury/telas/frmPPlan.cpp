#include "treasury/telas/frmPPlan.h"

#include "common/globais.h"
#include "common/telas/abertura.h"
#include "common/telas/tela.h"
#include "platform/ui/arvore.h"
#include "platform/ui/combo.h"
#include "treasury/plano_contas.h"
#include "treasury/telas/arvore_plano.h"
#include "platform/ui/controles.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace tesouraria;

frmPPlan::frmPPlan(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmPPlan"));
    setWindowTitle(QStringLiteral("Plano de contas Financeiro"));
    definirFilhoMdi(false);
    auto* l = new QVBoxLayout(this);
    lblSelecionar = ui::rotulo("lblSelecionar", QStringLiteral("Selecione apenas contas de receitas"), this);
    trvPlano = ui::criar<ui::Arvore>("trvPlano", this);
    btnSair = ui::botao("btnSair", QStringLiteral("Retornar"), this);
    l->addWidget(lblSelecionar);
    l->addWidget(trvPlano);
    l->addWidget(btnSair, 0, Qt::AlignRight);
    connect(trvPlano, &QTreeWidget::itemDoubleClicked, this, &frmPPlan::escolher);
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}

void frmPPlan::aoCarregar()
{
    gfCentralizarFormulario(this);
    gfMontarArvorePlano(trvPlano);
}

void frmPPlan::escolher()
{
    const ChaveNo no = gfLerChaveNo(trvPlano->chaveSelecionada());
    if (no.letra != QLatin1Char('C')) return; // groups and sub-groups only open and close
    glParametro1 = no.id;
    descarregar();
}

namespace tesouraria {

bool gfEscolherPlanoConta(const QString& psTitulo, const QString& psOrientacao, int piSenso, ui::Combo* poCampo)
{
    // Loaded afresh for every use, so the tree shows the chart as it is now.
    auto& picker = ui::formulario<frmPPlan>();
    picker.setWindowTitle(psTitulo);
    picker.lblSelecionar->setText(psOrientacao);
    comum::definirParametros({.glParametro1 = 0});
    picker.mostrarModal();
    if (ui::Formulario* aberto = ui::formularioCarregado<frmPPlan>()) aberto->descarregar();
    if (glParametro1 <= 0) return false;
    poCampo->limpar();
    const auto descricao = gfLerContaDoSentido(glParametro1, piSenso);
    poCampo->setEditText(descricao.value_or(QString()));
    if (descricao)
        poCampo->definirTag(glParametro1);
    else
        poCampo->definirTag(QString());
    return true;
}

} // namespace tesouraria
