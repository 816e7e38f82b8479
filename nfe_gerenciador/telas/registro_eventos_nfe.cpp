#include "nfe_gerenciador/telas/registro_eventos_nfe.h"

#include "nfe_gerenciador/telas/frmNFeCCe.h"
#include "nfe_gerenciador/telas/frmNFeCCeTransmitir.h"
#include "nfe_gerenciador/telas/frmExterior.h"
#include "nfe_gerenciador/telas/frmExteriorAdicao.h"
#include "nfe_gerenciador/telas/frmImpXMLEntrada.h"
#include "nfe_gerenciador/telas/frmImpXMLPesq.h"
#include "nfe_gerenciador/telas/frmImpXMLVincular.h"
#include "nfe_gerenciador/telas/frmNFeCancelarNFe.h"
#include "nfe_gerenciador/telas/frmNFeRefer.h"
#include "nfe_gerenciador/telas/frmNFeVenda.h"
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
    // Its "&Compl.NFe" and the referenced documents.
    ui::registrarJanela<frmNFeVenda>();
    ui::registrarJanela<frmNFeRefer>();
    // The supplier's NF-e XML (main menu) and its product links, opened from it.
    ui::registrarJanela<frmImpXMLEntrada>(ui::kTelaPeloNome);
    ui::registrarJanela<frmImpXMLVincular>();
    ui::registrarJanela<frmImpXMLPesq>();
}
