/*
 * Parses XML with libxml2 into a DocumentoXml that owns the tree, and offers free functions to
 * search it, read text and attributes and write an element back out. ler gives either a tree or a
 * null doc_ with the reason in erro_. The nodes found are borrowed from the tree and die with its
 * DocumentoXml. A null node gives an empty result in the helpers, so lookups can be chained
 * without checks between them.
 */
#include "platform/nfe/servico/xml_documento.h"

#include "platform/nfe/xml_seguro.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <utility>

namespace sefaz {

DocumentoXml DocumentoXml::ler(const QByteArray& conteudo)
{
    DocumentoXml d;
    // The bounds are checked on the raw bytes, before the parser builds anything from them.
    if (const QString motivo = nfeservice::excedeLimitesXml(conteudo); !motivo.isEmpty()) {
        d.erro_ = QStringLiteral("XML recusado: ") + motivo + u'.';
        return d;
    }
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) {
        d.erro_ = QStringLiteral("Memória insuficiente para ler o XML.");
        return d;
    }
    // No XML_PARSE_NOENT or XML_PARSE_DTDLOAD: entities stay unexpanded, no DTD is fetched.
    const int opcoes = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt, conteudo.constData(), int(conteudo.size()), nullptr, nullptr, opcoes);
    if (!doc) {
        // The error belongs to the context, so its text is copied before xmlFreeParserCtxt.
        const xmlError* e = xmlCtxtGetLastError(ctxt);
        d.erro_ = QStringLiteral("XML inválido: ")
                  + (e && e->message ? QString::fromUtf8(e->message).trimmed() : QStringLiteral("documento vazio"));
    } else if (doc->intSubset || doc->extSubset) {
        // Freed here because d takes ownership only in the last branch.
        xmlFreeDoc(doc);
        d.erro_ = QStringLiteral("XML recusado: o documento declara um DTD.");
    } else if (!xmlDocGetRootElement(doc)) {
        xmlFreeDoc(doc);
        d.erro_ = QStringLiteral("XML inválido: documento vazio");
    } else {
        d.doc_ = doc;
    }
    xmlFreeParserCtxt(ctxt);
    return d;
}

// The source is left with a null doc_, so the tree is freed once.
DocumentoXml::DocumentoXml(DocumentoXml&& outro) noexcept
    : doc_(std::exchange(outro.doc_, nullptr)), erro_(std::move(outro.erro_))
{
}

DocumentoXml& DocumentoXml::operator=(DocumentoXml&& outro) noexcept
{
    // Without this test a self-assignment would free the tree and then keep the dangling pointer.
    if (this != &outro) {
        if (doc_)
            xmlFreeDoc(doc_);
        doc_ = std::exchange(outro.doc_, nullptr);
        erro_ = std::move(outro.erro_);
    }
    return *this;
}

DocumentoXml::~DocumentoXml()
{
    if (doc_)
        xmlFreeDoc(doc_);
}

xmlNode* DocumentoXml::raiz() const { return doc_ ? xmlDocGetRootElement(doc_) : nullptr; }

namespace {

// Searches a node's children before its next sibling: for x in <a><b><x/></b><x/></a> the one
// inside b wins. Namespace prefixes play no part in the comparison.
xmlNode* procurarEntreIrmaos(xmlNode* primeiro, const char* nome)
{
    for (xmlNode* n = primeiro; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (std::strcmp(reinterpret_cast<const char*>(n->name), nome) == 0)
            return n;
        if (xmlNode* achado = procurarEntreIrmaos(n->children, nome))
            return achado;
    }
    return nullptr;
}

} // namespace

xmlNode* primeiroElemento(xmlNode* no, const char* nome)
{
    // Tests the node itself here, because passing it to procurarEntreIrmaos would also search its
    // siblings, outside the subtree.
    if (!no || no->type != XML_ELEMENT_NODE)
        return nullptr;
    if (std::strcmp(reinterpret_cast<const char*>(no->name), nome) == 0)
        return no;
    return procurarEntreIrmaos(no->children, nome);
}

QString nomeLocal(xmlNode* no)
{
    return no ? QString::fromUtf8(reinterpret_cast<const char*>(no->name)) : QString();
}

QString texto(xmlNode* no)
{
    if (!no)
        return {};
    // Joins the text of all descendants, so <a>1<b>2</b></a> gives "12"; the caller must free the
    // result.
    xmlChar* t = xmlNodeGetContent(no);
    const QString s = QString::fromUtf8(reinterpret_cast<const char*>(t));
    xmlFree(t);
    return s;
}

// A missing element and an empty one both come back as empty text.
QString textoDoPrimeiro(xmlNode* no, const char* nome) { return texto(primeiroElemento(no, nome)); }

QString atributo(xmlNode* no, const char* nome)
{
    if (!no)
        return {};
    // Null when the attribute is missing, which becomes an empty QString.
    xmlChar* v = xmlGetProp(no, reinterpret_cast<const xmlChar*>(nome));
    const QString s = QString::fromUtf8(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return s;
}

QByteArray serializarElemento(xmlNode* no)
{
    if (!no)
        return {};
    xmlDocPtr copia = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    // Copying into a new document redeclares on the copy the namespaces it uses from its
    // ancestors; dumping the original node would leave them out.
    xmlNodePtr raiz = xmlDocCopyNode(no, copia, 1);
    xmlDocSetRootElement(copia, raiz);
    xmlBufferPtr buffer = xmlBufferCreate();
    // Level and format 0 add no indentation, which would alter the content a signature covers.
    xmlNodeDump(buffer, copia, raiz, 0, 0);
    const QByteArray saida(reinterpret_cast<const char*>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
    xmlBufferFree(buffer);
    xmlFreeDoc(copia);
    return saida;
}

QByteArray semDeclaracao(const QByteArray& xml)
{
    QByteArray s = xml;
    // Must go first: with the mark in front, the test for "<?xml" would fail.
    if (s.startsWith("\xEF\xBB\xBF"))
        s.remove(0, 3);
    const QByteArray t = s.trimmed();
    if (t.startsWith("<?xml")) {
        // An unclosed declaration is left in place and the trimmed text returned whole.
        const qsizetype fim = t.indexOf("?>");
        if (fim >= 0)
            return t.mid(fim + 2).trimmed();
    }
    return t;
}

} // namespace sefaz
