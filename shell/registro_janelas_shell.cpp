#include "shell/registro_janelas_shell.h"

#include "common/telas/tela.h"
#include "shell/telas/frmBack.h"
#include "shell/telas/frmConfi.h"
#include "shell/telas/frmGUsua.h"
#include "shell/telas/frmLibAdm.h"
#include "shell/telas/frmPermissao.h"
#include "shell/telas/frmUsuar.h"
#include "shell/telas/frmasenh.h"
#include "shell/janelas.h"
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
