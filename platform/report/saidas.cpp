#include "platform/report/saidas.h"

#include "platform/report/dispositivo.h"
#include "platform/report/erro.h"
#include "platform/report/relatorio.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace report {

void salvarPdf(const Documento& documento, const QString& caminho)
{
    {
        DispositivoPdf destino(caminho, documento.titulo);
        if (documento.paginas.empty()) {
            destino.iniciarPagina(kPapelA4, false);
            destino.encerrar();
        } else {
            enviarDocumento(documento, destino);
        }
    }
    if (QFileInfo(caminho).size() <= 0)
        throw ErroRelatorio(QStringLiteral("Não foi possível gravar o arquivo ") + caminho);
}

void salvarPdf(Relatorio& relatorio, const Dados& dados, const QString& caminho)
{
    if (!relatorio.saiPorPagina()) {
        salvarPdf(relatorio.gerar(dados), caminho);
        return;
    }
    {
        DispositivoPdf destino(caminho, relatorio.titulo);
        enviarRelatorio(relatorio, dados, destino);
    }
    if (QFileInfo(caminho).size() <= 0)
        throw ErroRelatorio(QStringLiteral("Não foi possível gravar o arquivo ") + caminho);
}

void salvarHtml(const Documento& documento, const QString& caminho)
{
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ErroRelatorio(QStringLiteral("Não foi possível gravar o arquivo ") + caminho);
    arquivo.write(html(documento).toUtf8());
    if (!arquivo.commit())
        throw ErroRelatorio(QStringLiteral("Não foi possível gravar o arquivo ") + caminho);
}

} // namespace report
