/*
 * Works out an identifier for the workstation and keeps the last login name under it in the
 * installation settings. The identifier is part of the setting's key, so changing how it is built
 * makes the names already stored unreachable.
 */
#include "shell/estacao.h"

#include "platform/segredos/instalacao.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSysInfo>

namespace {

QString chaveUltimoNome(const QString& numeroHD) { return "ULTIMO_NOME_ACESSO_" + numeroHD; }

} // namespace

QString gfNumeroEstacao()
{
    QByteArray origem;
    for (const char* caminho : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        QFile f(QString::fromLatin1(caminho));
        if (f.open(QIODevice::ReadOnly)) {
            origem = f.readAll().trimmed();
            // A file that is missing, unreadable or blank lets the next candidate be tried; the
            // host name serves only when both give nothing.
            if (!origem.isEmpty())
                break;
        }
    }
    if (origem.isEmpty())
        origem = "host:" + QSysInfo::machineHostName().toUtf8();
    // The machine id itself is not shown around: a hash of it identifies the workstation.
    return QString::fromLatin1(QCryptographicHash::hash("Telvarin-estacao:" + origem, QCryptographicHash::Sha256)
                                   .toHex()
                                   .left(16))
        .toUpper();
}

QString gfLerUltimoNomeAcesso(const QString& psNumeroHD)
{
    return segredos::instalacao().valor(chaveUltimoNome(psNumeroHD));
}

void gfGravarUltimoNomeAcesso(const QString& psNumeroHD, const QString& psNomeAcesso)
{
    segredos::instalacao().definirValor(chaveUltimoNome(psNumeroHD), psNomeAcesso);
}
