// Version 93: the time columns of the production control's printout widened, so that the
// appointments block's titles ("Hr.Inicio", "Hr.Termino", "Horas Total") fit like its times.
#include "schema/passos.h"

namespace schema {

namespace {

void msVersao93(ContextoPasso& c)
{
    for (const char* coluna : {"APHoraInicio", "APHoraTermino", "APHoraTotal"})
        c.sql(QStringLiteral("ALTER TABLE RelatorioCtrProducao ALTER COLUMN %1 TEXT(20)").arg(QLatin1String(coluna)));
}

} // namespace

FuncaoPasso passos93(int versao) { return versao == 93 ? msVersao93 : nullptr; }

} // namespace schema
