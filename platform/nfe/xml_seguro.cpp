#include "platform/nfe/xml_seguro.h"

#include <QFile>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace nfeservice {

void LiberarXml::operator()(_xmlDoc* d) const { xmlFreeDoc(d); }

namespace {

bool soBrancos(const xmlChar* texto)
{
    for (const xmlChar* c = texto; c && *c; ++c)
        if (*c != ' ' && *c != '\t' && *c != '\r' && *c != '\n')
            return false;
    return true;
}

// Only between elements: a text of blanks alone inside an element is its value.
void limparNo(xmlNode* pai)
{
    bool temElemento = false;
    for (xmlNode* n = pai->children; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE) temElemento = true;
    xmlNode* n = pai->children;
    while (n) {
        xmlNode* proximo = n->next;
        if (temElemento && n->type == XML_TEXT_NODE && soBrancos(n->content)) {
            xmlUnlinkNode(n);
            xmlFreeNode(n);
        } else if (n->type == XML_ELEMENT_NODE) {
            limparNo(n);
        }
        n = proximo;
    }
}

QString ultimoErroXml()
{
    const xmlError* e = xmlGetLastError();
    if (!e || !e->message)
        return QStringLiteral("XML inválido");
    return QStringLiteral("linha %1: %2").arg(e->line).arg(QString::fromUtf8(e->message).trimmed());
}

} // namespace

void removerEspacosEntreTags(_xmlDoc* documento)
{
    if (xmlNode* raiz = xmlDocGetRootElement(documento)) limparNo(raiz);
}

DocumentoXml lerXmlSeguro(const QByteArray& bytes, QString* erro, bool removerBrancos)
{
    xmlResetLastError();
    // No XML_PARSE_NOENT (entities stay unexpanded), no XML_PARSE_DTDLOAD, no network.
    const int opcoes = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;
    DocumentoXml doc(xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr, opcoes));
    if (!doc) {
        if (erro) *erro = ultimoErroXml();
        return nullptr;
    }
    if (doc->intSubset || doc->extSubset) {
        if (erro) *erro = QStringLiteral("documento com DTD recusado");
        return nullptr;
    }
    if (removerBrancos) removerEspacosEntreTags(doc.get());
    return doc;
}

DocumentoXml lerArquivoXmlSeguro(const QString& caminho, QString* erro, bool removerBrancos)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        if (erro) *erro = QStringLiteral("não foi possível abrir ") + caminho + QStringLiteral(": ") + f.errorString();
        return nullptr;
    }
    return lerXmlSeguro(f.readAll(), erro, removerBrancos);
}

} // namespace nfeservice
