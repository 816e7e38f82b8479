#include "nfe/registro_nfe.h"

#include "platform/registro/registro.h"

QString gfLerRegistro(long plRaiz, const QString& psChave, const QString& psNome)
{
    if (plRaiz != HKEY_CURRENT_USER) return {};
    try {
        const std::optional<QString> v = registro::Registro().ler(psChave, psNome);
        if (!v) return {};
        const qsizetype nulo = v->indexOf(QChar(0));
        return nulo < 0 ? *v : v->left(nulo);
    } catch (const registro::ErroRegistro&) {
        return {};
    }
}
