#pragma once
// Messages in the first panel of the main window's status bar, always after one blank.
#include <QString>

// Puts " " + psTexto into the status bar; an empty text leaves a single blank,
// which is how the bar is cleared. Failures reach the caller.
void gfMostrarMensagemRodape(const QString& psTexto);
// The same, reporting a failure in the error box; true when it completed.
bool gfExibirMensagemRodape(const QString& psTexto);
