#include "platform/ui/janelas.h"
#include "products/telas/registro_janelas_produtos.h"

namespace {

// Each product window checks the screen it is registered with, as in the program.
const bool telasConhecidas = (ui::registrarSomenteTelas(gfRegistrarJanelasProdutos), true);

} // namespace
