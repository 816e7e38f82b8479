#include "collection/telas/frmEnviarEmail.h"

#include "platform/ui/controles.h"

#include <QLabel>
#include <QLayout>
#include <QTabWidget>

frmEnviarEmail::frmEnviarEmail(QWidget* pai) : TelaEnvioEmail("frmEnviarEmail", true, pai)
{
    lblModulo = ui::rotulo("lblModulo", QStringLiteral("Módulo de Envio de E-mail"), this);
    static_cast<QBoxLayout*>(layout())->insertWidget(0, lblModulo);
}
