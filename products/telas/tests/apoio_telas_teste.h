#pragma once
// Fixture of the product screens: the product test database with the offscreen
// application; windows left open are destroyed at the end of each test.
#include "products/tests/apoio_teste.h"

#include <QString>

namespace produtos::teste {

class TesteTelasProdutos : public TesteProdutos {
protected:
    static void SetUpTestSuite();
    void TearDown() override;

    // Expects "Confirma a gravação ?" / "Confirma a exclusão ?" answered yes.
    void confirmarGravacao();
    void confirmarExclusao();
};

} // namespace produtos::teste
