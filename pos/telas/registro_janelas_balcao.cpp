#include "pos/telas/registro_janelas_balcao.h"

#include "platform/ui/janelas.h"
#include "pos/telas/frmNumCa.h"
#include "pos/telas/frmNumCo.h"
#include "pos/telas/frmNumDo.h"
#include "pos/telas/frmVendaConfig.h"
#include "pos/telas/frmVendaRapida.h"
#include "pos/telas/frmVendaReceber.h"
#include "pos/telas/frmVendaRotinas.h"

void gfRegistrarJanelasBalcao()
{
    ui::registrarJanela<frmVendaRapida>(141);
    // The configuration is granted on its own screen, apart from the sale's.
    ui::registrarJanela<frmVendaConfig>(205);
    // Opened by the express sale: they write with its permission.
    ui::registrarJanela<frmVendaReceber>();
    ui::registrarJanela<frmVendaRotinas>();
    ui::registrarJanela<frmNumCa>();
    ui::registrarJanela<frmNumCo>();
    ui::registrarJanela<frmNumDo>();
}
