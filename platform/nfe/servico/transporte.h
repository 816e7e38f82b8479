#pragma once
// One SOAP 1.2 POST over HTTPS with the client certificate (libcurl): the
// server's certificate verified, no redirects, time-outs, the proxy settings.
#include <QByteArray>
#include <QString>

namespace sefaz {

struct Conexao {
    QByteArray pkcs12;   // the client certificate
    QString senha;       // its password; never logged
    QString autoridades; // PEM file of the servers' CAs to trust; empty: the system's
    QString proxyServidor;
    QString proxyPorta;
    QString proxyUsuario;
    QString proxySenha;
    int tempoConexao = 30; // seconds
    int tempoResposta = 120;
};

// The authority's answers hold a few kilobytes; a larger one is refused, not kept.
inline constexpr qsizetype kTamanhoMaximoResposta = 4 * 1024 * 1024;

// The answer's body (a SOAP fault's too). Throws ErroServico for an address that
// is not https, a connection or TLS failure, a time-out, an answer past
// kTamanhoMaximoResposta or any other HTTP status.
QByteArray postarSoap(const QString& endereco, const QString& acao, const QByteArray& corpo, const Conexao& conexao);

} // namespace sefaz
