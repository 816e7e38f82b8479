#pragma once
// What the component takes from the NF-e settings store (the key "nfe" and its
// sub-keys) and, for the mail and proxy passwords, from the installation's sealed
// secrets: the store never holds a password.
#include <QString>

namespace registro {
class Registro;
}

namespace sefaz {

struct ConfiguracaoServico {
    QString ambiente; // tpAmb: "1" production, "2" homologation
    QString cUF;      // IBGE code of the unit's state
    QString cnpj;     // the unit whose settings the store holds
    QString enderecoAutorizacao;
    QString enderecoRetAutorizacao;
    QString enderecoConsulta;
    QString enderecoStatus;
    QString enderecoEvento;       // cancellation and correction letter
    QString enderecoInutilizacao; // voiding of numbers
    QString serie;                // the NF-e series in use
    QString serieCertificado;
    QString fuso; // the unit's offset ("-03:00"), for the instants of the events
    bool rastro = false;

    QString proxyServidor;
    QString proxyPorta;
    QString proxyUsuario;
    QString proxySenha; // in clear for the connection only

    QString emailServidor;
    QString emailPorta;
    bool emailSsl = false;
    QString emailRemetente;
    QString emailNomeExibicao;
    QString emailSenha; // in clear for the sender only

    // Seconds.
    int tempoConexao = 30;
    int tempoResposta = 120;
};

// Reads the settings; a missing value reads as empty text. A sealed password that
// does not open with this installation's key reads as empty.
ConfiguracaoServico lerConfiguracao(const registro::Registro& registro);

// The sealed mail and proxy passwords of a unit (by its CNPJ as the store holds
// it), kept among the installation's secrets. An empty password removes nothing:
// it is kept as the empty text. Throw segredos::ErroSegredo.
void guardarSenhaEmail(const QString& cnpj, const QString& senha);
void guardarSenhaProxy(const QString& cnpj, const QString& senha);
QString senhaEmail(const QString& cnpj);
QString senhaProxy(const QString& cnpj);

} // namespace sefaz
