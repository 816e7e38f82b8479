#pragma once
// Fixture of the product windows: the window fixture with the product registers
// seeded and the product helpers.
#include "products/tests/apoio_teste.h"
#include "schema/fixture/janela_teste.h"

namespace produtos::teste {

using TesteTelasProdutos = ComProdutos<schema::teste::TesteJanela>;

} // namespace produtos::teste
