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

// Creates the offscreen application once per test program (widgets need one).
void garantirAplicacao();

} // namespace ui::teste
