#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

namespace report {

// Decodes a JPEG with libjpeg. A null image when the bytes are no readable JPEG.
QImage lerJpeg(const QByteArray& bytes);

// A picture file for a report or a page: JPEG through libjpeg, other formats
// (BMP, PNG, GIF) through Qt. A null image when the file is missing or unreadable, is no
// regular file (a FIFO, a device) or is larger than any picture (64 MB).
QImage carregarImagem(const QString& caminho);

} // namespace report
