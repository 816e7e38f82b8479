// Version 104: the day a range of NF-e numbers was voided, so that the month's Sintegra
// file books the voided numbers of that month.
#include "schema/passos.h"

#include "schema/passos_34a81_apoio.h"

namespace schema {

namespace {

void msVersao104(ContextoPasso& c)
{
    if (!existeColuna(c, QStringLiteral("NotaFiscalInutilizada"), QStringLiteral("DataInutilizacao")))
        c.sql(adicionar(QStringLiteral("NotaFiscalInutilizada"), QStringLiteral("DataInutilizacao"),
                        QStringLiteral("DATE")));
}

} // namespace

FuncaoPasso passos104(int versao) { return versao == 104 ? msVersao104 : nullptr; }

} // namespace schema
