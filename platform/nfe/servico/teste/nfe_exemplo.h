#pragma once
// A small NF-e 3.10 that the schemas accept once signed, and its batch, for the
// tests of the web services and of the manager.
#include <QByteArray>
#include <QList>
#include <QString>

namespace sefaz::teste {

// The 44 digits: cUF, year and month, CNPJ, model 55, series, number, emission
// type, code and the modulus-11 check digit.
QString chaveAcesso(const QString& cUF, const QString& aamm, const QString& cnpj, int serie, long numero,
                    int tpEmis = 1, long codigo = 456);

struct DadosNFe {
    QString cUF = QStringLiteral("35");
    QString cnpj = QStringLiteral("11222333000181");
    int serie = 1;
    long numero = 123;
    QString dhEmi = QStringLiteral("2024-05-10T10:00:00-03:00");
    QString tpAmb = QStringLiteral("2");
    QString chave() const;
};

// The unsigned document (root NFe).
QByteArray nfeExemplo(const DadosNFe& dados);
// The enviNFe batch of signed NF-e (asynchronous).
QByteArray loteExemplo(const QList<QByteArray>& nfesAssinadas, long idLote = 1);

// The folder of the schemas the tests validate against.
QString pastaSchemas();
// The folder of the event schemas (eventos_v1.00).
QString pastaSchemasEventos();
// Empty text when the document is valid against the schema file, else the errors.
QString validarSchema(const QByteArray& documento, const QString& arquivoSchema);

} // namespace sefaz::teste
