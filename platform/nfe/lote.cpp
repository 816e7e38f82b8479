// The enviNFe batch: the signed NF-e as it was signed, inside the batch element.
#include "platform/nfe/servico_nfe.h"
#include "platform/nfe/assinado_recente.h"
#include "platform/nfe/xml_seguro.h"

#include "platform/arquivos/caminhos.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace nfeservice {

QString nomeArquivoLote(long numero)
{
    return QString::number(qlonglong(numero)).rightJustified(12, QLatin1Char('0')) + QStringLiteral("-env-lot.xml");
}

QString caminhoLote(const QString& pastaLotes, long numero)
{
    return arquivos::juntarCaminho(pastaLotes, nomeArquivoLote(numero));
}

NfeService::NfeService(ConfiguracaoServico configuracao) : configuracao_(std::move(configuracao)) {}

QString NfeService::GeraLote(const QString& arquivo, long lote)
{
    if (lote <= 0 || lote > 999999999999999L || !QDir(configuracao_.pastaLotes).exists()) return {};
    const QString origem = arquivos::normalizarCaminho(arquivo);
    QFile entrada(origem);
    if (!entrada.open(QIODevice::ReadOnly)) return {};
    const QByteArray assinado = entrada.readAll();
    // What this service signed and wrote there is known well-formed: read only what came from elsewhere.
    const bool proprio = recente_ && recente_->serve(origem, assinado);
    if ((proprio ? recente_->raiz : raizXmlSegura(assinado)) != "NFe") return {};
    // The bytes from the root element on: the signature holds over them as they are.
    const qsizetype inicio = assinado.indexOf("<NFe");
    if (inicio < 0) return {};
    QByteArray nfe = assinado.mid(inicio).trimmed();

    const QByteArray corpo = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
                             + "<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"3.10\"><idLote>"
                             + QByteArray::number(qlonglong(lote)) + "</idLote><indSinc>0</indSinc>" + nfe
                             + "</enviNFe>";
    const QString caminho = caminhoLote(configuracao_.pastaLotes, lote);
    QSaveFile saida(caminho);
    if (!saida.open(QIODevice::WriteOnly) || saida.write(corpo) != corpo.size() || !saida.commit()) return {};
    return caminho;
}

} // namespace nfeservice
