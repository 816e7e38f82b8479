#include "collection/boleto_pdf.h"

#include "collection/pagina_boleto.h"
#include "platform/report/erro.h"
#include "platform/report/saidas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace cobranca {

namespace {

// Under the user's own runtime or cache folder, never a shared one; owner-only either way.
QString raizBoletosPdf()
{
    QString raiz = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (raiz.isEmpty()) raiz = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    const QString pasta = QDir(raiz).filePath(QStringLiteral("Telvarin-boletos"));
    QDir().mkpath(pasta);
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return pasta;
}

} // namespace

QString gfNomeArquivoBoletoPdf(const ConteudoBoleto& b)
{
    return (QStringLiteral("Boleto") + b.nossoNumero + QStringLiteral(".pdf")).trimmed();
}

BoletoPdf::BoletoPdf(const ConteudoBoleto& b, const QImage& logo)
    : pasta_(std::make_unique<QTemporaryDir>(QDir(raizBoletosPdf()).filePath(QStringLiteral("XXXXXX"))))
{
    if (!pasta_->isValid()) {
        erro_ = QStringLiteral("Não foi possível criar a pasta do boleto em PDF: ") + pasta_->errorString();
        return;
    }
    QFile::setPermissions(pasta_->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString destino = pasta_->filePath(gfNomeArquivoBoletoPdf(b));
    try {
        report::salvarPdf(gfMontarBoletos({b}, logo), destino);
    } catch (const report::ErroRelatorio& e) {
        erro_ = e.descricao();
        return;
    }
    if (QFileInfo(destino).size() <= 0) {
        erro_ = QStringLiteral("O boleto em PDF não foi gravado: ") + destino;
        return;
    }
    QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    caminho_ = destino;
}

BoletoPdf::~BoletoPdf() = default;

} // namespace cobranca
