#include "treasury/tests/apoio_tesouraria.h"

namespace tesouraria::teste {

void TesteTesouraria::SetUp()
{
    TesteComBaseDados::SetUp();
    ui::definirServicos(&janela);
}

void TesteTesouraria::TearDown()
{
    falhas_.devolver();
    ui::definirServicos(nullptr);
    TesteComBaseDados::TearDown();
}

} // namespace tesouraria::teste
