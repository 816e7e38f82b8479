#pragma once
// Windows-1252 ("ANSI") text: one byte per character, lines ending in CR LF.
#include <QByteArray>
#include <QString>

namespace arquivos {

// Byte of a character; characters the code page lacks become '?'.
unsigned char codigoAnsi(QChar c);
// Character of a byte. The five bytes the code page leaves undefined map to the
// control characters of the same number, so every byte comes back unchanged.
QChar caractereAnsi(unsigned char codigo);

QByteArray paraAnsi(const QString& texto);
QString deAnsi(const QByteArray& bytes);

// Reads the whole file; false when it cannot be opened or read.
bool lerArquivoAnsi(const QString& caminho, QString& texto);
// Writes the text whole or not at all (through a temporary file); false with the reason in erro.
bool gravarArquivoAnsi(const QString& caminho, const QString& texto, QString* erro = nullptr);
// The same, readable and writable by its owner alone (0600): files holding personal data.
bool gravarArquivoAnsiPrivado(const QString& caminho, const QString& texto, QString* erro = nullptr);

} // namespace arquivos
