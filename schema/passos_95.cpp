// Version 95: a sequence column on the keyless work rows of the inventory, profit-margin, annual
// output and average-cost reports, so that the rows are read back in the order they were written.
#include "schema/passos.h"

#include "schema/passos_34a81_apoio.h"

namespace schema {

namespace {

void msVersao95(ContextoPasso& c)
{
    for (const char* tabela :
         {"RelatorioProduto", "RelatorioMargemLucro", "RelatorioMensalProduto", "RelatorioCustoMedio"})
        c.sql(adicionar(QString::fromLatin1(tabela), QStringLiteral("Sequencia"), QStringLiteral("LONG")));
}

} // namespace

FuncaoPasso passos95(int versao) { return versao == 95 ? msVersao95 : nullptr; }

} // namespace schema
