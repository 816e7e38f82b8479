#include "platform/nfe/servico/teste/assinatura_teste.h"

#include "platform/nfe/servico/xml_documento.h"
#include "platform/nfe/servico_nfe.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>
#include <xmlsec/templates.h>

#include <QList>

#include <mutex>
#include <stdexcept>

namespace sefaz::teste {

namespace {

// The program's own start of xmlsec, which the signing shares: a start of its own here
// would drop what the first one registered.
void iniciarXmlsec()
{
    if (!nfeservice::iniciarXmlsec()) throw std::runtime_error("xmlsec não iniciou");
}

xmlDocPtr lerDoc(const QByteArray& xml)
{
    return xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr, XML_PARSE_NONET);
}

void registrarIds(xmlDocPtr doc)
{
    static const xmlChar* ids[] = {BAD_CAST "Id", nullptr};
    xmlSecAddIDs(doc, xmlDocGetRootElement(doc), ids);
}

QByteArray texto(xmlDocPtr doc)
{
    xmlChar* mem = nullptr;
    int n = 0;
    xmlDocDumpMemoryEnc(doc, &mem, &n, "UTF-8");
    const QByteArray s(reinterpret_cast<const char*>(mem), n);
    xmlFree(mem);
    return s;
}

bool verificarNo(xmlNodePtr nfe, const QByteArray& caPem, QString* erro)
{
    // Each NF-e is checked as a document of its own, as it was signed.
    const QByteArray sozinho = serializarElemento(nfe);
    xmlDocPtr doc = lerDoc(sozinho);
    if (!doc) {
        if (erro) *erro = QStringLiteral("NF-e ilegível");
        return false;
    }
    registrarIds(doc);
    xmlNodePtr assinatura = xmlSecFindNode(xmlDocGetRootElement(doc), xmlSecNodeSignature, xmlSecDSigNs);
    bool ok = false;
    if (!assinatura) {
        if (erro) *erro = QStringLiteral("NF-e sem assinatura");
    } else {
        xmlSecKeysMngrPtr gerente = xmlSecKeysMngrCreate();
        xmlSecCryptoAppDefaultKeysMngrInit(gerente);
        xmlSecCryptoAppKeysMngrCertLoadMemory(gerente, reinterpret_cast<const xmlSecByte*>(caPem.constData()),
                                              static_cast<xmlSecSize>(caPem.size()), xmlSecKeyDataFormatPem,
                                              xmlSecKeyDataTypeTrusted);
        xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(gerente);
        ok = xmlSecDSigCtxVerify(ctx, assinatura) >= 0 && ctx->status == xmlSecDSigStatusSucceeded;
        if (!ok && erro) *erro = QStringLiteral("Assinatura difere do calculado");
        xmlSecDSigCtxDestroy(ctx);
        xmlSecKeysMngrDestroy(gerente);
    }
    xmlFreeDoc(doc);
    return ok;
}

void procurarNFe(xmlNodePtr no, QList<xmlNodePtr>& nfes, const char* nome = "NFe")
{
    for (xmlNodePtr n = no; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (xmlStrEqual(n->name, BAD_CAST nome))
            nfes << n;
        else
            procurarNFe(n->children, nfes, nome);
    }
}

} // namespace

QByteArray assinarNFe(const QByteArray& nfe, const QByteArray& pkcs12, const QString& senha)
{
    iniciarXmlsec();
    xmlDocPtr doc = lerDoc(nfe);
    if (!doc)
        throw std::runtime_error("NF-e ilegível");
    xmlNodePtr raiz = xmlDocGetRootElement(doc);
    xmlNodePtr inf = xmlSecFindNode(raiz, BAD_CAST "infNFe", BAD_CAST kNamespaceNFe);
    xmlChar* id = inf ? xmlGetProp(inf, BAD_CAST "Id") : nullptr;
    if (!id) {
        xmlFreeDoc(doc);
        throw std::runtime_error("infNFe sem Id");
    }
    registrarIds(doc);
    const QByteArray uri = "#" + QByteArray(reinterpret_cast<const char*>(id));
    xmlFree(id);
    xmlNodePtr assinatura =
        xmlSecTmplSignatureCreate(doc, xmlSecTransformInclC14NId, xmlSecTransformRsaSha1Id, nullptr);
    xmlAddChild(raiz, assinatura);
    xmlNodePtr ref = xmlSecTmplSignatureAddReference(assinatura, xmlSecTransformSha1Id, nullptr,
                                                     BAD_CAST uri.constData(), nullptr);
    xmlSecTmplReferenceAddTransform(ref, xmlSecTransformEnvelopedId);
    xmlSecTmplReferenceAddTransform(ref, xmlSecTransformInclC14NId);
    xmlNodePtr info = xmlSecTmplSignatureEnsureKeyInfo(assinatura, nullptr);
    xmlNodePtr x509 = xmlSecTmplKeyInfoAddX509Data(info);
    xmlSecTmplX509DataAddCertificate(x509);

    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
    const QByteArray s = senha.toUtf8();
    ctx->signKey = xmlSecCryptoAppKeyLoadMemory(reinterpret_cast<const xmlSecByte*>(pkcs12.constData()),
                                                static_cast<xmlSecSize>(pkcs12.size()), xmlSecKeyDataFormatPkcs12,
                                                s.constData(), nullptr, nullptr);
    const bool ok = ctx->signKey && xmlSecDSigCtxSign(ctx, assinatura) >= 0;
    xmlSecDSigCtxDestroy(ctx);
    if (!ok) {
        xmlFreeDoc(doc);
        throw std::runtime_error("NF-e não assinada");
    }
    const QByteArray saida = texto(doc);
    xmlFreeDoc(doc);
    return saida;
}

bool verificarAssinaturas(const QByteArray& documento, const QByteArray& caPem, QString* erro)
{
    iniciarXmlsec();
    xmlDocPtr doc = lerDoc(documento);
    if (!doc) {
        if (erro) *erro = QStringLiteral("documento ilegível");
        return false;
    }
    QList<xmlNodePtr> nfes;
    procurarNFe(xmlDocGetRootElement(doc), nfes);
    bool ok = !nfes.isEmpty();
    if (!ok && erro)
        *erro = QStringLiteral("documento sem NF-e");
    for (xmlNodePtr n : nfes)
        ok = ok && verificarNo(n, caPem, erro);
    xmlFreeDoc(doc);
    return ok;
}

bool verificarAssinaturasDe(const QByteArray& documento, const char* elemento, const QByteArray& caPem, QString* erro)
{
    iniciarXmlsec();
    xmlDocPtr doc = lerDoc(documento);
    if (!doc) {
        if (erro) *erro = QStringLiteral("documento ilegível");
        return false;
    }
    QList<xmlNodePtr> nos;
    procurarNFe(xmlDocGetRootElement(doc), nos, elemento);
    bool ok = !nos.isEmpty();
    if (!ok && erro)
        *erro = QStringLiteral("documento sem ") + QLatin1String(elemento);
    for (xmlNodePtr n : nos)
        ok = ok && verificarNo(n, caPem, erro);
    xmlFreeDoc(doc);
    return ok;
}

QString valorDigest(const QByteArray& nfe)
{
    const DocumentoXml d = DocumentoXml::ler(nfe);
    return d.valido() ? textoDoPrimeiro(d.raiz(), "DigestValue").trimmed() : QString();
}

} // namespace sefaz::teste
