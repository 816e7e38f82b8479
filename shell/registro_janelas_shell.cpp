#include "shell/registro_janelas_shell.h"

#include "shell/frmBack.h"
#include "shell/frmConfi.h"
#include "shell/frmGUsua.h"
#include "shell/frmLibAdm.h"
#include "shell/frmPermissao.h"
#include "shell/frmUsuar.h"
#include "shell/frmasenh.h"
#include "platform/ui/janelas.h"
#include "shell/frmAjuda.h"
#include "shell/frmCVersao.h"
#include "shell/frmExtraBox.h"
#include "shell/frmLocPasta.h"
#include "shell/frmNatal.h"
#include "shell/frmPGene.h"
#include "shell/frmSelImpr.h"
#include "shell/frmSob.h"
#include "shell/frmSupor.h"
#include "shell/frmVariavel.h"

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
