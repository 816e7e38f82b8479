#include "platform/ui/janelas.h"
#include "reports/registro_relatorios.h"

namespace {

// Each report window checks the screen it is registered with, as in the program.
const bool telasConhecidas = (ui::registrarSomenteTelas(gfRegistrarJanelasRelatorios), true);

} // namespace
