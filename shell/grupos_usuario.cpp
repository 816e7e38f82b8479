/*
 * Writes user groups and their rights on screens and units. Each public write first turns away the
 * administrator group, then sends its statements through gfExecutarSQL with the caller's
 * permission. Deletions and changes of rights run inside emTransacaoGrupos, where each statement
 * runs only if the one before gave kSqlExecutado. Rights are replaced by deleting the row and
 * inserting it again, so a missing row means no access.
 */
#include "shell/grupos_usuario.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "common/gravacao.h"
#include "platform/db/conexao.h"

#include <QVariant>

namespace {

// long differs in width between platforms, so keys are bound as 64-bit integers.
QVariant id(long v) { return QVariant::fromValue<qint64>(v); }
QVariant snGruposUsuario(bool v) { return v ? 1 : 0; }

bool existe(const QString& sql, const QVariantList& p)
{
    db::Recordset rs = goConexao->consultar(sql, p);
    return !rs.eof();
}

// Runs the writes in one transaction; the first failure undoes them all. A refused
// statement was told by the write routine, so its failure carries no text.
comum::Resultado emTransacaoGrupos(const std::function<int()>& pfEscritas)
{
    return comum::gravarEmTransacao([&] { return comum::resultadoSql(pfEscritas(), {}); });
}

} // namespace

bool gfGrupoUsuarioExiste(const QString& psDescricao, long plExcetoID)
{
    // The name is trimmed just as gfGravarGrupoUsuario trims it before storing, so both work on
    // the same text. For a new group pass 0, the id that stands for a group not yet saved.
    return existe(QStringLiteral("SELECT GrupoUsuarioID FROM GrupoUsuario WHERE Descricao = ? AND GrupoUsuarioID <> ?"),
                  {psDescricao.trimmed(), id(plExcetoID)});
}

// Does not look for duplicate names itself; gfGrupoUsuarioExiste is the check to make beforehand.
int gfGravarGrupoUsuario(long& plGrupoID, const QString& psDescricao, bool pbPermissaoEspecial, int piPermissao)
{
    if (plGrupoID == klGrupoAdministrador)
        return kSqlErro;
    const QString descricao = psDescricao.trimmed();
    if (plGrupoID != 0)
        return gfExecutarSQL(QStringLiteral("UPDATE GrupoUsuario SET Descricao = ?, PermissaoEspecialFrenteCaixa = ? "
                                            "WHERE GrupoUsuarioID = ?"),
                             piPermissao, true, {descricao, snGruposUsuario(pbPermissaoEspecial), id(plGrupoID)});
    long chave = 0;
    // The lambda receives the candidate key and answers with the status of the insert; the key
    // used comes back in chave.
    const int r = gfInserirComNovoID(
        QStringLiteral("GrupoUsuario"),
        [&](long novo) {
            return gfExecutarSQL(QStringLiteral("INSERT INTO GrupoUsuario (GrupoUsuarioID, Descricao, "
                                                "PermissaoEspecialFrenteCaixa) VALUES (?, ?, ?)"),
                                 piPermissao, true, {id(novo), descricao, snGruposUsuario(pbPermissaoEspecial)});
        },
        &chave);
    // A failed insert leaves plGrupoID at 0, so saving again still inserts instead of updating a
    // row that does not exist.
    if (r == kSqlExecutado)
        plGrupoID = chave;
    return r;
}

comum::Resultado gfExcluirGrupoUsuario(long plGrupoID, int piPermissao)
{
    // Id 0 is a group not yet saved, so there is nothing to delete.
    if (plGrupoID == klGrupoAdministrador || plGrupoID == 0) return comum::Resultado::falha({});
    if (piPermissao == 0) // the refusal message, nothing else
        return comum::resultadoSql(gfExecutarSQL(QStringLiteral("DELETE FROM GrupoUsuario WHERE GrupoUsuarioID = ?"), 0,
                                                 true, {id(plGrupoID)}),
                                   {});
    return emTransacaoGrupos([&] {
        const QVariantList p{id(plGrupoID)};
        // Rows that name the group go first and the group itself last, so nothing refers to it
        // when its own row is removed. A failure skips the remaining steps and its code is what
        // the transaction receives.
        int r = gfExecutarSQL(QStringLiteral("DELETE FROM Tela_GrupoUsuario WHERE GrupoUsuarioID = ?"),
                              piPermissao, false, p);
        if (r == kSqlExecutado)
            r = gfExecutarSQL(QStringLiteral("DELETE FROM Unidade_GrupoUsuario WHERE GrupoUsuarioID = ?"),
                              piPermissao, false, p);
        if (r == kSqlExecutado)
            r = gfExecutarSQL(QStringLiteral("UPDATE PessoaUsuario SET GrupoUsuarioID = Null WHERE GrupoUsuarioID = ?"),
                              piPermissao, false, p);
        if (r == kSqlExecutado)
            r = gfExecutarSQL(QStringLiteral("DELETE FROM GrupoUsuario WHERE GrupoUsuarioID = ?"), piPermissao, true, p);
        return r;
    });
}

bool gfTelaCadastrada(long plTelaID)
{
    return existe(QStringLiteral("SELECT TelaID FROM Tela WHERE TelaID = ?"), {id(plTelaID)});
}

// With acesso false only the delete runs, and gravar and pesquisar are ignored.
comum::Resultado gfGravarDireitoTela(long plGrupoID, long plTelaID, const DireitoTela& poDireito, int piPermissao)
{
    if (plGrupoID == klGrupoAdministrador || plGrupoID == 0) return comum::Resultado::falha({});
    if (piPermissao == 0)
        return comum::resultadoSql(gfExecutarSQL(QStringLiteral("DELETE FROM Tela_GrupoUsuario WHERE TelaID = ?"), 0,
                                                 true, {}),
                                   {});
    return emTransacaoGrupos([&] {
        // The third argument is true here only when no insert follows, so one statement of the
        // pair carries it, as only the last one does in gfExcluirGrupoUsuario.
        int r = gfExecutarSQL(QStringLiteral("DELETE FROM Tela_GrupoUsuario WHERE TelaID = ? AND GrupoUsuarioID = ?"),
                              piPermissao, !poDireito.acesso, {id(plTelaID), id(plGrupoID)});
        if (r == kSqlExecutado && poDireito.acesso)
            r = gfExecutarSQL(QStringLiteral("INSERT INTO Tela_GrupoUsuario (TelaID, GrupoUsuarioID, GravacaoExclusao, "
                                             "PermitePesquisa) VALUES (?, ?, ?, ?)"),
                              piPermissao, true,
                              {id(plTelaID), id(plGrupoID), snGruposUsuario(poDireito.gravar),
                               snGruposUsuario(poDireito.pesquisar)});
        return r;
    });
}

DireitoUnidade gfLerDireitoUnidade(long plGrupoID, long plPessoaID)
{
    DireitoUnidade d;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT Padrao FROM Unidade_GrupoUsuario WHERE PessoaID = ? AND GrupoUsuarioID = ?"),
        {id(plPessoaID), id(plGrupoID)});
    // Without a row both fields stay false.
    if (!rs.eof()) {
        d.acesso = true;
        d.padrao = rs.campo(0).toBool();
    }
    return d;
}

ResultadoUnidade gfGravarDireitoUnidade(long plGrupoID, long plPessoaID, const DireitoUnidade& poDireito,
                                        int piPermissao, comum::Resultado* pResultado)
{
    if (plGrupoID == klGrupoAdministrador || plGrupoID == 0)
        return ResultadoUnidade::Erro;
    // Refused before any write. To take the default unit away from a group, another unit must be
    // made its default first.
    if (!poDireito.acesso && gfLerDireitoUnidade(plGrupoID, plPessoaID).padrao)
        return ResultadoUnidade::PadraoNaoRemovivel;
    if (piPermissao == 0) {
        gfExecutarSQL(QStringLiteral("DELETE FROM Unidade_GrupoUsuario WHERE PessoaID = ?"), 0, true, {});
        return ResultadoUnidade::Erro;
    }
    const comum::Resultado feito = emTransacaoGrupos([&] {
        const QVariantList chave{id(plPessoaID), id(plGrupoID)};
        // The unit's own row goes before the default is looked for below, so it does not count as
        // an existing default.
        int r = gfExecutarSQL(QStringLiteral("DELETE FROM Unidade_GrupoUsuario WHERE PessoaID = ? AND GrupoUsuarioID = ?"),
                              piPermissao, true, chave);
        if (r == kSqlExecutado && poDireito.padrao)
            r = gfExecutarSQL(QStringLiteral("UPDATE Unidade_GrupoUsuario SET Padrao = 0 WHERE GrupoUsuarioID = ?"),
                              piPermissao, true, {id(plGrupoID)});
        // Say unit 10 is the default. Granting unit 20 without padrao finds that default and
        // stores 0; with padrao, the update above has cleared unit 10 and unit 20 gets 1. Saving
        // unit 10 again with padrao false finds no other default, so it stays the default: the
        // mark can be moved to another unit, not just unticked.
        if (r == kSqlExecutado && poDireito.acesso) {
            const bool temPadrao = existe(QStringLiteral("SELECT PessoaID FROM Unidade_GrupoUsuario "
                                                         "WHERE GrupoUsuarioID = ? AND Padrao <> 0"),
                                          {id(plGrupoID)});
            const bool padrao = !temPadrao || poDireito.padrao;
            r = gfExecutarSQL(QStringLiteral("INSERT INTO Unidade_GrupoUsuario (PessoaID, GrupoUsuarioID, Padrao) "
                                             "VALUES (?, ?, ?)"),
                              piPermissao, true, {id(plPessoaID), id(plGrupoID), snGruposUsuario(padrao)});
        }
        return r;
    });
    // Filled only when the transaction was run; the earlier returns leave the caller's object
    // untouched.
    if (pResultado) *pResultado = feito;
    return feito.ok ? ResultadoUnidade::Gravado : ResultadoUnidade::Erro;
}
