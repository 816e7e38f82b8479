/*
 * Produces .xlsx files from lists of rows. escreverXlsx builds every XML part in memory and passes
 * them to escreverZip, which can also be called alone with parts written by hand. Sheets are built
 * first because they fill the list of shared strings and the relations as they go; the parts that
 * depend on those come after. Sheet numbers tie the pieces together, so the id, the relation and
 * the part name must keep using the same one.
 */
#include "platform/planilha/tests/xlsx_teste.h"

#include <QRegularExpression>
#include <zip.h>

namespace planilha::teste {

namespace {

// Escapes quotes as well as the signs &, < and >, so the result fits both an attribute, such as
// the sheet name, and element text.
QByteArray escapar(const QString& t) { return t.toHtmlEscaped().toUtf8(); }

QByteArray nomeColuna(int indice) // 0 gives "A"
{
    // Column names have no digit for zero, hence the i - 1 in both the remainder and the division.
    // For index 27, i starts at 28: 27 % 26 = 1 gives "B", then i = 27 / 26 = 1 gives "A" in
    // front, making "AB".
    QByteArray n;
    for (int i = indice + 1; i > 0; i = (i - 1) / 26) n.prepend(char('A' + (i - 1) % 26));
    return n;
}

} // namespace

bool escreverZip(const QString& psCaminho, const QList<QPair<QString, QByteArray>>& partes)
{
    zipFile z = zipOpen64(psCaminho.toLocal8Bit().constData(), APPEND_STATUS_CREATE);
    if (!z) return false;
    // After a failure the && skips the minizip calls for the remaining parts, but the loop still
    // ends normally so that the archive gets closed.
    bool ok = true;
    for (const auto& [nome, bytes] : partes) {
        zip_fileinfo info{};
        ok = ok
             && zipOpenNewFileInZip64(z, nome.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                      Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0)
                    == ZIP_OK;
        ok = ok && zipWriteInFileInZip(z, bytes.constData(), unsigned(bytes.size())) == ZIP_OK;
        // A zip holds one open entry at a time, so each part is closed before the next is started.
        ok = ok && zipCloseFileInZip(z) == ZIP_OK;
    }
    // zipClose stands first in the condition so that it runs even when a part failed: it writes
    // the central directory and releases the handle.
    return zipClose(z, nullptr) == ZIP_OK && ok;
}

bool escreverXlsx(const QString& psCaminho, const QList<FolhaTeste>& folhas)
{
    // Decides which texts become numeric cells: "5101", "-3" and "12.5" do; "12.", ".5" and "1e5"
    // stay text. The digits are written as given, so "007" keeps its zeros in the file.
    static const QRegularExpression numero(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    QList<QPair<QString, QByteArray>> partes;
    QByteArray tipos = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                       "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>";
    partes.append({QStringLiteral("[Content_Types].xml"), tipos});
    QByteArray livro = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                       "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                       "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>";
    QByteArray relacoes =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    // One list serves the whole workbook, so an index goes on counting from one sheet to the next.
    QStringList compartilhadas;
    for (int f = 0; f < folhas.size(); ++f) {
        // The second sheet, for example, gets sheetId 2, relation rId2 and the target
        // worksheets/sheet2.xml, which is relative to xl/ and must match the part name appended at
        // the end of the loop.
        const QByteArray n = QByteArray::number(f + 1);
        livro += "<sheet name=\"" + escapar(folhas[f].nome) + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        relacoes += "<Relationship Id=\"rId" + n
                    + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                      "Target=\"worksheets/sheet"
                    + n + ".xml\"/>";
        QByteArray folha =
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
        for (int l = 0; l < folhas[f].linhas.size(); ++l) {
            const QByteArray r = QByteArray::number(l + 1);
            folha += "<row r=\"" + r + "\">";
            const QStringList& celulas = folhas[f].linhas[l];
            for (int c = 0; c < celulas.size(); ++c) {
                // The cell is skipped but c still advances, so the cells after it keep their true
                // column.
                if (celulas[c].isEmpty()) continue;
                const QByteArray ref = nomeColuna(c) + r;
                if (numero.match(celulas[c]).hasMatch()) {
                    folha += "<c r=\"" + ref + "\"><v>" + celulas[c].toUtf8() + "</v></c>";
                } else if (folhas[f].textosCompartilhados) {
                    // Equal texts are not merged: each cell appends its own entry, and its index
                    // is the new size less one.
                    compartilhadas << celulas[c];
                    folha += "<c r=\"" + ref + "\" t=\"s\"><v>" + QByteArray::number(compartilhadas.size() - 1)
                             + "</v></c>";
                } else {
                    folha +=
                        "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + escapar(celulas[c]) + "</t></is></c>";
                }
            }
            folha += "</row>";
        }
        folha += "</sheetData></worksheet>";
        partes.append({QStringLiteral("xl/worksheets/sheet%1.xml").arg(f + 1), folha});
    }
    livro += "</sheets></workbook>";
    relacoes += "</Relationships>";
    partes.append({QStringLiteral("xl/workbook.xml"), livro});
    partes.append({QStringLiteral("xl/_rels/workbook.xml.rels"), relacoes});
    // Without shared texts the part is left out altogether, as happens when every sheet uses
    // inline strings.
    if (!compartilhadas.isEmpty()) {
        QByteArray textos = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                            "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
        // The entries must keep the order of the list, since cells refer to them by position. The
        // xml:space attribute marks blanks at either end of a text as significant.
        for (const QString& t : compartilhadas)
            textos += "<si><t xml:space=\"preserve\">" + escapar(t) + "</t></si>";
        textos += "</sst>";
        partes.append({QStringLiteral("xl/sharedStrings.xml"), textos});
    }
    return escreverZip(psCaminho, partes);
}

} // namespace planilha::teste
