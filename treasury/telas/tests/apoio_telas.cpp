#include "treasury/telas/tests/apoio_telas.h"

#include "platform/ui/janelas.h"
#include "treasury/telas/registro_janelas_tesouraria.h"

namespace {

// Each treasury window checks the screen it is registered with, as in the program.
const bool telasConhecidas = (ui::registrarSomenteTelas(gfRegistrarJanelasTesouraria), true);

} // namespace
