#include "nfe_gerenciador/justificativa_nfe.h"

#include "platform/nfe/servico/eventos.h"

namespace nfegerenciador {

QString textoEnviadoEvento(const QString& psTexto) { return sefaz::textoDeUmaLinha(psTexto); }

bool gfTamanhoEventoValido(const QString& psTexto, int piMaximo)
{
    const qsizetype n = textoEnviadoEvento(psTexto).size();
    return n >= kiMinimoJustificativa && n <= piMaximo;
}

} // namespace nfegerenciador
