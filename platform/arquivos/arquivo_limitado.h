#pragma once
// Files from outside read with a bound: a regular file of at most a given size. A FIFO,
// a device or a folder in its place is refused before anything is read from it, so a
// reader never waits on one nor runs out of memory.
#include <QByteArray>
#include <QString>
#include <optional>

namespace arquivos {

// The file's bytes; nullopt with the reason in psMotivo ("não é um arquivo comum",
// "tem mais de N KB", or the system's text) otherwise.
std::optional<QByteArray> lerArquivoComumLimitado(const QString& psCaminho, qint64 plLimite, QString& psMotivo);

} // namespace arquivos
