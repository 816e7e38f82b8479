#include "nfe_gerenciador/danfe_nfe.h"

#include "nfe_gerenciador/consulta_nfe.h"
#include "platform/arquivos/caminhos.h"
#include "platform/nfe/servico/eventos.h"

#include <QFileInfo>

namespace nfegerenciador {

namespace {

QString pastaDosProcNFe()
{
    return arquivos::juntarCaminho(arquivos::pastaPrograma(), QStringLiteral("nfe/arquivos/procNFe"));
}

// In the year-month folder of the date (dd/mm/yyyy) first, then directly in procNFe/.
QString procurar(const QString& nome, const QString& data)
{
    const QString d = data.trimmed();
    if (d.size() == 10) {
        const QString noMes = arquivos::juntarCaminho(pastaDosProcNFe(), d.mid(6, 4) + d.mid(3, 2), nome);
        if (QFileInfo::exists(noMes)) return noMes;
    }
    const QString direto = arquivos::juntarCaminho(pastaDosProcNFe(), nome);
    return QFileInfo::exists(direto) ? direto : QString();
}

} // namespace

QString localizarEventoCancelamento(const QString& chave, const QString& data)
{
    const QString c = chave.trimmed();
    if (!chaveValida(c)) return {};
    QString achado = procurar(QStringLiteral("Cancelamento-") + c + QStringLiteral("-procEventoNfe.xml"), data);
    // The component writes it beside the key's procNFe, whose month is the issue's.
    if (achado.isEmpty() && QFileInfo::exists(sefaz::arquivoProcEventoCancelamento(c)))
        achado = sefaz::arquivoProcEventoCancelamento(c);
    // Cancellations made before the cancellation event kept their own file name.
    if (achado.isEmpty()) achado = procurar(c + QStringLiteral("-procCancNFe.xml"), data);
    return achado;
}

ArquivosNFe localizarArquivosNFe(const QString& chave, const QString& dataEmissao, const QString& serie,
                                 const QString& numero)
{
    ArquivosNFe a;
    a.pdf = arquivoPdf(serie, numero);
    if (!chaveValida(chave.trimmed())) return a;
    a.documento = procurar(chave.trimmed() + QStringLiteral("-procNFe.xml"), dataEmissao);
    a.cancelamento = localizarEventoCancelamento(chave, dataEmissao);
    return a;
}

QString pdfParaEmail(const QString& serie, const QString& numero)
{
    const QString completo = arquivoPdf(serie, numero);
    if (QFileInfo::exists(completo)) return completo;
    const QString soNumero = arquivos::juntarCaminho(arquivos::pastaPrograma(), QStringLiteral("nfe/arquivos/PDF"),
                                                     numero.trimmed() + QStringLiteral(".pdf"));
    return QFileInfo::exists(soNumero) ? soNumero : QString();
}

QString anexosEmail(const ArquivosNFe& arquivos, const QString& pdf, bool enviarPdf)
{
    if (!arquivos.cancelamento.isEmpty()) return arquivos.documento + u';' + arquivos.cancelamento;
    if (enviarPdf && !pdf.isEmpty()) return arquivos.documento + u';' + pdf;
    return arquivos.documento;
}

} // namespace nfegerenciador
