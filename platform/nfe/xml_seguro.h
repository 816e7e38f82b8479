#pragma once
// XML that comes from outside (supplier documents, authority answers, files the
// user picks) read without network access, without loading a DTD and without
// expanding entities: a document that declares a DTD is refused outright. Its size
// and the work it asks of the parser are bounded before libxml2 sees it.
#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

struct _xmlDoc;
struct _xmlSAXHandler;

namespace nfeservice {

struct LiberarXml {
    void operator()(_xmlDoc* d) const;
};
using DocumentoXml = std::unique_ptr<_xmlDoc, LiberarXml>;

// What one outside document may ask of the parser. An NF-e of 990 items is far
// inside them; libxml2 spends time quadratic in the attributes of one element.
struct LimitesXml {
    qsizetype bytes = 10 * 1024 * 1024;
    int atributosPorElemento = 64;
    int profundidade = 64;
    qsizetype nos = 500000; // elements, texts, comments and instructions
};
inline constexpr LimitesXml kLimitesXml{};

// The encoding outside bytes are read in: "UTF-8" (with or without its byte-order mark, or
// declared) or "ISO-8859-1" (declared), the two the layouts allow. Empty for any other
// (UTF-16, UTF-32, EBCDIC, UTF-7, ...), with the reason in motivo.
QString codificacaoXml(const QByteArray& bytes, QString* motivo = nullptr);

// Empty when the bytes keep within the bounds, else the reason, checked in one
// pass over the bytes. A declared DTD and an encoding codificacaoXml refuses are refused too.
QString excedeLimitesXml(const QByteArray& bytes, const LimitesXml& limites = kLimitesXml);

// The bytes of a regular file of at most limite bytes. A FIFO, a device or a folder
// in its place is refused before anything is read from it; erro gets the reason.
std::optional<QByteArray> lerArquivoLimitado(const QString& caminho, qsizetype limite, QString* erro);

// nullptr when the bytes are not well-formed, carry a DTD or pass the bounds; erro gets the reason.
DocumentoXml lerXmlSeguro(const QByteArray& bytes, QString* erro = nullptr, bool removerBrancos = false);
DocumentoXml lerArquivoXmlSeguro(const QString& caminho, QString* erro = nullptr, bool removerBrancos = false);

// The local name of the root element when the bytes are well-formed, carry no DTD and
// keep within the bounds; empty otherwise, with the reason in erro. Builds no tree.
QByteArray raizXmlSegura(const QByteArray& bytes, QString* erro = nullptr);

// The bytes walked by libxml2's SAX as they stand, with no copy of them made for the parser:
// 0 when they are well-formed, else libxml2's error number (the handler's serror hears the cause).
int analisarSaxSemCopia(const QByteArray& bytes, _xmlSAXHandler* sax, void* dados);

// Drops the text nodes made only of blanks, tabs and line breaks that stand between
// elements (the indentation of a file written line by line).
void removerEspacosEntreTags(_xmlDoc* documento);

} // namespace nfeservice
