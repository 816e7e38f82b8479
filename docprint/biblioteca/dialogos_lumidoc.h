#pragma once
// The library's own dialogs, for a host that brings none: Qt message boxes
// whose buttons read "&Ok", "&Cancelar", "&Sim", "&Não" on a screen; with no
// screen to show them on (offscreen), the messages go to standard error and
// every prompt takes its default or is cancelled, so that no call waits on a
// box nobody can see.
#include "platform/ui/dialogos.h"

namespace lumidoc {

// The seam for this call; valid until the next call.
ui::Dialogos& dialogosDaBiblioteca();

// Ends a call of the exports before it starts: the message as the call's own
// messages go (the library's dialogs), and false.
bool recusarChamada(const QString& mensagem);

} // namespace lumidoc
