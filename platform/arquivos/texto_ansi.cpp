#include "platform/arquivos/texto_ansi.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace arquivos {

namespace {

// Bytes 0x80..0x9F of Windows-1252; the rest of the page equals Latin-1. A fixed
// table keeps the mapping a bijection (undefined bytes included) whatever the
// codecs of the machine, which the scrambled password in the settings file needs.
constexpr char16_t kFaixa80a9F[32] = {
    0x20AC,
    0x0081,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0x008D,
    0x017D,
    0x008F,
    0x0090,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0x009D,
    0x017E,
    0x0178,
};

} // namespace

unsigned char codigoAnsi(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<unsigned char>(u);
    for (int i = 0; i < 32; ++i)
        if (kFaixa80a9F[i] == u)
            return static_cast<unsigned char>(0x80 + i);
    return '?';
}

QChar caractereAnsi(unsigned char codigo)
{
    if (codigo >= 0x80 && codigo <= 0x9F)
        return QChar(kFaixa80a9F[codigo - 0x80]);
    return QChar(static_cast<char16_t>(codigo));
}

QByteArray paraAnsi(const QString& texto)
{
    QByteArray bytes;
    bytes.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        // A character outside the basic plane is one '?', not two.
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate())
            ++i;
        bytes.append(static_cast<char>(codigoAnsi(c)));
    }
    return bytes;
}

QString deAnsi(const QByteArray& bytes)
{
    QString texto;
    texto.reserve(bytes.size());
    for (const char b : bytes)
        texto.append(caractereAnsi(static_cast<unsigned char>(b)));
    return texto;
}

bool lerArquivoAnsi(const QString& caminho, QString& texto)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = arquivo.readAll();
    if (arquivo.error() != QFileDevice::NoError)
        return false;
    texto = deAnsi(bytes);
    return true;
}

namespace {

bool gravarAnsi(const QString& caminho, const QString& texto, QString* erro, bool soDono)
{
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly)) {
        if (erro)
            *erro = arquivo.errorString();
        return false;
    }
    // On the temporary file, before a byte is written: the file never exists readable by others.
    if (soDono && ::fchmod(arquivo.handle(), S_IRUSR | S_IWUSR) != 0) {
        if (erro) *erro = QString::fromLocal8Bit(std::strerror(errno));
        arquivo.cancelWriting();
        return false;
    }
    const QByteArray bytes = paraAnsi(texto);
    if (arquivo.write(bytes) != bytes.size() || !arquivo.commit()) {
        if (erro)
            *erro = arquivo.errorString();
        return false;
    }
    return true;
}

} // namespace

bool gravarArquivoAnsi(const QString& caminho, const QString& texto, QString* erro)
{
    return gravarAnsi(caminho, texto, erro, false);
}

bool gravarArquivoAnsiPrivado(const QString& caminho, const QString& texto, QString* erro)
{
    return gravarAnsi(caminho, texto, erro, true);
}

} // namespace arquivos
