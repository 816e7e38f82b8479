// The enveloped signature of an NF-e element: inclusive C14N, RSA-SHA1, the signer's
// certificate in KeyInfo, the signed copy written without blanks between tags.
#include "platform/nfe/servico_nfe.h"
#include "platform/nfe/assinado_recente.h"
#include "platform/nfe/xml_seguro.h"

#include "platform/arquivos/caminhos.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <mutex>

#include <libxml/tree.h>
#include <libxml/xmlIO.h>
#include <openssl/err.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>
// xmlsec.h defines the types its other headers use; crypto.h names the OpenSSL transforms.
#include <xmlsec/xmlsec.h>
#include <xmlsec/base64.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/openssl/app.h>
#include <xmlsec/openssl/crypto.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/openssl/x509.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>

namespace nfeservice {

namespace {

thread_local QString errosXmlsec;

void anotarErroXmlsec(const char*, int, const char*, const char* objeto, const char* assunto, int, const char* mensagem)
{
    if (!errosXmlsec.isEmpty()) return; // the first error is the cause
    errosXmlsec = QString::fromUtf8(assunto ? assunto : "");
    if (mensagem && *mensagem) errosXmlsec += QStringLiteral(" (") + QString::fromUtf8(mensagem) + QLatin1Char(')');
}

} // namespace

bool iniciarXmlsec()
{
    static bool pronto = false;
    static std::once_flag uma;
    std::call_once(uma, [] {
        // Certificates exported by older tools protect the bag with ciphers that
        // OpenSSL 3 keeps in its legacy provider.
        OSSL_PROVIDER_try_load(nullptr, "legacy", 1);
        xmlInitParser();
        if (xmlSecInit() < 0 || xmlSecCheckVersion() != 1 || xmlSecOpenSSLAppInit(nullptr) < 0
            || xmlSecOpenSSLInit() < 0)
            return;
        xmlSecErrorsSetCallback(anotarErroXmlsec);
        // Base64 values on one line: the authority refuses line breaks in the document.
        xmlSecBase64SetDefaultLineSize(1 << 20);
        pronto = true;
    });
    return pronto;
}

namespace {

QString erroOpenSsl()
{
    const unsigned long e = ERR_get_error();
    ERR_clear_error();
    if (!e) return {};
    char texto[256];
    ERR_error_string_n(e, texto, sizeof texto);
    return QString::fromUtf8(texto);
}

// The private key and the signer's certificate alone: a chain inside the file would
// put more than the one X509Certificate the layout admits into KeyInfo.
xmlSecKeyPtr carregarChave(const ConfiguracaoServico& c, QString& erro)
{
    const QByteArray caminho = QFile::encodeName(c.certificado);
    BIO* bio = BIO_new_file(caminho.constData(), "rb");
    if (!bio) {
        erro = QStringLiteral("Certificado não encontrado: ") + c.certificado;
        return nullptr;
    }
    PKCS12* p12 = d2i_PKCS12_bio(bio, nullptr);
    BIO_free(bio);
    EVP_PKEY* privada = nullptr;
    X509* certificado = nullptr;
    STACK_OF(X509)* cadeia = nullptr;
    const QByteArray senha = c.senhaCertificado.toUtf8();
    const bool aberto = p12 && PKCS12_parse(p12, senha.constData(), &privada, &certificado, &cadeia) == 1;
    PKCS12_free(p12);
    sk_X509_pop_free(cadeia, X509_free);
    if (!aberto || !privada || !certificado) {
        EVP_PKEY_free(privada);
        X509_free(certificado);
        const QString causa = erroOpenSsl();
        erro = QStringLiteral("Não foi possível abrir o certificado (senha incorreta ou arquivo inválido)");
        if (!causa.isEmpty()) erro += QStringLiteral(": ") + causa;
        return nullptr;
    }
    xmlSecKeyDataPtr valor = xmlSecOpenSSLEvpKeyAdopt(privada);
    xmlSecKeyPtr chave = valor ? xmlSecKeyCreate() : nullptr;
    xmlSecKeyDataPtr x509 = chave ? xmlSecKeyDataCreate(xmlSecOpenSSLKeyDataX509Id) : nullptr;
    X509* copia = X509_dup(certificado);
    if (!x509 || !copia || xmlSecKeySetValue(chave, valor) < 0
        || xmlSecOpenSSLKeyDataX509AdoptKeyCert(x509, copia) < 0) {
        if (!chave && valor) xmlSecKeyDataDestroy(valor);
        if (x509) xmlSecKeyDataDestroy(x509);
        if (chave) xmlSecKeyDestroy(chave);
        X509_free(copia);
        X509_free(certificado);
        erro = QStringLiteral("Não foi possível preparar a chave do certificado");
        return nullptr;
    }
    if (xmlSecOpenSSLKeyDataX509AdoptCert(x509, certificado) < 0 || xmlSecKeyAdoptData(chave, x509) < 0) {
        xmlSecKeyDataDestroy(x509);
        xmlSecKeyDestroy(chave);
        erro = QStringLiteral("Não foi possível preparar a chave do certificado");
        return nullptr;
    }
    return chave;
}

xmlNode* procurarElemento(xmlNode* n, const QByteArray& nome)
{
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        if (xmlStrEqual(n->name, reinterpret_cast<const xmlChar*>(nome.constData()))) return n;
        if (xmlNode* achado = procurarElemento(n->children, nome)) return achado;
    }
    return nullptr;
}

xmlNode* filhoChamado(xmlNode* pai, const char* nome)
{
    for (xmlNode* n = pai ? pai->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, reinterpret_cast<const xmlChar*>(nome))) return n;
    return nullptr;
}

// The signature template as the last child of the signed element's parent.
xmlNode* criarModelo(xmlDoc* doc, xmlNode* assinado, const QByteArray& id)
{
    xmlNode* assinatura = xmlSecTmplSignatureCreate(doc, xmlSecTransformInclC14NId, xmlSecTransformRsaSha1Id, nullptr);
    if (!assinatura) return nullptr;
    xmlAddChild(assinado->parent, assinatura);
    const QByteArray uri = '#' + id;
    xmlNode* referencia = xmlSecTmplSignatureAddReference(assinatura, xmlSecTransformSha1Id, nullptr,
                                                          reinterpret_cast<const xmlChar*>(uri.constData()), nullptr);
    xmlNode* info = xmlSecTmplSignatureEnsureKeyInfo(assinatura, nullptr);
    xmlNode* dados = info ? xmlSecTmplKeyInfoAddX509Data(info) : nullptr;
    if (!referencia || !xmlSecTmplReferenceAddTransform(referencia, xmlSecTransformEnvelopedId)
        || !xmlSecTmplReferenceAddTransform(referencia, xmlSecTransformInclC14NId) || !dados
        || !xmlSecTmplX509DataAddCertificate(dados))
        return nullptr;
    return assinatura;
}

// The base64 values that xmlsec fills may still end in a line break.
void aparaValores(xmlNode* assinatura)
{
    for (const char* nome : {"SignatureValue", "KeyInfo"}) {
        xmlNode* n = filhoChamado(assinatura, nome);
        if (n && xmlStrEqual(n->name, BAD_CAST "KeyInfo"))
            n = filhoChamado(filhoChamado(n, "X509Data"), "X509Certificate");
        if (!n) continue;
        xmlChar* conteudo = xmlNodeGetContent(n);
        QByteArray texto = QByteArray(reinterpret_cast<const char*>(conteudo)).simplified().replace(' ', QByteArray());
        xmlFree(conteudo);
        xmlNodeSetContent(n, reinterpret_cast<const xmlChar*>(texto.constData()));
    }
}

int acrescentarSaida(void* destino, const char* bytes, int tamanho)
{
    static_cast<QByteArray*>(destino)->append(bytes, tamanho);
    return tamanho;
}

// Straight into the bytes kept, reserved once: the text of a large document is never
// held twice beside its tree.
QString gravar(xmlDoc* doc, qsizetype estimativa, const QString& caminho, QByteArray& escritos)
{
    escritos.clear();
    escritos.reserve(estimativa);
    xmlOutputBuffer* saida = xmlOutputBufferCreateIO(acrescentarSaida, nullptr, &escritos, nullptr);
    if (!saida || xmlSaveFormatFileTo(saida, doc, "UTF-8", 0) < 0 || escritos.isEmpty())
        return QStringLiteral("Não foi possível gerar o arquivo assinado");
    QSaveFile f(caminho);
    const bool ok = f.open(QIODevice::WriteOnly) && f.write(escritos) == escritos.size() && f.commit();
    return ok ? QString()
              : QStringLiteral("Não foi possível gravar ") + caminho + QStringLiteral(": ") + f.errorString();
}

} // namespace

QString caminhoAssinado(const QString& arquivo)
{
    const QFileInfo info(arquivos::normalizarCaminho(arquivo));
    return arquivos::juntarCaminho(info.path(), QStringLiteral("assinado"),
                                   info.completeBaseName() + QStringLiteral("-assinado.xml"));
}

QString NfeService::AssinaXML(const QString& arquivo, const QString& tag)
{
    if (!iniciarXmlsec()) return QStringLiteral("Falha ao iniciar a biblioteca de assinatura");
    errosXmlsec.clear();
    recente_.reset();
    QString erro;
    DocumentoXml doc = lerArquivoXmlSeguro(arquivos::normalizarCaminho(arquivo), &erro, true);
    if (!doc) return QStringLiteral("Arquivo XML inválido: ") + erro;
    xmlNode* assinado = procurarElemento(xmlDocGetRootElement(doc.get()), tag.toUtf8());
    if (!assinado || !assinado->parent || assinado->parent->type != XML_ELEMENT_NODE)
        return QStringLiteral("Elemento ") + tag + QStringLiteral(" não encontrado no arquivo");
    xmlAttr* atributoId = xmlHasProp(assinado, BAD_CAST "Id");
    xmlChar* id = atributoId ? xmlNodeGetContent(reinterpret_cast<xmlNode*>(atributoId)) : nullptr;
    const QByteArray valorId(id ? reinterpret_cast<const char*>(id) : "");
    xmlFree(id);
    if (valorId.isEmpty()) return QStringLiteral("Elemento ") + tag + QStringLiteral(" sem o atributo Id");
    // The reference finds the element by its Id only once the attribute is an ID.
    if (!xmlGetID(doc.get(), reinterpret_cast<const xmlChar*>(valorId.constData())))
        xmlAddID(nullptr, doc.get(), reinterpret_cast<const xmlChar*>(valorId.constData()), atributoId);

    xmlNode* assinatura = criarModelo(doc.get(), assinado, valorId);
    if (!assinatura) return QStringLiteral("Não foi possível montar a assinatura");
    removerEspacosEntreTags(doc.get());

    xmlSecKeyPtr chave = carregarChave(configuracao_, erro);
    if (!chave) return erro;
    xmlSecDSigCtxPtr contexto = xmlSecDSigCtxCreate(nullptr);
    if (!contexto) {
        xmlSecKeyDestroy(chave);
        return QStringLiteral("Não foi possível montar a assinatura");
    }
    contexto->signKey = chave; // the context owns it now
    const bool assinou = xmlSecDSigCtxSign(contexto, assinatura) >= 0;
    xmlSecDSigCtxDestroy(contexto);
    if (!assinou) {
        const QString causa = errosXmlsec.isEmpty() ? erroOpenSsl() : errosXmlsec;
        return QStringLiteral("Falha na assinatura") + (causa.isEmpty() ? QString() : QStringLiteral(": ") + causa);
    }
    aparaValores(assinatura);

    auto recente = std::make_shared<AssinadoRecente>();
    recente->caminho = arquivos::normalizarCaminho(caminhoAssinado(arquivo));
    // The signed text: the read one without its blanks, plus the signature and the certificate.
    const qsizetype estimativa = QFileInfo(arquivos::normalizarCaminho(arquivo)).size() + 16384;
    erro = gravar(doc.get(), estimativa, recente->caminho, recente->bytes);
    if (!erro.isEmpty()) return erro;
    recente->raiz = QByteArray(reinterpret_cast<const char*>(xmlDocGetRootElement(doc.get())->name));
    recente->documento = std::move(doc);
    recente_ = std::move(recente);
    return QStringLiteral("Arquivo assinado com sucesso");
}

} // namespace nfeservice
