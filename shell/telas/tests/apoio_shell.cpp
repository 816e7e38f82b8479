#include "platform/ui/janelas.h"
#include "shell/registro_janelas_shell.h"

namespace {

// Each shell window checks the screen it is registered with, as in the program.
const bool telasConhecidas = (ui::registrarSomenteTelas(gfRegistrarJanelasControleAcesso), true);

} // namespace
