#include "nfe_gerenciador/auditoria_nfe.h"

#include "common/direitos_tela.h"
#include "common/globais.h"
#include "common/log_sistema.h"

void gfAuditarJobNFe(const QString& psTela, long plTransacaoID, const QString& psResposta)
{
    gfGravarLogSistema(psTela, QStringLiteral("NFe"), gdtDataTrabalho, plTransacaoID, 0, psResposta.simplified().left(255));
}

qint16 gfPermissaoGerenciadorNFe()
{
    if (glGrupoUsuarioID == klGrupoAdministrador)
        return 1;
    return gfLerDireitoTelaPorNome(glGrupoUsuarioID, QStringLiteral("frmNFeGerenciador")).gravar ? 1 : 0;
}
