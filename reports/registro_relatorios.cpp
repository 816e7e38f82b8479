#include "reports/registro_relatorios.h"

#include "reports/frmReOco.h"
#include "reports/frmRelPl.h"
#include "reports/frmRelRq.h"
#include "platform/ui/janelas.h"

void gfRegistrarJanelasRelatorios()
{
    ui::registrarJanela<frmRelPl>(39);
    ui::registrarJanela<frmReOco>(83);
    ui::registrarJanela<frmRelRq>(108);
}
