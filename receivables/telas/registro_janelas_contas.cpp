#include "receivables/telas/registro_janelas_contas.h"

#include "receivables/telas/frmLimite.h"
#include "receivables/telas/frmProce.h"
#include "shell/inicializacao.h"
#include "shell/janelas.h"

void gfRegistrarJanelasContas()
{
    gfRegistrarJanela<frmProce>(QStringLiteral("frmProce"));
    gfRegistrarJanela<frmLimite>(QStringLiteral("frmLimite"));
    gfDefinirProcessamentoDiario(gfExecutarProcessamentoDiario);
}
