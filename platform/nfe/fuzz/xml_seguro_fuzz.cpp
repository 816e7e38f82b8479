// libFuzzer target on the one entry point of outside XML: whatever the bytes, the reader answers a
// tree or a reason within its bounds, and a tree it answers was read in UTF-8 or ISO-8859-1.
#include "platform/nfe/xml_seguro.h"

#include <libxml/tree.h>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    QString erro;
    const nfeservice::DocumentoXml doc = nfeservice::lerXmlSeguro(bytes, &erro);
    if (doc && nfeservice::codificacaoXml(bytes).isEmpty()) std::abort();
    if (!doc && erro.isEmpty()) std::abort();
    if (doc && (doc->intSubset || doc->extSubset)) std::abort();
    nfeservice::raizXmlSegura(bytes);
    return 0;
}
