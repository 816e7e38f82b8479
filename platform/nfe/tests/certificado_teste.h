#pragma once
// What the tests of signed documents share: a certificate made with OpenSSL for
// the test run, and the xmlsec1 command line that verifies a signed file.
#include <QString>
#include <ostream>

// QStrings in the failure messages of the NF-e tests as their text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace nfeservice::teste {

struct CertificadoTeste {
    QString pfx;   // PKCS#12 with the key and the certificate
    QString pem;   // the certificate alone
    QString senha; // of the PKCS#12 file
};

// Made once per test program (RSA 2048, self-signed, valid for a year), in a
// temporary folder that lives as long as the program.
const CertificadoTeste& certificadoTeste();
// A second one whose PKCS#12 also carries a CA certificate (a chain).
const CertificadoTeste& certificadoComCadeia();

// The schemas of the source tree.
QString pastaSchemasTeste();

// Runs xmlsec1 --verify on the signed file with the certificate as trusted;
// true when it verifies. saida gets what the command printed.
bool verificarComXmlsec1(const QString& assinado, const QString& pemConfiavel, QString* saida = nullptr);

} // namespace nfeservice::teste
