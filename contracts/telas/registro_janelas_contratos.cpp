/*
 * Makes the window classes of the contracts subsystem known to the platform, in one run of
 * ui::registrarJanela calls. Most pass a number tied to the screen's rights; the number may
 * repeat, as 73 does, so only the type tells one window from another.
 */
#include "contracts/telas/registro_janelas_contratos.h"

#include "contracts/telas/cadastros_servico.h"
#include "contracts/telas/frmCoCon.h"
#include "contracts/telas/frmConPa.h"
#include "contracts/telas/frmConVi.h"
#include "contracts/telas/frmContG.h"
#include "contracts/telas/frmCobra.h"
#include "contracts/telas/frmContr.h"
#include "contracts/telas/frmImpCto.h"
#include "contracts/telas/frmRelAR.h"
#include "contracts/telas/frmRelcon.h"
#include "contracts/telas/frmProcServ.h"
#include "contracts/telas/frmSMensal.h"
#include "contracts/telas/frmSerMe.h"
#include "contracts/telas/frmServi.h"
#include "contracts/telas/frmTGar.h"
#include "contracts/telas/frmTiObj.h"
#include "contracts/telas/frmcCont.h"
#include "platform/ui/janelas.h"

void gfRegistrarJanelasContratos()
{
    // This class and frmSGrSe have no header of their own name above; their declarations come in
    // through one of the other includes.
    ui::registrarJanela<frmGServ>(45);
    ui::registrarJanela<frmSGrSe>(46);
    ui::registrarJanela<frmServi>(47);
    ui::registrarJanela<frmTiObj>(52);
    ui::registrarJanela<frmTGar>(59);
    ui::registrarJanela<frmContr>(73);
    ui::registrarJanela<frmContG>(96);
    // The installment dialog writes with the rights of the contract screen that opens it.
    ui::registrarJanela<frmConPa>(73);
    ui::registrarJanela<frmSerMe>(95);
    ui::registrarJanela<frmProcServ>(144);
    ui::registrarJanela<frmSMensal>(138);
    ui::registrarJanela<frmcCont>(187);
    // No number is passed for this window or the next two, so this call ties them to no screen.
    ui::registrarJanela<frmCoCon>();
    ui::registrarJanela<frmCoCoG>();
    ui::registrarJanela<frmConVi>();
    ui::registrarJanela<frmRelAR>(82);
    ui::registrarJanela<frmCobra>(94);
    ui::registrarJanela<frmRelcon>(103);
    // The choice of the contract's side has no screen of its own.
    ui::registrarJanela<frmImpCto>();
}
