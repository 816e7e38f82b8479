#pragma once
// XML that comes from outside (supplier documents, authority answers, files the
// user picks) read without network access, without loading a DTD and without
// expanding entities: a document that declares a DTD is refused outright.
#include <QByteArray>
#include <QString>
#include <memory>

struct _xmlDoc;

namespace nfeservice {

struct LiberarXml {
    void operator()(_xmlDoc* d) const;
};
using DocumentoXml = std::unique_ptr<_xmlDoc, LiberarXml>;

// nullptr when the bytes are not well-formed or carry a DTD; erro gets the reason.
DocumentoXml lerXmlSeguro(const QByteArray& bytes, QString* erro = nullptr, bool removerBrancos = false);
DocumentoXml lerArquivoXmlSeguro(const QString& caminho, QString* erro = nullptr, bool removerBrancos = false);

// Drops the text nodes made only of blanks, tabs and line breaks that stand between
// elements (the indentation of a file written line by line).
void removerEspacosEntreTags(_xmlDoc* documento);

} // namespace nfeservice
