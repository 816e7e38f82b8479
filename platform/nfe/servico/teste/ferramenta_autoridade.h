#pragma once
// The test authority's own tool started as a clerk starts it after installing: it registers
// its client certificate and writes its addresses into the program folder, then keeps serving.
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace sefaz::teste {

// The serial of the certificate it registered; empty when it ended without saying one (all it
// said is in psSaida).
inline QString iniciarFerramentaAutoridade(QProcess& p, const QString& psFerramenta, const QString& psPrograma,
                                           QString& psSaida, const QStringList& plOutros = {})
{
    p.setProgram(psFerramenta);
    p.setArguments(QStringList{QStringLiteral("--programa"), psPrograma, QStringLiteral("--uf"), QStringLiteral("SP")}
                   + plOutros);
    p.start();
    if (!p.waitForStarted(10000)) return {};
    // Read for as long as the tool runs: the runner's limit for a case catches one that hangs.
    while (!psSaida.contains(QStringLiteral("gravados em")) && p.state() != QProcess::NotRunning) {
        p.waitForReadyRead(200);
        psSaida += QString::fromUtf8(p.readAllStandardOutput());
    }
    psSaida += QString::fromUtf8(p.readAllStandardOutput());
    return QRegularExpression(QStringLiteral("série ([0-9A-F]+)")).match(psSaida).captured(1);
}

} // namespace sefaz::teste
