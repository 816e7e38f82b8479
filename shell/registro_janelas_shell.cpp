#include "shell/registro_janelas_shell.h"

#include "shell/telas/frmBack.h"
#include "shell/telas/frmConfi.h"
#include "shell/telas/frmGUsua.h"
#include "shell/telas/frmLibAdm.h"
#include "shell/telas/frmPermissao.h"
#include "shell/telas/frmUsuar.h"
#include "shell/telas/frmasenh.h"
#include "platform/ui/janelas.h"
#include "shell/telas/frmAjuda.h"
#include "shell/telas/frmCVersao.h"
#include "shell/telas/frmExtraBox.h"
#include "shell/telas/frmLocPasta.h"
#include "shell/telas/frmNatal.h"
#include "shell/telas/frmPGene.h"
#include "shell/telas/frmSelImpr.h"
#include "shell/telas/frmSob.h"
#include "shell/telas/frmSupor.h"
#include "shell/telas/frmVariavel.h"

void gfRegistrarJanelasControleAcesso()
{
    ui::registrarJanela<frmUsuar>(194);
    ui::registrarJanela<frmasenh>();
    ui::registrarJanela<frmGUsua>(195);
    ui::registrarJanela<frmPermissao>();
    ui::registrarJanela<frmBack>(58);
    ui::registrarJanela<frmValSe>();
    ui::registrarJanela<frmLibAdm>();
    ui::registrarJanela<frmConfi>();
    ui::registrarJanela<frmCVersao>();
    ui::registrarJanela<frmSob>();
    ui::registrarJanela<frmSupor>();
    ui::registrarJanela<frmAjuda>();
    ui::registrarJanela<frmNatal>();
    ui::registrarJanela<frmSelImpr>();
    ui::registrarJanela<frmPGene>();
    ui::registrarJanela<frmVariavel>();
    ui::registrarJanela<frmLocPasta>(ui::kTelaPeloNome);
    ui::registrarJanela<frmExtraBox>();
}
