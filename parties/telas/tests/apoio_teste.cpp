#include "parties/registro_janelas.h"
#include "platform/ui/janelas.h"

namespace {

// Each party window checks the screen it is registered with, as in the program.
const bool telasConhecidas = (ui::registrarSomenteTelas(gfRegistrarJanelasPessoas), true);

} // namespace
