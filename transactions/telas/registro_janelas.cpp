#include "transactions/telas/registro_janelas.h"

#include "shell/janelas.h"
#include "transactions/telas/frmCondP.h"
#include "transactions/telas/frmMsnRe.h"
#include "transactions/telas/frmNatur.h"
#include "transactions/telas/frmPesNatur.h"

void gfRegistrarJanelasTransacoes()
{
    gfRegistrarJanela<frmNatur>(QStringLiteral("frmNatur"));
    gfRegistrarJanela<frmPesNatur>(QStringLiteral("frmPesNatur"));
    gfRegistrarJanela<frmCondP>(QStringLiteral("frmCondP"));
    gfRegistrarJanela<frmMsnRe>(QStringLiteral("frmMsnRe"));
}
