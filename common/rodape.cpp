/*
 * Writes status bar messages, in one version that lets exceptions out and one that turns them into
 * an error box and a false result.
 */
#include "common/rodape.h"

#include "common/mensagemerro.h"
#include "platform/ui/servicos.h"

#include <exception>

void gfMostrarMensagemRodape(const QString& psTexto)
{
    ui::servicos().definirTextoRodape(QLatin1Char(' ') + psTexto);
}

bool gfExibirMensagemRodape(const QString& psTexto)
{
    try {
        gfMostrarMensagemRodape(psTexto);
        return true;
    } catch (const std::exception& e) {
        gfExibirMensagemErro(QString::fromUtf8(e.what()), nullptr, QStringLiteral("gfExibirMensagemRodape"),
                             QStringLiteral("Padrao"));
        return false;
    }
}
