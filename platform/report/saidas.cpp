#include "platform/report/saidas.h"

#include "platform/report/dispositivo.h"
#include "platform/report/erro.h"
#include "platform/report/impressora.h"
#include "platform/ui/dialogos.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QSaveFile>

namespace report {

namespace {

void prepararImpressora(QPrinter& p, const Documento& d)
{
    const QString nome = nomeImpressoraAtual();
    if (!nome.isEmpty())
        p.setPrinterName(nome);
    p.setDocName(d.titulo);
    p.setFullPage(true);
    p.setPageLayout(layoutDoPapel(d.paginas.empty() ? kPapelA4 : d.paginas.front().papel));
}

} // namespace

bool visualizar(const Documento& documento)
{
    QPrinter impressora(QPrinter::HighResolution);
    prepararImpressora(impressora, documento);
    return ui::dialogos().visualizarImpressao(impressora, documento.titulo, [&documento](QPrinter& p) {
        DispositivoImpressora destino(p);
        enviarDocumento(documento, destino);
    });
}

bool imprimir(const Documento& documento, bool comDialogo)
{
    QPrinter impressora(QPrinter::HighResolution);
    prepararImpressora(impressora, documento);
    if (comDialogo && !ui::dialogos().escolherImpressora(impressora, documento.titulo))
        return false;
    if (!comDialogo && nomeImpressoraAtual().isEmpty())
        throw ErroRelatorio(QStringLiteral("Nenhuma impressora instalada."));
    DispositivoImpressora destino(impressora);
    enviarDocumento(documento, destino);
    return true;
}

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
