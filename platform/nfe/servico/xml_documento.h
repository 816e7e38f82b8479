#pragma once
// XML from outside (the authority's answers, batch and signed files) read with no
// network access, no DTD and no entity expansion.
#include <QByteArray>
#include <QString>

struct _xmlDoc;
struct _xmlNode;

namespace sefaz {

class DocumentoXml {
public:
    // A document that does not parse, declares a DTD or passes the bounds of
    // outside XML (nfeservice::kLimitesXml) is not valido() and tells why in erro().
    static DocumentoXml ler(const QByteArray& conteudo);

    DocumentoXml(DocumentoXml&& outro) noexcept;
    DocumentoXml& operator=(DocumentoXml&& outro) noexcept;
    DocumentoXml(const DocumentoXml&) = delete;
    DocumentoXml& operator=(const DocumentoXml&) = delete;
    ~DocumentoXml();

    bool valido() const { return doc_ != nullptr; }
    const QString& erro() const { return erro_; }
    _xmlNode* raiz() const;
    _xmlDoc* doc() const { return doc_; }

private:
    DocumentoXml() = default;
    _xmlDoc* doc_ = nullptr;
    QString erro_;
};

// The NF-e namespace of every message and document.
inline constexpr const char* kNamespaceNFe = "http://www.portalfiscal.inf.br/nfe";

// The node itself or its first descendant element with that local name, depth first.
_xmlNode* primeiroElemento(_xmlNode* no, const char* nomeLocal);
QString nomeLocal(_xmlNode* no);
QString texto(_xmlNode* no); // empty for nullptr
QString textoDoPrimeiro(_xmlNode* no, const char* nomeLocal);
QString atributo(_xmlNode* no, const char* nome);
// The element alone, as a document of its own would write it (its namespaces
// declared on it), without an XML declaration.
QByteArray serializarElemento(_xmlNode* no);
// The text without its byte-order mark and XML declaration.
QByteArray semDeclaracao(const QByteArray& xml);

} // namespace sefaz
