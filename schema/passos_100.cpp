// Version 100: the month closing gets its screen row (the reversal has had one since version 13),
// and the administrators' group the use of both, now that the financial menu opens them.
#include "schema/passos.h"

#include "platform/db/recordset.h"
#include "schema/passos_34a81_apoio.h"

namespace schema {

namespace {

long contarDoPasso100(ContextoPasso& c, const QString& sql, const QVariantList& par)
{
    db::Recordset rs = c.conexao().consultar(sql, par);
    return rs.eof() || rs.campo(0).isNull() ? 0 : long(rs.campo(0).toLongLong());
}

void msVersao100(ContextoPasso& c)
{
    const QString fechamento = QStringLiteral("frmFecLt");
    if (contarDoPasso100(c, QStringLiteral("SELECT COUNT(*) FROM Tela WHERE NomeForm = ?"), {fechamento}) == 0) {
        const long proxima = contarDoPasso100(c, QStringLiteral("SELECT MAX(TelaID) FROM Tela"), {}) + 1;
        c.sql(sqlInserirTela(int(proxima), QStringLiteral("Fechamento do Mês - Saldos"), fechamento));
    }
    for (const QString& nome : {fechamento, QStringLiteral("frmRFech")}) {
        const long tela =
            contarDoPasso100(c, QStringLiteral("SELECT MIN(TelaID) FROM Tela WHERE NomeForm = ?"), {nome});
        if (tela <= 0
            || contarDoPasso100(c, QStringLiteral("SELECT COUNT(*) FROM GrupoUsuario WHERE GrupoUsuarioID = 1"), {})
                   == 0
            || contarDoPasso100(c, QStringLiteral("SELECT COUNT(*) FROM Tela_GrupoUsuario WHERE TelaID = ? AND "
                                                  "GrupoUsuarioID = 1"),
                                {qlonglong(tela)})
                   > 0)
            continue;
        c.sql(QStringLiteral("INSERT INTO Tela_GrupoUsuario (TelaID, GrupoUsuarioID, GravacaoExclusao, "
                             "PermitePesquisa, PermiteInclusao, PermiteAlteracao, PermiteExclusao) "
                             "VALUES (%1, 1, 1, 1, 1, 1, 1)")
                  .arg(tela));
    }
}

} // namespace

FuncaoPasso passos100(int versao) { return versao == 100 ? msVersao100 : nullptr; }

} // namespace schema
