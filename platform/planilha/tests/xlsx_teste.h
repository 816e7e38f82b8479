#pragma once
// Small .xlsx workbooks for tests, written with minizip as a spreadsheet program
// writes them: workbook, relations, shared strings and one part per sheet.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace planilha::teste {

struct FolhaTeste {
    QString nome;
    // Row 1 first, column A first; an empty text leaves the cell out, a text made of
    // digits (with an optional decimal point) is written as a number.
    QList<QStringList> linhas;
    bool textosCompartilhados = true; // false: inline strings
};

bool escreverZip(const QString& psCaminho, const QList<QPair<QString, QByteArray>>& partes);
bool escreverXlsx(const QString& psCaminho, const QList<FolhaTeste>& folhas);

} // namespace planilha::teste
