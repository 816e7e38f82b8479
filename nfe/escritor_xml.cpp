#include "nfe/escritor_xml.h"

namespace nfe {

void EscritorXml::linha(int brancos, const QString& texto)
{
    bytes_.append(QByteArray(brancos, ' '));
    bytes_.append(texto.toUtf8());
    bytes_.append("\r\n");
}

void EscritorXml::elemento(int brancos, const char* tag, const QString& valor)
{
    const QLatin1String nome(tag);
    linha(brancos, QLatin1Char('<') + nome + QLatin1Char('>') + valor.trimmed() + QStringLiteral("</") + nome + QLatin1Char('>'));
}

} // namespace nfe
