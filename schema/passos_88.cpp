// Version 88: the months a fixed monthly service was billed for, one row per record and month
// under a unique index, so that a second run of the month (on this workstation or another)
// bills nothing again.
#include "schema/passos.h"

#include "platform/db/recordset.h"
#include "schema/passos_34a81_apoio.h"

namespace schema {

namespace {

void msVersao88(ContextoPasso& c)
{
    if (!c.dialetoAccess() && !c.dialetoSqlServer()) return;
    const DialetoPasso d = c.dialetoAccess() ? DialetoPasso::Access : DialetoPasso::SqlServer;
    c.sql(sqlCriarTabela(d, 88, QStringLiteral("ServicoMensalFaturamento"),
                         {{QStringLiteral("ServicoMensalFaturamentoID"), QStringLiteral("CHAVE")},
                          {QStringLiteral("ServicoMensalID"), QStringLiteral("LONG NOT NULL")},
                          {QStringLiteral("Competencia"), QStringLiteral("LONG NOT NULL")},
                          {QStringLiteral("TransacaoID"), QStringLiteral("LONG NOT NULL")},
                          {QStringLiteral("UnidadeOperacionalID"), QStringLiteral("LONG")}}));
    c.sql(QStringLiteral("CREATE UNIQUE INDEX IX_ServicoMensalFaturamento_Competencia ON ServicoMensalFaturamento "
                         "(ServicoMensalID, Competencia)"));
}

} // namespace

FuncaoPasso passos88(int versao) { return versao == 88 ? msVersao88 : nullptr; }

} // namespace schema
