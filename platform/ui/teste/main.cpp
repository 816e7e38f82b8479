// The main of every screen test program: the offscreen QApplication exists before
// any fixture (and before the cases' processes are forked), so the database fixture
// finds it and makes no application of its own.
#include "platform/casos/casos_em_processos.h"
#include "platform/ui/teste/tela.h"

int main(int argc, char** argv)
{
    ui::teste::prepararTelas(argc, argv);
    return casos::executar(argc, argv);
}
