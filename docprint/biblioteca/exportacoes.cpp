// The C exports of libLumidoc.so over its C++ calls.
#include "docprint/biblioteca/lumidoc.h"
#include "docprint/biblioteca/lumidoc_api.h"

#include "docprint/biblioteca/dialogos_lumidoc.h"

#include <QFile>
#include <QStringDecoder>

namespace {

// Free text is decoded by the local encoding and paths by QFile::decodeName; a null pointer gives
// an empty string in both.
QString texto(const char* t) { return t ? QString::fromLocal8Bit(t) : QString(); }
QString caminho(const char* t) { return t ? QFile::decodeName(t) : QString(); }

// Paths are UTF-8: bytes that are not would name another file once decoded, so
// such a path is refused with its message instead.
bool caminhosValidos(std::initializer_list<const char*> caminhos)
{
    for (const char* c : caminhos) {
        // A null path is allowed: it means the argument was not given.
        if (!c) continue;
        // Stateless makes a sequence cut off at the end of the path count as an error instead of
        // waiting for more bytes. A new decoder per path keeps an earlier state out of the next
        // check.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // The decoder runs only when its result is converted to a QString, so this line must come
        // before hasError().
        const QString decodificado = utf8(QByteArrayView(c));
        if (utf8.hasError()) {
            lumidoc::recusarChamada(QStringLiteral("Caminho de arquivo que não está em UTF-8, não pode ser usado:\r")
                                    + decodificado);
            return false;
        }
    }
    return true;
}

// One length byte and that many characters.
QString textoComTamanho(const unsigned char* t)
{
    if (!t) return {};
    // The length is an unsigned byte, 0 to 255, and no terminator is needed: the bytes 3, A, B, C,
    // D give "ABC".
    return QString::fromLocal8Bit(reinterpret_cast<const char*>(t + 1), t[0]);
}

} // namespace

extern "C" unsigned char ImprimeDanfe(const char* xml, const char* pdf, int32_t tipoSaida, int32_t contingencia,
                                      const unsigned char* registroDpec)
{
    // No exception may cross the C boundary into the host; failures of any kind come back as 0.
    try {
        if (!caminhosValidos({xml, pdf})) return 0;
        // A null pdf becomes no destination, while an empty string is still passed on as a given,
        // empty one.
        const std::optional<QString> destino = pdf ? std::optional<QString>(caminho(pdf)) : std::nullopt;
        // Only the low byte of contingencia counts: 1 and 257 are true, 0 and 256 are false.
        return lumidoc::ImprimeDanfe(caminho(xml), destino, tipoSaida, (contingencia & 0xFF) != 0,
                                     textoComTamanho(registroDpec))
                   ? 1
                   : 0;
    } catch (...) {
        return 0;
    }
}

extern "C" unsigned char ImprimeDPEC(const char* xml, const char* pdf, int32_t tipoSaida, const char* registroDpec)
{
    try {
        if (!caminhosValidos({xml, pdf})) return 0;
        const std::optional<QString> destino = pdf ? std::optional<QString>(caminho(pdf)) : std::nullopt;
        // Here the record is a terminated string; it is cut to 255 characters, the most that a
        // length byte can announce in ImprimeDanfe.
        return lumidoc::ImprimeDPEC(caminho(xml), destino, tipoSaida, texto(registroDpec).left(255)) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

extern "C" unsigned char ImprimeCCe(const char* xml, const char* pdf, int32_t tipoSaida)
{
    try {
        if (!caminhosValidos({xml, pdf})) return 0;
        const std::optional<QString> destino = pdf ? std::optional<QString>(caminho(pdf)) : std::nullopt;
        // The omitted Ambiente selects the library's own dialogs and settings.
        return lumidoc::ImprimeCCe(caminho(xml), destino, tipoSaida) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

extern "C" unsigned char CarregaFCI(const unsigned char* xml, const unsigned char* arquivo)
{
    try {
        // Both arguments start with a length byte. Copying into a QByteArray adds the terminator
        // that caminhosValidos relies on; a null pointer becomes an empty path.
        const QByteArray caminhoXml = xml ? QByteArray(reinterpret_cast<const char*>(xml + 1), xml[0]) : QByteArray();
        const QByteArray caminhoFci =
            arquivo ? QByteArray(reinterpret_cast<const char*>(arquivo + 1), arquivo[0]) : QByteArray();
        if (!caminhosValidos({caminhoXml.constData(), caminhoFci.constData()})) return 0;
        return lumidoc::CarregaFCI(QFile::decodeName(caminhoXml), QFile::decodeName(caminhoFci)) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}
