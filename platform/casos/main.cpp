#include "platform/casos/casos_em_processos.h"

int main(int argc, char** argv) { return casos::executar(argc, argv); }
