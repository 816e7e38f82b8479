/*
 * Looks up a group's row for one screen by joining Tela_GrupoUsuario to Tela and copies its two
 * flags; both public readers share one query and differ in how they identify the screen.
 */
#include "common/direitos_tela.h"

#include "common/globais.h"
#include "platform/db/conexao.h"

#include <QVariant>

namespace {

DireitoTela lerDireito(const QString& psFiltro, const QVariant& pvTela, long plGrupoID)
{
    DireitoTela d;
    // psFiltro must be fixed text with one '?', since pvTela is bound first.
    db::Recordset rs = goConexao->consultar(
        "SELECT TG.GravacaoExclusao, TG.PermitePesquisa FROM Tela_GrupoUsuario TG "
        "INNER JOIN Tela T ON T.TelaID = TG.TelaID WHERE "
            + psFiltro + " AND TG.GrupoUsuarioID = ?",
        {pvTela, QVariant::fromValue<qlonglong>(plGrupoID)});
    // No row leaves all three rights false, for klGrupoAdministrador too.
    if (!rs.eof()) {
        d.acesso = true;
        d.gravar = rs.campo(0).toBool();
        d.pesquisar = rs.campo(1).toBool();
    }
    rs.fechar();
    return d;
}

} // namespace

DireitoTela gfLerDireitoTela(long plGrupoID, long plTelaID)
{
    return lerDireito(QStringLiteral("TG.TelaID = ?"), QVariant::fromValue<qlonglong>(plTelaID), plGrupoID);
}

DireitoTela gfLerDireitoTelaPorNome(long plGrupoID, const QString& psNomeForm)
{
    return lerDireito(QStringLiteral("T.NomeForm = ?"), psNomeForm.trimmed().toUpper(), plGrupoID);
}
