#include "reports/registro_relatorios.h"

#include "reports/frmReOco.h"
#include "reports/frmRelPl.h"
#include "reports/frmRelRq.h"
#include "shell/janelas.h"

void gfRegistrarJanelasRelatorios()
{
    gfRegistrarJanela<frmRelPl>(QStringLiteral("frmRelPl"));
    gfRegistrarJanela<frmReOco>(QStringLiteral("frmReOco"));
    gfRegistrarJanela<frmRelRq>(QStringLiteral("frmRelRq"));
}
