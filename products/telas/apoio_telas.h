#pragma once
// What the product screens share: a failed check of the cores shown as the shared
// field checks show theirs, and the error box.
#include "products/checagem.h"

#include <QString>

class QWidget;

namespace produtos::telas {

// Nothing failed: true. Otherwise a beep, the named label turns red, the message goes to
// the status bar (and to a box for beginners), the named field gets the focus: false.
// Labels a former failure painted red turn black again first.
bool aprovar(QWidget* poFormulario, const Checagem& pcChecagem);

// An error box titled with the user's login name.
void avisarErro(const QString& psMensagem);

} // namespace produtos::telas
