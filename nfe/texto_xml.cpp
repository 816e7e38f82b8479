#include "nfe/texto_xml.h"

#include "common/formatacao.h"

#include "platform/nfe/xml_seguro.h"

#include <libxml/tree.h>

namespace {

const QString& letrasDe()
{
    static const QString s = QStringLiteral("ÁÀÂÃÉÊÍÓÔÕÚÇáàâãéêíóôõúç");
    return s;
}
const char kLetrasPara[] = "AAAAEEIOOOUCaaaaeeiooouc";

QString trocarAcentos(QString t)
{
    for (qsizetype i = 0; i < t.size(); ++i)
        if (const qsizetype j = letrasDe().indexOf(t[i]); j >= 0) t[i] = QLatin1Char(kLetrasPara[j]);
    return t;
}

bool nomeIgual(const xmlNode* n, const QByteArray& nome)
{
    return n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, reinterpret_cast<const xmlChar*>(nome.constData()));
}

// The first element of the name below (or at) n, in document order.
const xmlNode* primeiro(const xmlNode* n, const QByteArray& nome)
{
    for (; n; n = n->next) {
        if (nomeIgual(n, nome)) return n;
        if (n->type == XML_ELEMENT_NODE)
            if (const xmlNode* a = primeiro(n->children, nome)) return a;
    }
    return nullptr;
}

// The first b inside an a, in document order over every a.
const xmlNode* primeiroDentro(const xmlNode* n, const QByteArray& externo, const QByteArray& interno)
{
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        if (nomeIgual(n, externo))
            if (const xmlNode* a = primeiro(n->children, interno)) return a;
        if (const xmlNode* a = primeiroDentro(n->children, externo, interno)) return a;
    }
    return nullptr;
}

// The layout admits no character above U+00FF: the typographic dashes and quotes
// that word processors put into pasted texts become their plain forms.
QString trocarTipograficos(QString t)
{
    t.replace(QChar(0x2013), QLatin1Char('-'));
    t.replace(QChar(0x2014), QLatin1Char('-'));
    t.replace(QChar(0x2018), QLatin1Char('\''));
    t.replace(QChar(0x2019), QLatin1Char('\''));
    t.replace(QChar(0x201C), QLatin1Char('"'));
    t.replace(QChar(0x201D), QLatin1Char('"'));
    return t;
}

} // namespace

QString gfEscaparXML(const QString& psTexto)
{
    QString t = psTexto;
    t.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    t.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    t.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    t.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    t.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return t;
}

QString gfTratarTextoXML(const QString& psTexto) { return trocarAcentos(gfEscaparXML(trocarTipograficos(psTexto))); }

QString gfTratarDadoXML(const QString& psTexto)
{
    QString t = gfEscaparXML(trocarTipograficos(psTexto));
    t.replace(QChar(0x00B0), QLatin1Char('o'));
    t = trocarAcentos(t);
    t.remove(QLatin1Char('-'));
    t.remove(QLatin1Char('\\'));
    return t;
}

QString gfObterValorTagXML(const QString& psArquivo, const QString& psElemento)
{
    nfeservice::DocumentoXml doc = nfeservice::lerArquivoXmlSeguro(psArquivo);
    return doc ? gfObterValorTagXML(doc.get(), psElemento) : QString();
}

QString gfObterValorTagXML(const _xmlDoc* pDocumento, const QString& psElemento)
{
    const xmlNode* raiz = xmlDocGetRootElement(const_cast<_xmlDoc*>(pDocumento));
    const qsizetype barras = psElemento.indexOf(QLatin1String("//"));
    const xmlNode* achado = barras < 0 ? primeiro(raiz, psElemento.toUtf8())
                                       : primeiroDentro(raiz, psElemento.left(barras).toUtf8(), psElemento.mid(barras + 2).toUtf8());
    if (!achado) return {};
    xmlChar* texto = xmlNodeGetContent(achado);
    const QString r = QString::fromUtf8(reinterpret_cast<const char*>(texto));
    xmlFree(texto);
    return r;
}

QString gfCortarTextoXML(const QString& psTexto, int piMaximo)
{
    qsizetype i = 0;
    for (int contados = 0; i < psTexto.size() && contados < piMaximo; ++contados) {
        if (psTexto[i] == QLatin1Char('&')) {
            const qsizetype fim = psTexto.indexOf(QLatin1Char(';'), i);
            i = fim > i && fim - i <= 9 ? fim + 1 : i + 1;
        } else {
            i += psTexto[i].isHighSurrogate() && i + 1 < psTexto.size() ? 2 : 1;
        }
    }
    return psTexto.left(i);
}

namespace nfe {
QString inscricaoEstadualXml(const QString& ie)
{
    const QString digitos = gfExtrairNumeros(ie);
    return digitos.isEmpty() ? gfTratarDadoXML(ie).remove(QLatin1Char('.')).trimmed() : digitos;
}
} // namespace nfe
