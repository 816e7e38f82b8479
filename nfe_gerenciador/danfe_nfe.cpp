#include "nfe_gerenciador/danfe_nfe.h"

#include "nfe_gerenciador/consulta_nfe.h"
#include "platform/arquivos/caminhos.h"

#include <QFileInfo>

namespace nfegerenciador {

namespace {

QString procurar(const QString& chave, const QString& dataEmissao, const char* sufixo)
{
    const QString pasta = arquivos::juntarCaminho(arquivos::pastaPrograma(), QStringLiteral("nfe/arquivos/procNFe"));
    const QString nome = chave + QLatin1String(sufixo);
    const QString d = dataEmissao.trimmed();
    if (d.size() == 10) {
        const QString noMes = arquivos::juntarCaminho(pasta, d.mid(6, 4) + d.mid(3, 2), nome);
        if (QFileInfo::exists(noMes))
            return noMes;
    }
    const QString direto = arquivos::juntarCaminho(pasta, nome);
    return QFileInfo::exists(direto) ? direto : QString();
}

} // namespace

ArquivosNFe localizarArquivosNFe(const QString& chave, const QString& dataEmissao, const QString& serie,
                                 const QString& numero)
{
    ArquivosNFe a;
    a.pdf = arquivoPdf(serie, numero);
    if (!chaveValida(chave.trimmed()))
        return a;
    a.documento = procurar(chave.trimmed(), dataEmissao, "-procNFe.xml");
    a.cancelamento = procurar(chave.trimmed(), dataEmissao, "-procCancNFe.xml");
    return a;
}

QString pdfParaEmail(const QString& serie, const QString& numero)
{
    const QString completo = arquivoPdf(serie, numero);
    if (QFileInfo::exists(completo))
        return completo;
    const QString soNumero = arquivos::juntarCaminho(arquivos::pastaPrograma(), QStringLiteral("nfe/arquivos/PDF"),
                                                     numero.trimmed() + QStringLiteral(".pdf"));
    return QFileInfo::exists(soNumero) ? soNumero : QString();
}

QString anexosEmail(const ArquivosNFe& arquivos, const QString& pdf, bool enviarPdf)
{
    if (!arquivos.cancelamento.isEmpty())
        return arquivos.documento + u';' + arquivos.cancelamento;
    if (enviarPdf && !pdf.isEmpty())
        return arquivos.documento + u';' + pdf;
    return arquivos.documento;
}

} // namespace nfegerenciador
