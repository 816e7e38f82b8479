// The C exports of libLumidoc.so over its C++ calls.
#include "docprint/biblioteca/lumidoc.h"
#include "docprint/biblioteca/lumidoc_api.h"

#include <QFile>

namespace {

QString texto(const char* t) { return t ? QString::fromLocal8Bit(t) : QString(); }
QString caminho(const char* t) { return t ? QFile::decodeName(t) : QString(); }

// One length byte and that many characters.
QString textoComTamanho(const unsigned char* t)
{
    if (!t)
        return {};
    return QString::fromLocal8Bit(reinterpret_cast<const char*>(t + 1), t[0]);
}

} // namespace

extern "C" unsigned char ImprimeDanfe(const char* xml, const char* pdf, int32_t tipoSaida, int32_t contingencia,
                                      const unsigned char* registroDpec)
{
    try {
        const std::optional<QString> destino = pdf ? std::optional<QString>(caminho(pdf)) : std::nullopt;
        return lumidoc::ImprimeDanfe(caminho(xml), destino, tipoSaida, (contingencia & 0xFF) != 0, textoComTamanho(registroDpec))
                   ? 1
                   : 0;
    } catch (...) {
        return 0;
    }
}

extern "C" unsigned char ImprimeDPEC(const char* xml, const char* pdf, int32_t tipoSaida, const char* registroDpec)
{
    try {
        const std::optional<QString> destino = pdf ? std::optional<QString>(caminho(pdf)) : std::nullopt;
        return lumidoc::ImprimeDPEC(caminho(xml), destino, tipoSaida, texto(registroDpec).left(255)) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}
