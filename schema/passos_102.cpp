// Version 102: the decimals of unit values, which no step ever set. Left empty they were read
// as whole numbers, and the first sale of a new database stored 19,90 as 20,00.
#include "schema/passos.h"

namespace schema {

namespace {

void msVersao102(ContextoPasso& c)
{
    // A database whose user already chose the decimals keeps them.
    c.sql(QStringLiteral(
        "UPDATE Configuracao SET QuantidadeCasasValorUnitario = 5 WHERE QuantidadeCasasValorUnitario IS NULL"));
}

} // namespace

FuncaoPasso passos102(int versao) { return versao == 102 ? msVersao102 : nullptr; }

} // namespace schema
