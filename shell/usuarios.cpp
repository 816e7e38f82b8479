#include "shell/usuarios.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "common/gravacao.h"
#include "platform/db/conexao.h"
#include "platform/segredos/segredos.h"
#include "platform/ui/servicos.h"

#include <QVariant>

namespace {

QVariant idUsuario(long v) { return QVariant::fromValue<qint64>(v); }

} // namespace

bool gfLoginEmUso(const QString& psLogin, long plPessoaID)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral(
                                 "SELECT PessoaID FROM PessoaUsuario WHERE NomeAcesso = ? AND PessoaID <> ?"),
                             {psLogin.trimmed(), idUsuario(plPessoaID)});
    return !rs.eof();
}

bool gfUsuarioCadastrado(long plPessoaID)
{
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT PessoaID FROM PessoaUsuario WHERE PessoaID = ?"),
                                            {idUsuario(plPessoaID)});
    return !rs.eof();
}

comum::Resultado gfGravarUsuario(const DadosUsuario& poUsuario, int piPermissao)
{
    if (poUsuario.pessoaID == klUsuarioSuporte || poUsuario.pessoaID == 0) return comum::Resultado::falha({});
    const int nivel = poUsuario.nivelExperiencia == 1 ? 1 : 2;
    const QVariant apresentar = nivel == 1 ? 1 : 0;
    if (piPermissao == 0)
        return comum::resultadoSql(gfExecutarSQL(QStringLiteral("UPDATE PessoaUsuario SET NivelExperiencia = ?"), 0,
                                                 true, {nivel}),
                                   {});
    const QString hash = segredos::gerarHashSenha(poUsuario.senha);
    int r = kSqlErro;
    comum::Resultado feito;
    if (gfUsuarioCadastrado(poUsuario.pessoaID)) {
        if (poUsuario.pessoaID == klUsuarioAdministrador)
            r = gfExecutarSQL(QStringLiteral("UPDATE PessoaUsuario SET NivelExperiencia = ?, "
                                             "ApresentarConfiguracaoNivelExp = ?, SenhaSistema = ? WHERE PessoaID = ?"),
                              piPermissao, true, {nivel, apresentar, hash, idUsuario(poUsuario.pessoaID)});
        else
            r = gfExecutarSQL(QStringLiteral("UPDATE PessoaUsuario SET GrupoUsuarioID = ?, NomeAcesso = ?, "
                                             "NivelExperiencia = ?, ApresentarConfiguracaoNivelExp = ?, "
                                             "SenhaSistema = ? WHERE PessoaID = ?"),
                              piPermissao, true,
                              {idUsuario(poUsuario.grupoUsuarioID), poUsuario.login.trimmed(), nivel, apresentar, hash,
                               idUsuario(poUsuario.pessoaID)});
        feito = comum::resultadoSql(r, {});
    } else {
        feito = comum::gravarEmTransacao([&] {
            r = gfExecutarSQL(QStringLiteral(
                                  "INSERT INTO PessoaUsuario (PessoaID, UnidadeOperacionalID, GrupoUsuarioID, "
                                  "NomeAcesso, SenhaSistema, NivelExperiencia, ApresentarConfiguracaoNivelExp, "
                                  "NovaVersao) VALUES (?, ?, ?, ?, ?, ?, ?, 0)"),
                              piPermissao, false,
                              {idUsuario(poUsuario.pessoaID), idUsuario(ui::servicos().unidadeAtual()),
                               idUsuario(poUsuario.grupoUsuarioID), poUsuario.login.trimmed(), hash, nivel, apresentar});
            if (r == kSqlExecutado)
                r = gfExecutarSQL(QStringLiteral(
                                      "INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (?, ?)"),
                                  piPermissao, true, {idUsuario(poUsuario.pessoaID), idUsuario(klClasseUsuario)});
            return comum::resultadoSql(r, {});
        });
    }
    if (feito.ok && poUsuario.pessoaID == glUsuarioID) giNivelExperiencia = nivel;
    return feito;
}

comum::Resultado gfExcluirUsuario(long plPessoaID, int piPermissao)
{
    if (plPessoaID == klUsuarioSuporte || plPessoaID == klUsuarioAdministrador || plPessoaID == 0)
        return comum::Resultado::falha({});
    if (piPermissao == 0)
        return comum::resultadoSql(gfExecutarSQL(QStringLiteral("DELETE FROM PessoaUsuario WHERE PessoaID = ?"), 0,
                                                 true, {}),
                                   {});
    return comum::gravarEmTransacao([&] {
        int r =
            gfExecutarSQL(QStringLiteral("DELETE FROM Pessoa_ClassePessoa WHERE PessoaID = ? AND ClassePessoaID = ?"),
                          piPermissao, false, {idUsuario(plPessoaID), idUsuario(klClasseUsuario)});
        if (r == kSqlExecutado)
            r = gfExecutarSQL(QStringLiteral("DELETE FROM PessoaUsuario WHERE PessoaID = ?"), piPermissao, true,
                              {idUsuario(plPessoaID)});
        return comum::resultadoSql(r, {});
    });
}

bool gfConferirSenhaUsuario(long plPessoaID, const QString& psSenha)
{
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT SenhaSistema FROM PessoaUsuario WHERE PessoaID = ?"),
                                            {idUsuario(plPessoaID)});
    if (rs.eof())
        return false;
    const QString guardada = rs.campo(0).toString();
    return !guardada.isEmpty() && segredos::conferirSenha(psSenha, guardada);
}

int gfGravarSenhaUsuario(long plPessoaID, const QString& psSenha, bool pbMensagem)
{
    return gfExecutarSQL(QStringLiteral("UPDATE PessoaUsuario SET SenhaSistema = ? WHERE PessoaID = ?"), 1, pbMensagem,
                         {segredos::gerarHashSenha(psSenha), idUsuario(plPessoaID)});
}
