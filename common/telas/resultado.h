#pragma once
// Shows what a core save answered: a failure's text in the status bar, an unexpected
// error's description in the error box titled with the login name, a refused field's
// text in a box with the focus put back on that control.
#include "common/gravacao.h"

class QWidget;

namespace comum {

// Answers r.ok, so a screen can write `if (!mostrarResultado(r, this)) return;`.
bool mostrarResultado(const Resultado& r, QWidget* pwJanela = nullptr);

} // namespace comum
