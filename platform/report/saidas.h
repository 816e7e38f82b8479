#pragma once
#include "platform/report/documento.h"

#include <QString>

namespace report {

class Dados;
class Relatorio;

// Writes every page to a PDF file, overwriting it. Throws ErroRelatorio.
void salvarPdf(const Documento& documento, const QString& caminho);
// Lays the report out into a PDF file (page by page when it goes out so).
void salvarPdf(Relatorio& relatorio, const Dados& dados, const QString& caminho);

// The whole document as one UTF-8 HTML page: each page in turn, each band as
// tables of its lines, pictures inline.
QString html(const Documento& documento);
// Writes html() to a file, overwriting it. Throws ErroRelatorio.
void salvarHtml(const Documento& documento, const QString& caminho);

} // namespace report
