#include "parties/registro_janelas.h"

#include "parties/telas/cadastros_diversos.h"
#include "parties/telas/frmBCli.h"
#include "parties/telas/frmCoHis.h"
#include "parties/telas/frmConsultarCadastrosNet.h"
#include "parties/telas/frmHistObs.h"
#include "parties/telas/frmcli.h"
#include "parties/telas/localidades.h"
#include "platform/ui/janelas.h"

void gfRegistrarJanelasPessoas()
{
    ui::registrarJanela<frmcli>(2);
    ui::registrarJanela<frmBCli>(159);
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
}
