#include "products/telas/tests/apoio_telas_teste.h"

#include "platform/ui/formulario.h"
#include "platform/ui/teste/tela.h"

namespace produtos::teste {

void TesteTelasProdutos::SetUpTestSuite() { ui::teste::garantirAplicacao(); }

void TesteTelasProdutos::TearDown()
{
    ui::destruirFormularios();
    ui::teste::processarEventos();
    TesteProdutos::TearDown();
}

void TesteTelasProdutos::confirmarGravacao() { roteiro().esperarMensagem(QStringLiteral("Confirma a gravação ?"), ui::Resposta::Sim); }
void TesteTelasProdutos::confirmarExclusao() { roteiro().esperarMensagem(QStringLiteral("Confirma a exclusão ?"), ui::Resposta::Sim); }

} // namespace produtos::teste
