#pragma once
// The scripted dialog seam bound to GoogleTest: an unexpected prompt fails the
// running test at once, and an expected prompt that never came fails it when
// the script goes out of scope. Installs itself as the seam while it lives.
#include "platform/ui/dialogos_roteiro.h"

namespace ui::teste {

class Roteiro : public DialogosRoteiro {
public:
    Roteiro();
    ~Roteiro() override;
    Roteiro(const Roteiro&) = delete;
    Roteiro& operator=(const Roteiro&) = delete;
};

// Creates a QCoreApplication once per test program where its main made none. Screen
// test programs get their offscreen QApplication from tv_ui_teste's main first.
void garantirAplicacao();

} // namespace ui::teste
