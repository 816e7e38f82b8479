// Version 108: one correction letter per sequence of an NF-e, under a unique index on
// (NotaFiscalCCe.NotaFiscalID, Sequencia), so that two workstations writing a letter for the
// same NF-e at once can never record the same sequence. A database already holding such a
// pair keeps it and goes without the index rather than stopping the upgrade.
#include "schema/passos.h"

#include "platform/db/recordset.h"

namespace schema {

namespace {

const QString kIndiceSequenciaCCe = QStringLiteral("IX_NotaFiscalCCe_NotaFiscalID_Sequencia");

long long contarCCe(ContextoPasso& c, const QString& sql, const QVariantList& parametros = {})
{
    db::Recordset rs = c.conexao().consultar(sql, parametros);
    return rs.eof() ? 0 : rs.campo(0).toLongLong();
}

void msVersao108(ContextoPasso& c)
{
    if (!c.dialetoAccess() && !c.dialetoSqlServer()) return;
    const QString existe =
        c.dialetoAccess()
            ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND LOWER(name) = ?")
            : QStringLiteral("SELECT COUNT(*) FROM sys.indexes WHERE LOWER(name) = ?");
    if (contarCCe(c, existe, {kIndiceSequenciaCCe.toLower()}) > 0) return;
    if (contarCCe(c, QStringLiteral("SELECT COUNT(*) FROM (SELECT NotaFiscalID FROM NotaFiscalCCe GROUP BY "
                                    "NotaFiscalID, Sequencia HAVING COUNT(*) > 1) Repetidas"))
        > 0)
        return;
    c.sql(QStringLiteral("CREATE UNIQUE INDEX %1 ON NotaFiscalCCe (NotaFiscalID, Sequencia)").arg(kIndiceSequenciaCCe));
}

} // namespace

FuncaoPasso passos108(int versao) { return versao == 108 ? msVersao108 : nullptr; }

} // namespace schema
