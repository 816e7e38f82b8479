#include "reports/registro_relatorios.h"

#include "reports/telas/frmReFlx.h"
#include "reports/telas/frmRBLanc.h"
#include "reports/telas/frmRLanc.h"
#include "reports/telas/frmReOco.h"
#include "reports/telas/frmRelCl.h"
#include "reports/telas/frmRelOS.h"
#include "reports/telas/frmRelPl.h"
#include "reports/telas/frmRelVe.h"
#include "reports/telas/frmRelRq.h"
#include "platform/ui/janelas.h"

void gfRegistrarJanelasRelatorios()
{
    ui::registrarJanela<frmRelPl>(39);
    ui::registrarJanela<frmReOco>(83);
    ui::registrarJanela<frmRelRq>(108);
    ui::registrarJanela<frmReFlx>(110);
    ui::registrarJanela<frmRLanc>(106);
    ui::registrarJanela<frmRBLanc>(107);
    ui::registrarJanela<frmRelVe>(23);
    ui::registrarJanela<frmRelCl>(ui::kTelaPeloNome);
    ui::registrarJanela<frmRelOS>(ui::kTelaPeloNome);
}
