#pragma once
// The screens' side of the seams, installed once by the program at start: the Qt
// dialogs become the seam that definirDialogos(nullptr) puts back, and the
// application's override cursor shows the busy pointer while no main window does.

namespace ui {

void instalarTelasQt();

} // namespace ui
