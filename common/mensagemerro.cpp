#include "common/mensagemerro.h"

#include "common/avisos_adiados.h"
#include "common/globais.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/servicos.h"

QString gfTextoMensagemErro(const QString& psDescricao, const QString& psRotina, const QString& psModulo)
{
    const QChar cr(13);
    return QStringLiteral("Informe esta mensagem de erro para a Vantorel: ") + cr + cr + QStringLiteral("Função: ") + psRotina + cr + QStringLiteral("Módulo: ") + psModulo + cr + cr + psDescricao;
}

void gfExibirMensagemErro(const QString& psDescricao, QWidget*, const QString& psRotina,
                          const QString& psModulo)
{
    // An hourglass left by the failed routine must not stay over the box. The busy
    // pointer is the application's, the form's included, so one call puts it away.
    ui::servicos().definirCursorOcupado(false);
    comum::mostrarAviso(gfTextoMensagemErro(psDescricao, psRotina, psModulo), ui::Icone::Critico, gsUsuario);
}
