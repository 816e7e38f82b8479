#include "platform/ui/cursor_ocupado.h"

#include "platform/ui/servicos.h"

namespace ui {

namespace {
int gProfundidade = 0;
} // namespace

CursorOcupado::CursorOcupado(bool ativo) : ativo_(ativo)
{
    if (ativo_ && gProfundidade++ == 0)
        servicos().definirCursorOcupado(true);
}

CursorOcupado::~CursorOcupado()
{
    if (ativo_ && --gProfundidade == 0)
        servicos().definirCursorOcupado(false);
}

} // namespace ui
