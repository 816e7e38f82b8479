#pragma once
// Printing on the workstation's printers and the print preview (Qt PrintSupport,
// which brings Qt Widgets in: the screens' side of the report engine).
#include "platform/report/dispositivo.h"
#include "platform/report/documento.h"

class QPrinter;

namespace report {

// Shows the document in the preview (through the dialog seam), with its own
// print command. True when the user printed from it.
bool visualizar(const Documento& documento);

// Prints on the program's current printer. With the dialog the user may change
// the printer or cancel (false). Throws ErroRelatorio when printing fails.
bool imprimir(const Documento& documento, bool comDialogo = false);

// The same for a report not yet laid out: page by page into the preview or the
// printer when the report goes out so (Relatorio::saiPorPagina), so that no
// whole document is held; else laid out whole first. Throws ErroRelatorio as
// gerar does.
bool visualizar(Relatorio& relatorio, const Dados& dados);
bool imprimir(Relatorio& relatorio, const Dados& dados, bool comDialogo = false);

// A printer the caller configured (name, copies ...).
class DispositivoImpressora : public DispositivoPintor {
public:
    explicit DispositivoImpressora(QPrinter& impressora);

protected:
    QPointF inicioAreaImprimivel() const override;

private:
    QPrinter& impressora_;
};

} // namespace report
