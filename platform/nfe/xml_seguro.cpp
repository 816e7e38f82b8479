#include "platform/nfe/xml_seguro.h"

#include "platform/arquivos/arquivo_limitado.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstring>

namespace nfeservice {

void LiberarXml::operator()(_xmlDoc* d) const { xmlFreeDoc(d); }

namespace {

bool soBrancos(const xmlChar* texto)
{
    for (const xmlChar* c = texto; c && *c; ++c)
        if (*c != ' ' && *c != '\t' && *c != '\r' && *c != '\n') return false;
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

// The parser takes the bytes in chunks straight from the caller's array: a document of megabytes
// is not copied whole into the parser's buffer first.
struct LeituraSemCopia {
    const QByteArray& bytes;
    qsizetype lidos = 0;
};

int lerPedaco(void* contexto, char* destino, int tamanho)
{
    auto* l = static_cast<LeituraSemCopia*>(contexto);
    const qsizetype n = std::min<qsizetype>(tamanho, l->bytes.size() - l->lidos);
    std::memcpy(destino, l->bytes.constData() + l->lidos, size_t(n));
    l->lidos += n;
    return int(n);
}

QString ultimoErroXml()
{
    const xmlError* e = xmlGetLastError();
    if (!e || !e->message) return QStringLiteral("XML inválido");
    return QStringLiteral("linha %1: %2").arg(e->line).arg(QString::fromUtf8(e->message).trimmed());
}

// Where the mark ends after de, or fim when it never comes.
const char* depoisDe(const char* de, const char* fim, const char* marca)
{
    const size_t n = std::strlen(marca);
    const void* achado = de < fim ? ::memmem(de, size_t(fim - de), marca, n) : nullptr;
    return achado ? static_cast<const char*>(achado) + n : fim;
}

bool comeca(const char* p, const char* fim, const char* marca)
{
    const size_t n = std::strlen(marca);
    return size_t(fim - p) >= n && std::memcmp(p, marca, n) == 0;
}

bool ehBranco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

} // namespace

QString codificacaoXml(const QByteArray& bytes, QString* motivo)
{
    const auto recusar = [&](const QString& m) {
        if (motivo) *motivo = m;
        return QString();
    };
    const char* p = bytes.constData();
    const char* const fim = p + bytes.size();
    const bool marcaUtf8 = comeca(p, fim, "\xEF\xBB\xBF");
    if (marcaUtf8) p += 3;
    const char* q = p;
    while (q < fim && ehBranco(*q)) ++q;
    // UTF-16, UTF-32 and EBCDIC put no ASCII '<' first; the markup scan would not see their tags.
    if (q == fim) return recusar(QStringLiteral("o documento está vazio"));
    if (*q != '<') return recusar(QStringLiteral("o documento não está em UTF-8 nem em ISO-8859-1"));
    QString declarada;
    if (comeca(p, fim, "<?xml")) {
        const char* fimDeclaracao = depoisDe(p, fim, "?>");
        const QByteArray declaracao(p, fimDeclaracao - p);
        const qsizetype i = declaracao.indexOf("encoding");
        if (i >= 0) {
            qsizetype j = i + 8;
            while (j < declaracao.size() && (ehBranco(declaracao[j]) || declaracao[j] == '=')) ++j;
            const char aspas = j < declaracao.size() ? declaracao[j] : '\0';
            const qsizetype k = aspas == '"' || aspas == '\'' ? declaracao.indexOf(aspas, j + 1) : -1;
            if (k < 0) return recusar(QStringLiteral("a declaração XML do documento é inválida"));
            declarada = QString::fromLatin1(declaracao.mid(j + 1, k - j - 1)).trimmed().toUpper();
        }
    }
    if (declarada.isEmpty() || declarada == QLatin1String("UTF-8")) return QStringLiteral("UTF-8");
    if (declarada == QLatin1String("ISO-8859-1") && !marcaUtf8) return QStringLiteral("ISO-8859-1");
    return recusar(
        QStringLiteral("o documento declara a codificação %1; só UTF-8 e ISO-8859-1 são aceitas").arg(declarada));
}

QString excedeLimitesXml(const QByteArray& bytes, const LimitesXml& limites)
{
    const qsizetype mb = 1024 * 1024;
    if (bytes.size() > limites.bytes)
        return QStringLiteral("o documento tem mais de %1 MB").arg(double(limites.bytes) / mb, 0, 'g', 3);
    const char* p = bytes.constData();
    const char* const fim = p + bytes.size();
    // The scan reads the markup as ASCII: it sees what libxml2 parses only in an encoding that
    // keeps ASCII as it is, so the encoding is settled first.
    if (QString motivo; codificacaoXml(bytes, &motivo).isEmpty()) return motivo;
    if (std::memchr(p, '\0', size_t(bytes.size()))) return QStringLiteral("o documento não está em UTF-8");
    qsizetype nos = 0;
    int profundidade = 0;
    while (p < fim) {
        const char* abre = static_cast<const char*>(std::memchr(p, '<', size_t(fim - p)));
        if (abre != p) ++nos; // the text before the markup
        if (!abre) break;
        p = abre + 1;
        if (comeca(p, fim, "!--")) {
            p = depoisDe(p + 3, fim, "-->");
            ++nos;
        } else if (comeca(p, fim, "![CDATA[")) {
            p = depoisDe(p + 8, fim, "]]>");
            ++nos;
        } else if (comeca(p, fim, "!DOCTYPE")) {
            return QStringLiteral("o documento declara um DTD");
        } else if (comeca(p, fim, "?")) {
            p = depoisDe(p + 1, fim, "?>");
            ++nos;
        } else if (comeca(p, fim, "/")) {
            p = depoisDe(p + 1, fim, ">");
            if (profundidade > 0) --profundidade;
        } else {
            // A start tag: each attribute has one '=' outside its quoted value.
            ++nos;
            int atributos = 0;
            char aspas = 0;
            char anterior = 0;
            bool vazio = false;
            for (; p < fim; ++p) {
                const char c = *p;
                if (aspas) {
                    if (c == aspas) aspas = 0;
                    continue;
                }
                if (c == '"' || c == '\'') {
                    aspas = c;
                } else if (c == '=') {
                    if (++atributos > limites.atributosPorElemento)
                        return QStringLiteral("um elemento do documento tem mais de %1 atributos")
                            .arg(limites.atributosPorElemento);
                } else if (c == '>') {
                    vazio = anterior == '/';
                    ++p;
                    break;
                }
                anterior = c;
            }
            if (!vazio && ++profundidade > limites.profundidade)
                return QStringLiteral("o documento tem mais de %1 níveis de elementos").arg(limites.profundidade);
        }
        if (nos > limites.nos) return QStringLiteral("o documento tem mais de %1 nós").arg(limites.nos);
    }
    return {};
}

std::optional<QByteArray> lerArquivoLimitado(const QString& caminho, qsizetype limite, QString* erro)
{
    QString motivo;
    std::optional<QByteArray> bytes = arquivos::lerArquivoComumLimitado(caminho, limite, motivo);
    if (!bytes && erro)
        *erro = QStringLiteral("O arquivo ") + caminho + QStringLiteral(" não pode ser lido: ") + motivo + u'.';
    return bytes;
}

int analisarSaxSemCopia(const QByteArray& bytes, _xmlSAXHandler* sax, void* dados)
{
    LeituraSemCopia leitura{bytes};
    xmlParserCtxt* ctxt = xmlCreateIOParserCtxt(sax, dados, lerPedaco, nullptr, &leitura, XML_CHAR_ENCODING_NONE);
    if (!ctxt) return -1;
    xmlParseDocument(ctxt);
    const int r = ctxt->wellFormed ? 0 : (ctxt->errNo != 0 ? ctxt->errNo : -1);
    if (ctxt->myDoc) xmlFreeDoc(ctxt->myDoc);
    ctxt->myDoc = nullptr;
    xmlFreeParserCtxt(ctxt);
    return r;
}

void removerEspacosEntreTags(_xmlDoc* documento)
{
    if (xmlNode* raiz = xmlDocGetRootElement(documento)) limparNo(raiz);
}

DocumentoXml lerXmlSeguro(const QByteArray& bytes, QString* erro, bool removerBrancos)
{
    xmlResetLastError();
    if (const QString motivo = excedeLimitesXml(bytes); !motivo.isEmpty()) {
        if (erro) *erro = QStringLiteral("XML recusado: ") + motivo;
        return nullptr;
    }
    // No XML_PARSE_NOENT (entities stay unexpanded), no XML_PARSE_DTDLOAD, no network.
    // Blanks the parser already knows to be indentation are never made into nodes.
    const int opcoes = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA
                       | (removerBrancos ? XML_PARSE_NOBLANKS : 0);
    // The tree the signature is made on is changed only by removing nodes and adding new ones: its
    // short texts may live inside their nodes, a document's largest part.
    LeituraSemCopia leitura{bytes};
    DocumentoXml doc(
        xmlReadIO(lerPedaco, nullptr, &leitura, nullptr, nullptr, opcoes | (removerBrancos ? XML_PARSE_COMPACT : 0)));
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

QByteArray raizXmlSegura(const QByteArray& bytes, QString* erro)
{
    xmlResetLastError();
    if (const QString motivo = excedeLimitesXml(bytes); !motivo.isEmpty()) {
        if (erro) *erro = QStringLiteral("XML recusado: ") + motivo;
        return {};
    }
    struct Leitura {
        QByteArray raiz;
        QString erro;
    } leitura;
    // SAX2 with no entity or DTD handlers: the parser checks the form and builds nothing.
    xmlSAXHandler sax{};
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = [](void* dados, const xmlChar* nome, const xmlChar*, const xmlChar*, int, const xmlChar**, int,
                            int, const xmlChar**) {
        auto* l = static_cast<Leitura*>(dados);
        if (l->raiz.isEmpty()) l->raiz = QByteArray(reinterpret_cast<const char*>(nome));
    };
    sax.serror = [](void* dados, xmlError* e) {
        auto* l = static_cast<Leitura*>(dados);
        if (l->erro.isEmpty() && e && e->message)
            l->erro = QStringLiteral("linha %1: %2").arg(e->line).arg(QString::fromUtf8(e->message).trimmed());
    };
    if (analisarSaxSemCopia(bytes, &sax, &leitura) != 0 || leitura.raiz.isEmpty()) {
        if (erro) *erro = leitura.erro.isEmpty() ? QStringLiteral("XML inválido") : leitura.erro;
        return {};
    }
    return leitura.raiz;
}

DocumentoXml lerArquivoXmlSeguro(const QString& caminho, QString* erro, bool removerBrancos)
{
    const std::optional<QByteArray> bytes = lerArquivoLimitado(caminho, kLimitesXml.bytes, erro);
    if (!bytes) return nullptr;
    return lerXmlSeguro(*bytes, erro, removerBrancos);
}

} // namespace nfeservice
