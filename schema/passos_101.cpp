// Version 101: the month closing gets its screen row (the reversal has had one since version 13),
// and the administrators' group the use of both, now that the financial menu opens them.
#include "schema/passos.h"

#include "platform/db/recordset.h"
#include "schema/passos_34a81_apoio.h"

namespace schema {

namespace {

long contarDoPasso101(ContextoPasso& c, const QString& sql, const QVariantList& par)
{
    db::Recordset rs = c.conexao().consultar(sql, par);
    return rs.eof() || rs.campo(0).isNull() ? 0 : long(rs.campo(0).toLongLong());
}

void msVersao101(ContextoPasso& c)
{
    const QString fechamento = QStringLiteral("frmFecLt");
    if (contarDoPasso101(c, QStringLiteral("SELECT COUNT(*) FROM Tela WHERE NomeForm = ?"), {fechamento}) == 0) {
        const long proxima = contarDoPasso101(c, QStringLiteral("SELECT MAX(TelaID) FROM Tela"), {}) + 1;
        c.sql(sqlInserirTela(int(proxima), QStringLiteral("Fechamento do Mês - Saldos"), fechamento));
    }
    for (const QString& nome : {fechamento, QStringLiteral("frmRFech")}) {
        const long tela =
            contarDoPasso101(c, QStringLiteral("SELECT MIN(TelaID) FROM Tela WHERE NomeForm = ?"), {nome});
        if (tela <= 0
            || contarDoPasso101(c, QStringLiteral("SELECT COUNT(*) FROM GrupoUsuario WHERE GrupoUsuarioID = 1"), {})
                   == 0
            || contarDoPasso101(c, QStringLiteral("SELECT COUNT(*) FROM Tela_GrupoUsuario WHERE TelaID = ? AND "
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

FuncaoPasso passos101(int versao) { return versao == 101 ? msVersao101 : nullptr; }

} // namespace schema
