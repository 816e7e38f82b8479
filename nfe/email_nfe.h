#pragma once
// The HTML bodies of the NF-e e-mails and the sending routine of the NF-e module.
#include <QString>

// The address of the national NF-e portal the bodies link to.
extern const QString ksPortalNFe;

// Every argument is a plain text and is escaped for HTML.
QString gfMontarCorpoEmailNFe(const QString& psSerie, const QString& psNumero, const QString& psNome,
                              const QString& psCpfCnpj, const QString& psChave, const QString& psProtocolo,
                              const QString& psEmpresa);
QString gfMontarCorpoEmailCancelamento(const QString& psSerie, const QString& psNumero, const QString& psNome,
                                       const QString& psCpfCnpj, const QString& psChave, const QString& psProtocolo,
                                       const QString& psEmpresa);
QString gfMontarCorpoEmailCCe(const QString& psSerie, const QString& psNumero, const QString& psNome,
                              const QString& psCpfCnpj, const QString& psChave, const QString& psProtocolo,
                              const QString& psSequencia, const QString& psEmpresa);

// Sends one HTML message: the sender is From, Sender, Cc and Reply-To; the recipients
// are separated by ";" or ","; the attachments (paths separated by ";") go only when
// the file exists. TLS by the port (465 implicit, else STARTTLS) when asked; the
// account goes to the server only with authentication on. A failure shows its reason
// and " - Erro ao tentar enviar a mensagem" (title gsUsuarioBD) and answers false.
bool gfEnviarEmailNFe(const QString& psServidor, const QString& psPorta, bool pbAutenticar, bool pbSSL,
                      const QString& psUsuario, const QString& psSenha, const QString& psRemetente,
                      const QString& psAssunto, const QString& psDestinatario, const QString& psCorpoHTML,
                      const QString& psAnexos);
