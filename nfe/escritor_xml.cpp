#include "nfe/escritor_xml.h"

#include <QStringView>

namespace nfe {

void EscritorXml::linha(int brancos, const QString& texto)
{
    bytes_.append(brancos, ' ');
    bytes_.append(texto.toUtf8());
    bytes_.append("\r\n");
}

void EscritorXml::marca(int brancos, const char* abertura, const char* tag)
{
    bytes_.append(brancos, ' ').append(abertura).append(tag).append(">\r\n");
}

void EscritorXml::elemento(int brancos, const char* tag, const QString& valor)
{
    bytes_.append(brancos, ' ').append('<').append(tag).append('>');
    bytes_.append(QStringView(valor).trimmed().toUtf8());
    bytes_.append("</").append(tag).append(">\r\n");
}

} // namespace nfe
