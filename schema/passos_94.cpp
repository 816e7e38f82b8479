// Version 94: a row number on the resource-allocation report's work rows, so that the report
// reads them back in the order they were written (resource, projects, activities, separator).
#include "schema/passos.h"

#include "schema/passos_34a81_apoio.h"

namespace schema {

namespace {

void msVersao94(ContextoPasso& c)
{
    // Work rows of earlier runs have no number and no use.
    c.sql(QStringLiteral("DELETE FROM RelatorioAlocacao"));
    const QString tabela = QStringLiteral("RelatorioAlocacao");
    c.sql(adicionar(tabela, tabela + QStringLiteral("ID"), QStringLiteral("LONG")));
}

} // namespace

FuncaoPasso passos94(int versao) { return versao == 94 ? msVersao94 : nullptr; }

} // namespace schema
