#include "parties/registro_janelas.h"

#include "parties/telas/cadastros_diversos.h"
#include "parties/telas/frmAtiEx.h"
#include "parties/telas/frmEmprei.h"
#include "parties/telas/frmBCli.h"
#include "parties/telas/frmCAtiv.h"
#include "parties/telas/frmCRM.h"
#include "parties/telas/frmCRMCli.h"
#include "parties/telas/frmCoCli.h"
#include "parties/telas/frmCoHis.h"
#include "parties/telas/frmConsultarCadastrosNet.h"
#include "parties/telas/frmCorre.h"
#include "parties/telas/frmFunci.h"
#include "parties/telas/frmHistObs.h"
#include "parties/telas/frmImpCl.h"
#include "parties/telas/frmPPessoa.h"
#include "parties/telas/frmRelMa.h"
#include "parties/telas/frmRotei.h"
#include "parties/telas/frmTrans.h"
#include "parties/telas/frmcli.h"
#include "parties/telas/localidades.h"
#include "platform/ui/janelas.h"

void gfRegistrarJanelasPessoas()
{
    ui::registrarJanela<frmcli>(2);
    ui::registrarJanela<frmFunci>(3);
    ui::registrarJanela<frmTrans>(ui::kTelaPeloNome);
    ui::registrarJanela<frmBCli>(159);
    ui::registrarJanela<frmPPessoa>();
    ui::registrarJanela<frmCoCli>();
    ui::registrarJanela<frmConsultarCadastrosNet>();
    ui::registrarJanela<frmCoHis>();
    ui::registrarJanela<frmpais>(16);
    ui::registrarJanela<frmestad>(15);
    ui::registrarJanela<frmcidad>(14);
    ui::registrarJanela<frmbairr>(13);
    ui::registrarJanela<frmEstCi>(68);
    ui::registrarJanela<frmGraIn>(69);
    ui::registrarJanela<frmFunco>(72);
    ui::registrarJanela<frmativi>(142);
    ui::registrarJanela<frmTOcor>(81);
    ui::registrarJanela<frmEspecie>();
    ui::registrarJanela<frmPerio>(71);
    ui::registrarJanela<frmLocal>(75);
    ui::registrarJanela<frmProje>(74);
    ui::registrarJanela<frmHistObs>(193);
    ui::registrarJanela<frmRotei>(66);
    ui::registrarJanela<frmAtiEx>(70);
    // Checks the screen of the menu that opened the contract form.
    ui::registrarJanela<frmCAtiv>();
    ui::registrarJanela<frmCRMCli>(127);
    ui::registrarJanela<frmCRM>(80);
    ui::registrarJanela<frmRelMa>(51);
    ui::registrarJanela<frmCorre>(ui::kTelaPeloNome);
    // Opened with the transaction's id in glParametro1; no menu entry.
    ui::registrarJanela<frmEmprei>(ui::kTelaPeloNome);
    // Administrators only: the window checks that itself.
    ui::registrarJanela<frmImpCl>();
}
