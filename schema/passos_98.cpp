// Version 98: a sequence column on the keyless work rows of the simple cash flow, the financial
// analysis and the financial situation, so that the rows are read back in the order they were written.
#include "schema/passos.h"

#include "schema/passos_34a81_apoio.h"

namespace schema {

namespace {

void msVersao98(ContextoPasso& c)
{
    for (const char* tabela : {"RelatorioFluxoCaixa", "RelatorioAnaliseFinanceira", "RelatorioLancamento"})
        c.sql(adicionar(QString::fromLatin1(tabela), QStringLiteral("Sequencia"), QStringLiteral("LONG")));
}

} // namespace

FuncaoPasso passos98(int versao) { return versao == 98 ? msVersao98 : nullptr; }

} // namespace schema
