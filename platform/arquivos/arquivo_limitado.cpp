#include "platform/arquivos/arquivo_limitado.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace arquivos {

std::optional<QByteArray> lerArquivoComumLimitado(const QString& psCaminho, qint64 plLimite, QString& psMotivo)
{
    const QString muitoGrande = QStringLiteral("tem mais de %1 KB").arg(plLimite / 1024);
    // O_NONBLOCK: opening a FIFO with no writer must not wait for one.
    const int fd = ::open(QFile::encodeName(psCaminho).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        psMotivo = QString::fromLocal8Bit(std::strerror(errno));
        return std::nullopt;
    }
    struct stat estado {};
    QString motivo;
    if (::fstat(fd, &estado) != 0)
        motivo = QString::fromLocal8Bit(std::strerror(errno));
    else if (!S_ISREG(estado.st_mode))
        motivo = QStringLiteral("não é um arquivo comum");
    else if (estado.st_size > plLimite)
        motivo = muitoGrande;
    QFile f;
    if (motivo.isEmpty() && !f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        motivo = f.errorString();
    if (!motivo.isEmpty()) {
        ::close(fd);
        psMotivo = motivo;
        return std::nullopt;
    }
    // What the file holds now and one byte more, so that a file growing meanwhile is seen; a read
    // asked for the whole limit would reserve all of it for every small file.
    const qint64 esperado = std::min<qint64>(estado.st_size, plLimite);
    QByteArray bytes = f.read(esperado + 1);
    if (f.error() == QFileDevice::NoError && bytes.size() > esperado) bytes += f.read(plLimite + 1 - bytes.size());
    if (f.error() != QFileDevice::NoError) {
        psMotivo = f.errorString();
        return std::nullopt;
    }
    if (bytes.size() > plLimite) { // it grew meanwhile
        psMotivo = muitoGrande;
        return std::nullopt;
    }
    return bytes;
}

} // namespace arquivos
