#include "notas_impressas/telas/registro_janelas_layout.h"

#include "notas_impressas/telas/frmANF.h"
#include "notas_impressas/telas/frmCNF.h"
#include "notas_impressas/telas/frmCPvda.h"
#include "notas_impressas/telas/frmDNF.h"
#include "notas_impressas/telas/frmPNF.h"
#include "platform/ui/janelas.h"

void gfRegistrarJanelasLayoutNotas()
{
    ui::registrarJanela<frmCNF>(60);
    ui::registrarJanela<frmCPvda>(112);
    // The dialogs of the two editors write with their opener's permission.
    ui::registrarJanela<frmPNF>();
    ui::registrarJanela<frmANF>();
    ui::registrarJanela<frmDNF>();
    ui::registrarJanela<frmDPed>();
}
