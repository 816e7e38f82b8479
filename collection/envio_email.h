#pragma once
// The e-mail sending screens' core: the user's own SMTP settings (financial set of his party
// row), the checks before sending, the occurrence body and the send through platform/email.
#include "common/gravacao.h"
#include "platform/email/email.h"

#include <QString>

namespace cobranca {

// The settings as the screen edits them. An empty senha with senhaGuardada keeps the stored one:
// the password is never read back into a field.
struct ConfiguracaoEmail {
    QString servidor, endereco, senha, usuario;
    QString porta = QStringLiteral("587");
    bool autenticacao = false;
    bool ssl = false;
    bool senhaGuardada = false;
};

// The user's settings; the defaults when his row holds none.
ConfiguracaoEmail gfLerConfiguracaoEmail(long plUsuarioID);
// The server, the sender and a password (typed or stored) are all there.
bool gfConfiguracaoEmailCompleta(const ConfiguracaoEmail& c);
// Updates the user's party row; the password sealed, and left as stored when none is typed.
comum::Resultado gfGravarConfiguracaoEmail(long plUsuarioID, const ConfiguracaoEmail& c);

// The occurrence rows of the body (empty when the screen was not opened for one).
struct CamposCRM {
    QString protocolo, dataInclusao, horaInclusao, solicitante, ocorrencia, descricao, detalheSolicitacao, resposta;
};
// The 17-row page; every text escaped, line breaks of the long texts as "<br/>".
QString gfCorpoEmailCRM(const QString& psUnidade, const CamposCRM& crm, const QString& psMensagem,
                        const QString& psEnderecoWeb);

struct EnvioEmail {
    ConfiguracaoEmail configuracao;
    QString para, copia, assunto, anexo, paginaHtml, mensagem;
    CamposCRM crm;
    QString unidade, enderecoWeb;
    bool copiaOcultaRemetente = false;
};

inline const QString kErroConfiguracaoEmail = QStringLiteral("Erro na configuração do servidor");
inline const QString kParaInvalido = QStringLiteral("Email do destinatário é invalido.");
inline const QString kCopiaInvalida = QStringLiteral("Email Cc é invalido.");
inline const QString kAnexoAusente = QStringLiteral("Arquivo em anexo não foi localizado.");
inline const QString kQuebraNoCabecalho = QStringLiteral("Quebra de linha não é aceita em Para, Cc e Assunto.");
inline const QString kAutenticacaoSemSsl =
    QStringLiteral("O servidor requer autenticação: marque a conexão de segurança (SSL) para que a senha não siga "
                   "aberta pela rede.");
inline const QString kFalhaEnvioEmail = QStringLiteral(" - Erro ao tentar enviar a mensagem");

// The checks before sending, stopping at the first failure (campo: the control to fix).
// "Para:" empty answers campo "txtPara" with no text: the screen shows its required-field message.
comum::Resultado gfConsistirEnvioEmail(const EnvioEmail& e);
// The message as it goes: the page of "Página HTML:" (a local file) or the template.
email::Mensagem gfMontarMensagemEmail(const EnvioEmail& e, QString* psErro = nullptr);
// Checks, builds and sends; the password stored is used when none is typed.
comum::Resultado gfEnviarEmail(long plUsuarioID, const EnvioEmail& e);

} // namespace cobranca
