#include "stock/telas/registro_janelas_estoque.h"

#include "platform/ui/janelas.h"
#include "stock/telas/frmAceRe.h"
#include "stock/telas/frmAcert.h"
#include "stock/telas/engenharia_producao.h"
#include "stock/telas/frmAcertPrSerieExt.h"
#include "stock/telas/frmCoACe.h"
#include "stock/telas/frmCoOrP.h"
#include "stock/telas/frmListProSer.h"
#include "stock/telas/frmMotAc.h"
#include "stock/telas/frmNSerie.h"
#include "stock/telas/frmOrPro.h"
#include "stock/telas/frmPSerie.h"
#include "stock/telas/frmPSerieOS.h"
#include "stock/telas/frmProducaoCusto.h"
#include "stock/telas/frmProdutoSerieExt.h"
#include "stock/telas/frmProSe.h"
#include "stock/telas/frmReIte.h"
#include "stock/telas/frmRemPr.h"
#include "stock/telas/frmTransf.h"

void gfRegistrarJanelasEstoque()
{
    ui::registrarJanela<frmProSe>(115);
    ui::registrarJanela<frmAcert>(50);
    ui::registrarJanela<frmMotAc>(25);
    ui::registrarJanela<frmAceRe>(158);
    ui::registrarJanela<frmReIte>(67);
    // One window for the order (53) and the control (157) of own production; it answers its mode's.
    ui::registrarJanela<frmOrPro>(53);
    ui::registrarJanela<frmRemPr>(ui::kTelaPeloNome);
    ui::registrarJanela<frmProducaoEngenharia>(156);
    ui::registrarJanela<frmProducaoProcesso>(ui::kTelaPeloNome);
    ui::registrarJanela<frmProducaoEtapa>(ui::kTelaPeloNome);
    ui::registrarJanela<frmProducaoCusto>(ui::kTelaPeloNome);
    // The stages of a process and the materials of a stage store nothing: no screen of their own.
    ui::registrarJanela<frmProducaoEtapaProducao>();
    ui::registrarJanela<frmProducaoEtapaProducaoProd>();
    // The list, the pickers and the entry serials check no screen of their own.
    ui::registrarJanela<frmListProSer>();
    ui::registrarJanela<frmPSerie>();
    ui::registrarJanela<frmPSerieOS>();
    ui::registrarJanela<frmAcertPrSerieExt>();
    ui::registrarJanela<frmProdutoSerieExt>();
    // The history hands a number back to the adjustments; the transfer writes with the
    // transaction form's permission.
    ui::registrarJanela<frmCoACe>();
    ui::registrarJanela<frmTransf>();
    // The production history hands a number back to the production and the transaction forms.
    ui::registrarJanela<frmCoOrP>();
    // The serials of a production write with the production screen's permission.
    ui::registrarJanela<frmNSerie>();
}
