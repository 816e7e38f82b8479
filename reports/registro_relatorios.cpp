/*
 * Ties each report window class to the number, or other key, under which the program opens it. A
 * new report window needs its include and a registration line here; stock reports go through their
 * own function, called from the middle of the list.
 */
#include "reports/registro_relatorios.h"

#include "reports/telas/frmReCon.h"
#include "reports/telas/frmReExtr.h"
#include "reports/telas/frmAnaGraf.h"
#include "reports/telas/frmGFcx.h"
#include "reports/telas/frmGGer.h"
#include "reports/telas/frmReFlx.h"
#include "reports/telas/frmRBLanc.h"
#include "reports/telas/frmRLanc.h"
#include "reports/telas/frmRelAF.h"
#include "reports/telas/frmRelFi.h"
#include "reports/telas/frmRelCV.h"
#include "reports/telas/frmReOco.h"
#include "reports/telas/frmRelCl.h"
#include "reports/telas/frmRelDF.h"
#include "reports/telas/frmRelOS.h"
#include "reports/telas/frmRelPl.h"
#include "reports/telas/frmRelVe.h"
#include "reports/telas/frmRelRq.h"
#include "reports/telas/frmReACV.h"
#include "reports/telas/frmRelCP.h"
#include "reports/telas/frmRelIC.h"
#include "reports/telas/frmRelML.h"
#include "reports/telas/frmRelPr.h"
#include "reports/telas/frmRelProAnual.h"
#include "reports/telas/registro_estoque.h"
#include "platform/ui/janelas.h"

void gfRegistrarJanelasRelatorios()
{
    // The template argument names the window class and the call argument its number. The numbers
    // in this list are all different, and a new one should stay so.
    ui::registrarJanela<frmRelPl>(39);
    ui::registrarJanela<frmReOco>(83);
    ui::registrarJanela<frmRelRq>(108);
    ui::registrarJanela<frmReFlx>(110);
    ui::registrarJanela<frmGFcx>(114);
    ui::registrarJanela<frmGGer>(160);
    ui::registrarJanela<frmAnaGraf>();
    ui::registrarJanela<frmRelDF>(63);
    ui::registrarJanela<frmReExtr>(105);
    // No include above bears this window's name: its class arrives through one of the other
    // headers, so an include that looks unneeded may be the one declaring it.
    ui::registrarJanela<frmReFlu>(104);
    // This window, frmRelCl and frmRelOS pass kTelaPeloNome in place of a number.
    ui::registrarJanela<frmReCon>(ui::kTelaPeloNome);
    ui::registrarJanela<frmRLanc>(106);
    ui::registrarJanela<frmRBLanc>(107);
    ui::registrarJanela<frmRelAF>(41);
    ui::registrarJanela<frmRelFi>(40);
    ui::registrarJanela<frmRelCV>(78);
    ui::registrarJanela<frmRelPr>(20);
    ui::registrarJanela<frmRelCP>(55);
    ui::registrarJanela<frmRelIC>(56);
    ui::registrarJanela<frmRelML>(64);
    ui::registrarJanela<frmReACV>(111);
    ui::registrarJanela<frmRelProAnual>(122);
    gfRegistrarJanelasRelatoriosEstoque();
    ui::registrarJanela<frmRelVe>(23);
    ui::registrarJanela<frmRelCl>(ui::kTelaPeloNome);
    ui::registrarJanela<frmRelOS>(ui::kTelaPeloNome);
}
