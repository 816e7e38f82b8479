#include "nfe_gerenciador/telas/registro_eventos_nfe.h"

#include "nfe_gerenciador/telas/frmNFeCancelarNFe.h"
#include "nfe_gerenciador/telas/frmNFeControlar.h"
#include "nfe_gerenciador/telas/frmNFeInutilizarNFe.h"
#include "nfe_gerenciador/telas/frmNFeParamNFe.h"
#include "platform/ui/janelas.h"

void gfRegistrarJanelasEventosNFe()
{
    ui::registrarJanela<frmNFeCancelarNFe>();
    ui::registrarJanela<frmNFeInutilizarNFe>();
    ui::registrarJanela<frmNFeControlar>();
    ui::registrarJanela<frmNFeParamNFe>();
}
