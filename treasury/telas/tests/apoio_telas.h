#pragma once
// Fixture of the treasury screens: the treasury test database and main-window
// double, the forms destroyed at the end of each test, and the save and delete
// confirmations answered yes.
#include "platform/ui/formulario.h"
#include "platform/ui/teste/tela.h"
#include "treasury/tests/apoio_tesouraria.h"

namespace tesouraria::teste {

class TesteTelaTesouraria : public TesteTesouraria {
protected:
    static void SetUpTestSuite() { ui::teste::garantirAplicacao(); }
    void TearDown() override
    {
        ui::destruirFormularios();
        TesteTesouraria::TearDown();
    }
    void confirmarGravacao()
    {
        roteiro().esperarMensagem(QStringLiteral("Confirma a gravação ?"), ui::Resposta::Sim);
    }
    void confirmarExclusao()
    {
        roteiro().esperarMensagem(QStringLiteral("Confirma a exclusão ?"), ui::Resposta::Sim);
    }
    QString rodape() const { return janela.rodape.trimmed(); }
};

} // namespace tesouraria::teste
