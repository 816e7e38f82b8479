#include "parties/registro_janelas.h"

#include "parties/telas/cadastros_diversos.h"
#include "parties/telas/frmBCli.h"
#include "parties/telas/frmCoHis.h"
#include "parties/telas/frmConsultarCadastrosNet.h"
#include "parties/telas/frmHistObs.h"
#include "parties/telas/frmcli.h"
#include "parties/telas/localidades.h"
#include "shell/janelas.h"

void gfRegistrarJanelasPessoas()
{
    gfRegistrarJanela<frmcli>(QStringLiteral("frmcli"));
    gfRegistrarJanela<frmBCli>(QStringLiteral("frmBCli"));
    gfRegistrarJanela<frmConsultarCadastrosNet>(QStringLiteral("frmConsultarCadastrosNet"));
    gfRegistrarJanela<frmCoHis>(QStringLiteral("frmCoHis"));
    gfRegistrarJanela<frmpais>(QStringLiteral("frmpais"));
    gfRegistrarJanela<frmestad>(QStringLiteral("frmestad"));
    gfRegistrarJanela<frmcidad>(QStringLiteral("frmcidad"));
    gfRegistrarJanela<frmbairr>(QStringLiteral("frmbairr"));
    gfRegistrarJanela<frmEstCi>(QStringLiteral("frmEstCi"));
    gfRegistrarJanela<frmGraIn>(QStringLiteral("frmGraIn"));
    gfRegistrarJanela<frmFunco>(QStringLiteral("frmFunco"));
    gfRegistrarJanela<frmativi>(QStringLiteral("frmativi"));
    gfRegistrarJanela<frmTOcor>(QStringLiteral("frmTOcor"));
    gfRegistrarJanela<frmEspecie>(QStringLiteral("frmEspecie"));
    gfRegistrarJanela<frmPerio>(QStringLiteral("frmPerio"));
    gfRegistrarJanela<frmLocal>(QStringLiteral("frmLocal"));
    gfRegistrarJanela<frmProje>(QStringLiteral("frmProje"));
    gfRegistrarJanela<frmHistObs>(QStringLiteral("frmHistObs"));
}
