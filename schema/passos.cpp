#include "schema/passos.h"

namespace schema {

FuncaoPasso passoVersao(int versao)
{
    if (versao < 2 || versao > kVersaoPrograma) return nullptr;
    for (auto faixa : {passos02a13, passos14a33, passos34a60, passos61a72, passos73a81})
        if (FuncaoPasso passo = faixa(versao)) return passo;
    return nullptr;
}

} // namespace schema
