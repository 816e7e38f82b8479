#include "collection/telas/registro_janelas_cobranca.h"

#include "collection/telas/frmCarte.h"
#include "collection/telas/frmEBole.h"
#include "collection/telas/frmRemes.h"
#include "platform/ui/janelas.h"

void gfRegistrarJanelasCobranca()
{
    ui::registrarJanela<frmCarte>(100);
    ui::registrarJanela<frmEBole>(169);
    ui::registrarJanela<frmRemes>(170);
}
