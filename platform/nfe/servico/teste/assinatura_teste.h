#pragma once
// The NF-e signature as the authority checks it (xmlsec1 over OpenSSL): sign the
// infNFe of an NF-e (enveloped, inclusive C14N, RSA-SHA1, the certificate in
// KeyInfo) and verify every NF-e signature of a document against a trusted CA.
#include <QByteArray>
#include <QString>

namespace sefaz::teste {

// The NF-e document (root NFe) with its Signature; throws std::runtime_error.
QByteArray assinarNFe(const QByteArray& nfe, const QByteArray& pkcs12, const QString& senha);

// True when the document holds at least one NFe and the signature of each one
// verifies with a certificate issued by the CA. erro says why not.
bool verificarAssinaturas(const QByteArray& documento, const QByteArray& caPem, QString* erro = nullptr);

// The same for every element of that local name (evento, inutNFe).
bool verificarAssinaturasDe(const QByteArray& documento, const char* elemento, const QByteArray& caPem,
                            QString* erro = nullptr);

// The DigestValue of the first signature (the protocol's digVal).
QString valorDigest(const QByteArray& nfe);

} // namespace sefaz::teste
