#include "reports/registro_relatorios.h"

#include "reports/telas/frmReOco.h"
#include "reports/telas/frmRelPl.h"
#include "reports/telas/frmRelRq.h"
#include "shell/janelas.h"

void gfRegistrarJanelasRelatorios()
{
    gfRegistrarJanela<frmRelPl>(QStringLiteral("frmRelPl"));
    gfRegistrarJanela<frmReOco>(QStringLiteral("frmReOco"));
    gfRegistrarJanela<frmRelRq>(QStringLiteral("frmRelRq"));
}
