#include "notas_impressas/telas/registro_janelas_notas.h"

#include "notas_impressas/telas/frmCanNF.h"
#include "notas_impressas/telas/frmENF.h"
#include "platform/ui/janelas.h"

void gfRegistrarJanelasNotasImpressas()
{
    ui::registrarJanela<frmENF>(24);
    ui::registrarJanela<frmCanNF>(87);
}
