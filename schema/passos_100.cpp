// Version 100: the day a range of NF-e numbers was voided, so that the month's Sintegra
// file books the voided numbers of that month.
#include "schema/passos.h"

#include "schema/passos_34a81_apoio.h"

namespace schema {

namespace {

void msVersao100(ContextoPasso& c)
{
    if (!existeColuna(c, QStringLiteral("NotaFiscalInutilizada"), QStringLiteral("DataInutilizacao")))
        c.sql(adicionar(QStringLiteral("NotaFiscalInutilizada"), QStringLiteral("DataInutilizacao"),
                        QStringLiteral("DATE")));
}

} // namespace

FuncaoPasso passos100(int versao) { return versao == 100 ? msVersao100 : nullptr; }

} // namespace schema
