#pragma once
// A box the user only acknowledges (OK, no answer), raised by a step inside a save
// frame on goConexao, waits for the frame to end: it is shown after the rollback or
// the commit, so no other workstation waits on the user. Outside a frame it is shown
// at once. A question cannot wait: ask it before the frame opens.
#include "platform/ui/dialogos.h"

#include <QString>

namespace comum {

void mostrarAviso(const QString& psTexto, ui::Icone pIcone, const QString& psTitulo);

} // namespace comum
