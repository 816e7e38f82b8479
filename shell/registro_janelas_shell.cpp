#include "shell/registro_janelas_shell.h"

#include "common/tela.h"
#include "shell/frmBack.h"
#include "shell/frmConfi.h"
#include "shell/frmGUsua.h"
#include "shell/frmLibAdm.h"
#include "shell/frmPermissao.h"
#include "shell/frmUsuar.h"
#include "shell/frmasenh.h"
#include "shell/janelas.h"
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
    gfRegistrarJanela<frmUsuar>(QStringLiteral("frmUsuar"));
    gfRegistrarJanela<frmasenh>(QStringLiteral("frmasenh"));
    gfRegistrarJanela<frmGUsua>(QStringLiteral("frmGUsua"));
    gfRegistrarJanela<frmPermissao>(QStringLiteral("frmPermissao"));
    gfRegistrarJanela<frmBack>(QStringLiteral("frmBack"));
    gfRegistrarJanela<frmValSe>(QStringLiteral("frmValSe"));
    gfRegistrarJanela<frmLibAdm>(QStringLiteral("frmLibAdm"));
    gfRegistrarJanela<frmConfi>(QStringLiteral("frmConfi"));
    gfRegistrarJanela<frmCVersao>(QStringLiteral("frmCVersao"));
    gfRegistrarJanela<frmSob>(QStringLiteral("frmSob"));
    gfRegistrarJanela<frmSupor>(QStringLiteral("frmSupor"));
    gfRegistrarJanela<frmAjuda>(QStringLiteral("frmAjuda"));
    gfRegistrarJanela<frmNatal>(QStringLiteral("frmNatal"));
    gfRegistrarJanela<frmSelImpr>(QStringLiteral("frmSelImpr"));
    gfRegistrarJanela<frmPGene>(QStringLiteral("frmPGene"));
    gfRegistrarJanela<frmVariavel>(QStringLiteral("frmVariavel"));
    gfRegistrarJanela<frmLocPasta>(QStringLiteral("frmLocPasta"));
    gfRegistrarJanela<frmExtraBox>(QStringLiteral("frmExtraBox"));
    gfDefinirValidacaoUsuario([] { gfMostrarValidacaoUsuario(); });
}
