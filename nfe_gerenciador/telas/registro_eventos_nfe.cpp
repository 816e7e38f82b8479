#include "nfe_gerenciador/telas/registro_eventos_nfe.h"

#include "nfe_gerenciador/telas/frmNFeCCe.h"
#include "nfe_gerenciador/telas/frmNFeCCeTransmitir.h"
#include "nfe_gerenciador/telas/frmExterior.h"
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
    // The correction letters; opened modally, they check no screen.
    ui::registrarJanela<frmNFeCCe>();
    ui::registrarJanela<frmNFeCCeTransmitir>();
    // The transaction form's import declarations, opened by name; no screen check.
    ui::registrarJanela<frmExterior>();
    ui::registrarJanela<frmExteriorAdicao>();
}
