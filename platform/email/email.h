#pragma once
// SMTP with MIME through libcurl: implicit TLS on port 465, STARTTLS on any other
// port when TLS is asked for; the server's certificate is always verified; the
// credentials go to the server only when authentication is on, and only over TLS.
#include <QString>
#include <QStringList>

namespace email {

struct Servidor {
    QString endereco; // host name or address
    int porta = 25;
    bool tls = false;
    int portaTlsImplicito = 465; // the port that speaks TLS from its first byte
    bool autenticar = false;
    QString usuario;
    QString senha; // in clear for the session only: never logged or shown
    int tempoConexaoSegundos = 60;
    QString arquivoAutoridades; // PEM of trusted authorities; empty: the system's
};

struct Mensagem {
    QString de;              // From, and the envelope sender
    QString remetente;       // Sender; empty: none
    QStringList para;        // To
    QStringList copia;       // Cc
    QStringList copiaOculta; // envelope recipients only: no header names them
    QString responderPara;   // Reply-To; empty: none
    QString assunto;
    QString html;       // the body, sent as UTF-8 HTML
    QStringList anexos; // paths of files that exist
};

struct Resultado {
    bool enviado = false;
    QString erro; // why not, when not
};

// The addresses of a recipient text: separated by ";" or ",", blanks around each dropped.
QStringList separarEnderecos(const QString& texto);

// Refuses before connecting: no sender, no recipient, CR or LF in an address or in
// the subject, an address that is not one plain address (blanks, "<", ">", quotes,
// SMTP parameters), an attachment that does not exist or whose name holds a control
// character, authentication without TLS. A long subject is encoded and folded.
Resultado enviar(const Servidor& servidor, const Mensagem& mensagem);

} // namespace email
