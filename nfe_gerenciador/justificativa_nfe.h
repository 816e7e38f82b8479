#pragma once
// The one length rule of the texts an event carries (cancellation, voiding and
// correction letter): counted as the component sends them, on one line with the
// blanks collapsed, so a text the window accepts is one the authority's schema takes.
#include <QString>

namespace nfegerenciador {

inline constexpr int kiMinimoJustificativa = 15;

// The text as it goes out.
QString textoEnviadoEvento(const QString& psTexto);
// Its sent length lies within the minimum and piMaximo.
bool gfTamanhoEventoValido(const QString& psTexto, int piMaximo);

} // namespace nfegerenciador
