#include "reports/telas/frmAnaGraf.h"

#include "platform/ui/controles.h"
#include "platform/ui/grade.h"

#include <QPushButton>
#include <QVBoxLayout>

frmAnaGraf::frmAnaGraf(QWidget* pai) : ui::Formulario(pai)
{
    setObjectName(QStringLiteral("frmAnaGraf"));
    setWindowTitle(QStringLiteral("Analise do gráfico"));
    auto* l = new QVBoxLayout(this);
    grdAnalise = new ui::Grade(this);
    grdAnalise->setObjectName(QStringLiteral("grdAnalise"));
    grdAnalise->setMinimumSize(480, 240);
    l->addWidget(grdAnalise, 1);
    btnSair = ui::botao("btnSair", QStringLiteral("Sair"), this);
    l->addLayout(ui::linhaBotoes({btnSair}));
    connect(btnSair, &QPushButton::clicked, this, [this] { descarregar(); });
}
