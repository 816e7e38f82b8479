#pragma once
// The C++ face of libLumidoc.so for a host written in C++ (the NF-e service):
// the same calls as the C exports, with the host's dialog seam and settings.
#include "docprint/biblioteca/lumidoc.h"

#include <QString>
#include <optional>

namespace registro {
class Registro;
}
namespace ui {
class Dialogos;
}

namespace lumidoc {

struct Ambiente {
    ui::Dialogos* dialogos = nullptr;             // nullptr: the library's own dialogs
    const registro::Registro* registro = nullptr; // nullptr: the user's settings store
};

LUMIDOC_EXPORTA bool ImprimeDanfe(const QString& xml, const std::optional<QString>& pdf, int tipoSaida,
                                  bool contingencia, const QString& registroDpec, const Ambiente& ambiente = {});
LUMIDOC_EXPORTA bool ImprimeDPEC(const QString& xml, const std::optional<QString>& pdf, int tipoSaida,
                                 const QString& registroDpec, const Ambiente& ambiente = {});

// The correction letter of an event distribution file (procEventoNFe of a CC-e).
LUMIDOC_EXPORTA bool ImprimeCCe(const QString& xml, const std::optional<QString>& pdf, int tipoSaida,
                                const Ambiente& ambiente = {});

// The FCI remittance file of an NF-e's items.
LUMIDOC_EXPORTA bool CarregaFCI(const QString& xml, const QString& arquivo, const Ambiente& ambiente = {});

} // namespace lumidoc
