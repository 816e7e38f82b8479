#pragma once
// The signing and connection certificates of the installation: PKCS#12 files in
// the program's certificate folder, each password sealed among the installation's
// secrets. A certificate is found by its serial number (hexadecimal, upper case).
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace sefaz {

struct Certificado {
    QString arquivo; // full path
    QString titular; // the subject's common name
    QString serie;
    QDateTime validoDesde;
    QDateTime validoAte;
    // False when no password is kept for the file or the one kept does not open it.
    bool legivel = false;
    QString motivo; // why it is not legivel

    // Expired when today is later than the last day of validity (local dates).
    bool vencidoEm(const QDate& hoje) const;
};

// A certificate ready for a connection or a signature.
struct CertificadoAberto {
    Certificado dados;
    QByteArray pkcs12;
    QString senha; // in clear for the connection only; never logged
};

class RepositorioCertificados {
public:
    explicit RepositorioCertificados(QString pasta = pastaPadrao());
    // The program folder's nfe/certificados.
    static QString pastaPadrao();
    const QString& pasta() const { return pasta_; }

    // The .pfx and .p12 files, by name.
    QList<Certificado> listar() const;
    // Copies the file into the folder (owner-only) and seals its password. Throws
    // ErroServico when the password does not open it or the copy fails.
    Certificado importar(const QString& origem, const QString& senha);
    // The certificate of that serial, valid today. Throws ErroServico saying why not.
    CertificadoAberto abrir(const QString& serie, const QDate& hoje) const;
    // The authorities' server certificates to trust (autoridades.pem in the folder);
    // empty text when there is none and the system's own list is used.
    QString arquivoAutoridades() const;

private:
    QString pasta_;
};

// The file and the password the signer opens for the certificate of that serial,
// valid today: the one place and the one secret ("Certificado/<file>") the
// certificate tool, the picker and the connection use. Both empty, with the reason
// in motivo, when there is none.
struct CertificadoAssinatura {
    QString arquivo;
    QString senha;
    QString motivo;
};
CertificadoAssinatura certificadoParaAssinatura(const QString& serie, const QDate& hoje);

// Reads a PKCS#12 file with its password; legivel false (with the reason) when it
// does not open.
Certificado lerCertificado(const QString& arquivo, const QByteArray& conteudo, const QString& senha);

} // namespace sefaz
