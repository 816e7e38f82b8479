#include "treasury/telas/registro_janelas_tesouraria.h"

#include "shell/janelas.h"
#include "treasury/telas/cadastros_plano.h"
#include "treasury/telas/frmBanco.h"
#include "treasury/telas/frmCCust.h"
#include "treasury/telas/frmCaixa.h"
#include "treasury/telas/frmConta.h"
#include "treasury/telas/frmOrcamentaria.h"
#include "treasury/telas/frmPCGFi.h"
#include "treasury/telas/frmPPlan.h"
#include "treasury/telas/frmtmoed.h"

// The screen numbers (Tela) the access check finds each window by are noted beside it.
void gfRegistrarJanelasTesouraria()
{
    gfRegistrarJanela<frmBanco>(QStringLiteral("frmBanco"));               // 30
    gfRegistrarJanela<frmAdmCC>(QStringLiteral("frmAdmCC"));               // 48
    gfRegistrarJanela<frmConta>(QStringLiteral("frmConta"));               // 31
    gfRegistrarJanela<frmCaixa>(QStringLiteral("frmCaixa"));               // 32
    gfRegistrarJanela<frmCCust>(QStringLiteral("frmCCust"));               // 139
    gfRegistrarJanela<frmPCGFi>(QStringLiteral("frmPCGFi"));               // 93
    gfRegistrarJanela<frmGrCon>(QStringLiteral("frmGrCon"));               // 27
    gfRegistrarJanela<frmSGrCo>(QStringLiteral("frmSGrCo"));               // 28
    gfRegistrarJanela<frmPlCon>(QStringLiteral("frmPlCon"));               // 29
    gfRegistrarJanela<frmtmoed>(QStringLiteral("frmtmoed"));               // 11
    gfRegistrarJanela<frmOrcamentaria>(QStringLiteral("frmOrcamentaria")); // 129
    gfRegistrarJanela<frmPPlan>(QStringLiteral("frmPPlan"));               // modal picker, no access check
}
