#include "orders/telas/registro_janelas_pedidos.h"

#include "orders/telas/frmAPed.h"
#include "orders/telas/frmCoOrc.h"
#include "orders/telas/frmComPe.h"
#include "orders/telas/frmOrcam.h"
#include "orders/telas/frmOrcamOS.h"
#include "orders/telas/frmOrcamServExec.h"
#include "platform/ui/janelas.h"

void gfRegistrarJanelasPedidos()
{
    // One draft window serves eight screens: it checks the one of the menu that opened it.
    ui::registrarJanela<frmOrcam>();
    // The installments and the lookup write and read with the draft window's rights.
    ui::registrarJanela<frmAPed>();
    ui::registrarJanela<frmCoOrc>();
    // The order import writes with the rights of the transaction form that opens it.
    ui::registrarJanela<frmComPe>();
    // The analysis writes with the draft window's rights; the maintenance history checks its own screen.
    ui::registrarJanela<frmOrcamOS>();
    ui::registrarJanela<frmOrcamServExec>(ui::kTelaPeloNome);
}
