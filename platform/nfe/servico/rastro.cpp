#include "platform/nfe/servico/rastro.h"

#include "platform/arquivos/caminhos.h"
#include "platform/nfe/servico/procnfe.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace sefaz {

QString arquivoRastroDoDia()
{
    return arquivos::juntarCaminho(pastaNFe(), QStringLiteral("trace"),
                                   QStringLiteral("servico-") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
                                       + QStringLiteral(".txt"));
}

void registrarRastro(const QString& operacao, const QString& endereco, const QByteArray& pedido,
                     const QByteArray& resposta, const QString& erro)
{
    const QString arquivo = arquivoRastroDoDia();
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QFile f(arquivo);
    if (!f.open(QIODevice::Append))
        return; // the trace never stops a call
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    if (f.size() >= kLimiteRastroDoDia)
        return;
    const QByteArray titulo = "=== " + QDateTime::currentDateTime().toString(Qt::ISODate).toUtf8() + " "
                              + operacao.toUtf8() + " " + endereco.toUtf8();
    QByteArray t = titulo + "\r\n";
    t += "--- pedido\r\n" + pedido + "\r\n";
    if (!erro.isEmpty())
        t += "--- erro\r\n" + erro.toUtf8() + "\r\n";
    else
        t += "--- resposta\r\n" + resposta + "\r\n";
    if (f.size() + t.size() > kLimiteRastroDoDia)
        t = titulo + QStringLiteral(": não registrada, o rastro do dia chegou a %1 MB\r\n")
                         .arg(kLimiteRastroDoDia / (1024 * 1024))
                         .toUtf8();
    f.write(t);
}

} // namespace sefaz
