#include "stock/telas/registro_janelas_estoque.h"

#include "platform/ui/janelas.h"
#include "stock/telas/frmAcertPrSerieExt.h"
#include "stock/telas/frmListProSer.h"
#include "stock/telas/frmPSerie.h"
#include "stock/telas/frmProdutoSerieExt.h"
#include "stock/telas/frmProSe.h"

void gfRegistrarJanelasEstoque()
{
    ui::registrarJanela<frmProSe>(115);
    // The list, the pickers and the entry serials check no screen of their own.
    ui::registrarJanela<frmListProSer>();
    ui::registrarJanela<frmPSerie>();
    ui::registrarJanela<frmAcertPrSerieExt>();
    ui::registrarJanela<frmProdutoSerieExt>();
}
