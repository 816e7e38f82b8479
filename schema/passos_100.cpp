// Version 100: the exit a transfer between units was made from, on the entry it gave the
// receiving unit (Transacao.TransacaoTransferidaID), under a unique index, so that one exit is
// transferred once, whatever its invoice, even by two workstations at the same moment.
// Every other transaction keeps Null and stays outside the index.
#include "schema/passos.h"

#include "platform/db/recordset.h"
#include "schema/passos_34a81_apoio.h"

namespace schema {

namespace {

const QString kIndiceTransferida = QStringLiteral("IX_Transacao_TransacaoTransferidaID");

bool indiceTransferidaExiste(ContextoPasso& c)
{
    const QString sql =
        c.dialetoAccess()
            ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND LOWER(name) = ?")
            : QStringLiteral("SELECT COUNT(*) FROM sys.indexes WHERE LOWER(name) = ?");
    db::Recordset rs = c.conexao().consultar(sql, {kIndiceTransferida.toLower()});
    return !rs.eof() && rs.campo(0).toLongLong() > 0;
}

void msVersao100(ContextoPasso& c)
{
    if (!existeColuna(c, QStringLiteral("Transacao"), QStringLiteral("TransacaoTransferidaID")))
        c.sql(adicionar(QStringLiteral("Transacao"), QStringLiteral("TransacaoTransferidaID"), QStringLiteral("LONG")));
    if (!c.dialetoAccess() && !c.dialetoSqlServer()) return;
    if (indiceTransferidaExiste(c)) return;
    const QString filtro = c.dialetoAccess() ? QString() : QStringLiteral(" WHERE TransacaoTransferidaID IS NOT NULL");
    c.sql(QStringLiteral("CREATE UNIQUE INDEX %1 ON Transacao (TransacaoTransferidaID)%2")
              .arg(kIndiceTransferida, filtro));
}

} // namespace

FuncaoPasso passos100(int versao) { return versao == 100 ? msVersao100 : nullptr; }

} // namespace schema
