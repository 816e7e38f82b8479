#include "nfe_gerenciador/telas/registro_eventos_nfe.h"

#include "nfe_gerenciador/telas/frmNFeCancelarNFe.h"
#include "nfe_gerenciador/telas/frmNFeControlar.h"
#include "nfe_gerenciador/telas/frmNFeInutilizarNFe.h"
#include "nfe_gerenciador/telas/frmNFeParamNFe.h"
#include "platform/ui/janelas.h"

namespace {
// "Gerenciamento de Nota Fiscal Eletrônica": its write right is the jobs' right.
constexpr long kTelaGerenciador = 123;
} // namespace

void gfRegistrarJanelasEventosNFe()
{
    ui::registrarJanela<frmNFeCancelarNFe>(kTelaGerenciador);
    ui::registrarJanela<frmNFeInutilizarNFe>(kTelaGerenciador);
    ui::registrarJanela<frmNFeControlar>(kTelaGerenciador);
    ui::registrarJanela<frmNFeParamNFe>(kTelaGerenciador);
}
