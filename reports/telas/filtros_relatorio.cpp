#include "reports/telas/filtros_relatorio.h"

#include "platform/ui/caixamascara.h"
#include "platform/ui/teclado.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace filtros {

QuadroPeriodo criarQuadroPeriodo(QWidget* poPai)
{
    auto caixaData = [](QWidget* pai, const char* nome) {
        auto* c = new ui::CaixaMascara(QString::fromLatin1(ui::mascara::Data), pai);
        c->setObjectName(QString::fromLatin1(nome));
        ui::selecionarAoFocar(c);
        return c;
    };
    QuadroPeriodo q;
    q.fraPeriodo = new QGroupBox(QStringLiteral("Período"), poPai);
    auto* lp = new QGridLayout(q.fraPeriodo);
    q.lblDataInicial = new QLabel(QStringLiteral("Inicial"), q.fraPeriodo);
    q.lblDataInicial->setObjectName(QStringLiteral("lblDataInicial"));
    q.txtDataInicial = caixaData(q.fraPeriodo, "txtDataInicial");
    q.lblDataFinal = new QLabel(QStringLiteral("Final"), q.fraPeriodo);
    q.lblDataFinal->setObjectName(QStringLiteral("lblDataFinal"));
    q.txtDataFinal = caixaData(q.fraPeriodo, "txtDataFinal");
    lp->addWidget(q.lblDataInicial, 0, 0);
    lp->addWidget(q.txtDataInicial, 0, 1);
    lp->addWidget(q.lblDataFinal, 0, 2);
    lp->addWidget(q.txtDataFinal, 0, 3);
    return q;
}

BotoesRelatorio criarBotoesRelatorio(QWidget* poPai)
{
    BotoesRelatorio b;
    b.linha = new QHBoxLayout;
    b.btnImprimir = new QPushButton(QStringLiteral("&Imprimir"), poPai);
    b.btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    b.btnSair = new QPushButton(QStringLiteral("&Sair"), poPai);
    b.btnSair->setObjectName(QStringLiteral("btnSair"));
    b.linha->addStretch();
    b.linha->addWidget(b.btnImprimir);
    b.linha->addWidget(b.btnSair);
    return b;
}

} // namespace filtros
