#include "contracts/telas/registro_janelas_contratos.h"

#include "contracts/telas/cadastros_servico.h"
#include "contracts/telas/frmServi.h"
#include "contracts/telas/frmTGar.h"
#include "platform/ui/janelas.h"

void gfRegistrarJanelasContratos()
{
    ui::registrarJanela<frmGServ>(45);
    ui::registrarJanela<frmSGrSe>(46);
    ui::registrarJanela<frmServi>(47);
    ui::registrarJanela<frmTGar>(59);
}
