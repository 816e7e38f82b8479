#pragma once
// Mailbox settings of a party, as the mail-sending windows need them. The two
// password columns (Pessoa.FinanceiroSenha, Pessoa.NFeSenha) hold the password
// sealed with the installation's key; only these readers open it, for the sender.
#include <QString>

// The seven values of one mailbox.
struct DadosEmail {
    QString servidor;     // SMTP server
    QString endereco;     // sender address
    QString senha;        // in clear: hand it to the sender only, never log or show it
    QString usuario;      // user for authentication
    QString porta;        // as stored
    int autenticacao = 0; // 1 when the server requires authentication
    int ssl = 0;          // 1 for a secure connection
};

// Reads the financial set (pbNFe false) or the NF-e set of the party. A missing
// row leaves poDados as the caller had it and answers false. Database errors reach
// the caller. A stored password that does not open with this installation's key
// (written before passwords were sealed, or by another installation) gives an empty one.
bool gfPegarDadosEmail(long plPessoaID, bool pbNFe, DadosEmail& poDados);
// The NF-e set of the current operating unit's party.
bool gfPegarDadosEmailNFe(DadosEmail& poDados);

// The form every writer of the two password columns stores: sealed, or Null
// (an invalid QVariant) for an empty password. Throws segredos::ErroSegredo.
QVariant gfSelarSenhaEmail(const QString& psSenha);

// Key file that seals mail passwords: beside the desktop database, so that every
// workstation of the installation opens them; the program folder's for a server database.
QString gfArquivoChaveEmail();
