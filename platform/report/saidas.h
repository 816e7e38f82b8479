#pragma once
#include "platform/report/documento.h"

#include <QString>

namespace report {

// Shows the document in the preview (through the dialog seam), with its own
// print command. True when the user printed from it.
bool visualizar(const Documento& documento);

// Prints on the program's current printer. With the dialog the user may change
// the printer or cancel (false). Throws ErroRelatorio when printing fails.
bool imprimir(const Documento& documento, bool comDialogo = false);

// Writes every page to a PDF file, overwriting it. Throws ErroRelatorio.
void salvarPdf(const Documento& documento, const QString& caminho);

// The whole document as one UTF-8 HTML page: each page in turn, each band as
// tables of its lines, pictures inline.
QString html(const Documento& documento);
// Writes html() to a file, overwriting it. Throws ErroRelatorio.
void salvarHtml(const Documento& documento, const QString& caminho);

} // namespace report
