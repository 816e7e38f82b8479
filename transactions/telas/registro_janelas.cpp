#include "transactions/telas/registro_janelas.h"

#include "platform/ui/janelas.h"
#include "transactions/telas/frmCondP.h"
#include "transactions/telas/frmMsnRe.h"
#include "transactions/telas/frmNatur.h"
#include "transactions/telas/frmPesNatur.h"

void gfRegistrarJanelasTransacoes()
{
    ui::registrarJanela<frmNatur>(12);
    ui::registrarJanela<frmPesNatur>();
    ui::registrarJanela<frmCondP>(10);
    ui::registrarJanela<frmMsnRe>(57);
}
