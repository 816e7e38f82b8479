/*
 * Reads a party's mailbox settings in one query, and seals or opens the mail password. Sealing and
 * opening both take the key file from gfArquivoChaveEmail, which depends on gsTipoAcesso and
 * gsCaminhoRede, so these globals must be set first and lead to the same file both times. A Null
 * password column stands for an empty password in both directions.
 */
#include "common/email.h"

#include "common/globais.h"
#include "platform/arquivos/caminhos.h"
#include "platform/db/conexao.h"
#include "platform/segredos/instalacao.h"
#include "platform/ui/servicos.h"

#include <QVariant>
#include <cstdlib>

namespace {

int sinalizador(const db::Valor& v)
{
    // Access stores a true flag as -1; the absolute value makes it 1.
    return v.isNull() ? 0 : std::abs(v.toInt());
}

QString abrirSenha(const db::Valor& v)
{
    if (v.isNull() || v.toString().isEmpty())
        return {};
    try {
        return segredos::Cofre(gfArquivoChaveEmail()).abrir(v.toString());
    } catch (const segredos::ErroSegredo&) {
        // The error stops here so that the other settings still reach the caller, with an empty
        // password.
        return {};
    }
}

} // namespace

QString gfArquivoChaveEmail()
{
    if (gsTipoAcesso == QLatin1String("ACCESS") && !gsCaminhoRede.trimmed().isEmpty())
        return arquivos::juntarCaminho(gsCaminhoRede, QStringLiteral("Telvarin.chave"));
    return segredos::instalacao().cofre().arquivoChave();
}

QVariant gfSelarSenhaEmail(const QString& psSenha)
{
    if (psSenha.isEmpty())
        return QVariant();
    return segredos::Cofre(gfArquivoChaveEmail()).selar(psSenha);
}

bool gfPegarDadosEmail(long plPessoaID, bool pbNFe, DadosEmail& poDados)
{
    // Both queries name their columns alike, so one reading serves both; Email is selected in the
    // financial one alone, as its fallback address.
    const QString sql = pbNFe
                            ? QStringLiteral("SELECT NFeSMTP AS Servidor, NFeEmail AS Endereco, NFeSenha AS Senha, "
                                             "NFeUsuarioAutenticacao AS Usuario, NFePortaSMTP AS Porta, "
                                             "NFeServidorAutenticacao AS Autenticacao, NFeServidorConexaoSSL AS SSL "
                                             "FROM Pessoa WHERE PessoaID = ?")
                            : QStringLiteral("SELECT FinanceiroSMTP AS Servidor, FinanceiroEmail AS Endereco, Email, "
                                             "FinanceiroSenha AS Senha, UsuarioAutenticacao AS Usuario, PortaSMTP AS Porta, "
                                             "ServidorAutenticacao AS Autenticacao, ServidorConexaoSSL AS SSL "
                                             "FROM Pessoa WHERE PessoaID = ?");
    db::Recordset rs = goConexao->consultar(sql, {QVariant::fromValue<qint64>(plPessoaID)});
    if (rs.eof())
        return false;
    DadosEmail d;
    d.servidor = rs.campo(QStringLiteral("Servidor")).toString();
    const db::Valor endereco = rs.campo(QStringLiteral("Endereco"));
    // Only Null falls back to Email; an empty stored address stays empty.
    d.endereco = (!pbNFe && endereco.isNull()) ? rs.campo(QStringLiteral("Email")).toString()
                                               : endereco.toString();
    d.senha = abrirSenha(rs.campo(QStringLiteral("Senha")));
    d.usuario = rs.campo(QStringLiteral("Usuario")).toString();
    d.porta = rs.campo(QStringLiteral("Porta")).toString();
    d.autenticacao = sinalizador(rs.campo(QStringLiteral("Autenticacao")));
    d.ssl = sinalizador(rs.campo(QStringLiteral("SSL")));
    // Copied at the end, so a read that throws leaves poDados untouched.
    poDados = d;
    return true;
}

bool gfPegarDadosEmailNFe(DadosEmail& poDados)
{
    return gfPegarDadosEmail(ui::servicos().unidadeAtual(), true, poDados);
}
