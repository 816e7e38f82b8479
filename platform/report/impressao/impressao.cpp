#include "platform/report/impressao/impressao.h"

#include "platform/report/erro.h"
#include "platform/report/impressao/impressora.h"
#include "platform/ui/dialogos.h"

#include <QPageLayout>
#include <QPrinter>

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

DispositivoImpressora::DispositivoImpressora(QPrinter& impressora)
    : DispositivoPintor(impressora), impressora_(impressora)
{
    impressora_.setFullPage(true);
}

QPointF DispositivoImpressora::inicioAreaImprimivel() const
{
    QPageLayout layout = impressora_.pageLayout();
    layout.setUnits(QPageLayout::Point);
    const QMarginsF m = layout.minimumMargins();
    return {m.left() * 20.0, m.top() * 20.0};
}

} // namespace report
