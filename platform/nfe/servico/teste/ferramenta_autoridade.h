#pragma once
// The test authority's own tool started as a clerk starts it after installing: it registers
// its client certificate and writes its addresses into the program folder, then keeps serving.
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace sefaz::teste {

// The serial of the certificate it registered; empty when it said none within 30 s (all it
// said is in psSaida).
inline QString iniciarFerramentaAutoridade(QProcess& p, const QString& psFerramenta, const QString& psPrograma,
                                           QString& psSaida, const QStringList& plOutros = {})
{
    p.setProgram(psFerramenta);
    p.setArguments(QStringList{QStringLiteral("--programa"), psPrograma, QStringLiteral("--uf"), QStringLiteral("SP")}
                   + plOutros);
    p.start();
    if (!p.waitForStarted(10000)) return {};
    QElapsedTimer relogio;
    relogio.start();
    while (!psSaida.contains(QStringLiteral("gravados em")) && relogio.elapsed() < 30000) {
        p.waitForReadyRead(200);
        psSaida += QString::fromUtf8(p.readAllStandardOutput());
    }
    return QRegularExpression(QStringLiteral("série ([0-9A-F]+)")).match(psSaida).captured(1);
}

} // namespace sefaz::teste
