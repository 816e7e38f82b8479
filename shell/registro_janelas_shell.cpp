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
    gfDefinirValidacaoUsuario([] { gfMostrarValidacaoUsuario(); });
}
