/*
 * Checks a login name and password against the database and says whether that user may approve an
 * operation. gfConfirmarUsuario tests in a fixed order: user, password, then right, so a wrong
 * password is reported before a missing permission. The caller passes its result, with the same
 * TipoConfirmacao, to gfMensagemConfirmacao for the text to show.
 */
#include "shell/confirmacao.h"

#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/segredos/segredos.h"

ResultadoConfirmacao gfConfirmarUsuario(TipoConfirmacao peTipo, const QString& psLogin, const QString& psSenha,
                                        long* plPessoaID)
{
    // The join leaves out a user whose group row is missing: treated as not found.
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT PU.PessoaID, PU.SenhaSistema, PU.GrupoUsuarioID, G.PermissaoEspecialFrenteCaixa "
                       "FROM PessoaUsuario PU INNER JOIN GrupoUsuario G ON G.GrupoUsuarioID = PU.GrupoUsuarioID "
                       "WHERE PU.NomeAcesso = ?"),
        {psLogin.trimmed()});
    if (rs.eof())
        return ResultadoConfirmacao::UsuarioNaoEncontrado;
    const QString guardada = rs.campo(QStringLiteral("SenhaSistema")).toString();
    // A user with no stored password cannot confirm anything: the empty value is refused before
    // any comparison.
    if (guardada.isEmpty() || !segredos::conferirSenha(psSenha, guardada))
        return ResultadoConfirmacao::SenhaIncorreta;
    const bool administrador = rs.campo(QStringLiteral("GrupoUsuarioID")).toLongLong() == 1;
    const bool especial = rs.campo(QStringLiteral("PermissaoEspecialFrenteCaixa")).toBool();
    // Group 1 passes both types. Group 3 with PermissaoEspecialFrenteCaixa set passes for Operador
    // but gets SemPermissao for Administrador.
    if (!administrador && (peTipo == TipoConfirmacao::Administrador || !especial))
        return ResultadoConfirmacao::SemPermissao;
    // Written on success only; after a refusal the caller's variable keeps its old value.
    if (plPessoaID)
        *plPessoaID = static_cast<long>(rs.campo(QStringLiteral("PessoaID")).toLongLong());
    return ResultadoConfirmacao::Confirmado;
}

QString gfMensagemConfirmacao(TipoConfirmacao peTipo, ResultadoConfirmacao peResultado)
{
    const bool operador = peTipo == TipoConfirmacao::Operador;
    switch (peResultado) {
    case ResultadoConfirmacao::Confirmado:
        return {};
    case ResultadoConfirmacao::UsuarioNaoEncontrado:
        return operador ? QStringLiteral("Usuário não encontrado. O acesso foi negado.")
                        : QStringLiteral("Usuário não encontrado. O acesso pedido negado.");
    case ResultadoConfirmacao::SenhaIncorreta:
        return operador ? QStringLiteral("Senha incorreta. O acesso foi negado.")
                        : QStringLiteral("Senha incorreta. O pedido negado.");
    case ResultadoConfirmacao::SemPermissao:
        return QStringLiteral("Usuário sem permissão para efetuar esta operação.");
    }
    return {};
}
