// Version 88: a sequence column on the draft printout's work rows, so that the rows are read
// back in the order they were written (group headings, titles, lines, installments).
#include "schema/passos.h"

#include "schema/passos_34a81_apoio.h"

namespace schema {

namespace {

void msVersao88(ContextoPasso& c)
{
    c.sql(adicionar(QStringLiteral("RelatorioOrcamento"), QStringLiteral("Sequencia"), QStringLiteral("LONG")));
}

} // namespace

FuncaoPasso passos88(int versao) { return versao == 88 ? msVersao88 : nullptr; }

} // namespace schema
