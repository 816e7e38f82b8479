#include "reports/telas/registro_estoque.h"

#include "platform/ui/janelas.h"
#include "reports/telas/frmAuEst.h"
#include "reports/telas/frmReCPr.h"
#include "reports/telas/frmRelET.h"
#include "reports/telas/frmRelIE.h"
#include "reports/telas/frmRelILote.h"
#include "reports/telas/frmRelLote.h"
#include "reports/telas/frmRelRI.h"
#include "reports/telas/frmRelTabPreco.h"

void gfRegistrarJanelasRelatoriosEstoque()
{
    ui::registrarJanela<frmRelRI>(62);
    ui::registrarJanela<frmRelIE>(65);
    ui::registrarJanela<frmRelET>(85);
    ui::registrarJanela<frmRelTabPreco>(92);
    ui::registrarJanela<frmRelLote>(101);
    ui::registrarJanela<frmRelILote>(102);
    ui::registrarJanela<frmReCPr>(109);
    ui::registrarJanela<frmAuEst>(117);
}
