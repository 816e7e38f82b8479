#pragma once
// Reads one sheet of an .xlsx workbook (Office Open XML): the zip through minizip, the
// workbook, its relations, the shared strings and the sheet through the bounded,
// DTD-free XML reader. Cells come back as the text they hold: shared and inline
// strings as written, numbers as the digits the file stores ("5101", "12.5"),
// booleans as "1" or "0". Formulas give their cached value. The file and each part
// are read with a size bound, so a hostile workbook cannot exhaust memory.
#include <QHash>
#include <QString>
#include <optional>

namespace planilha {

struct LimitesXlsx {
    qint64 bytesArquivo = 20 * 1024 * 1024;
    qint64 bytesParte = 40 * 1024 * 1024; // one part, uncompressed
};
inline constexpr LimitesXlsx kLimitesXlsx{};

class FolhaXlsx {
public:
    // Rows and columns from 1 (column 1 is "A"); an absent cell is empty.
    QString celula(int piLinha, int piColuna) const;
    QString celula(int piLinha, const QString& psColuna) const;
    int ultimaLinha() const { return ultimaLinha_; }
    void definirCelula(int piLinha, int piColuna, const QString& psValor);

private:
    QHash<qint64, QString> celulas_;
    int ultimaLinha_ = 0;
};

// "A" gives 1, "K" 11, "AA" 27; 0 for anything that is not a column name.
int numeroColuna(const QString& psColuna);

// The sheet named psFolha (compared without letter case); nullopt with the reason in
// psErro when the file is no workbook, lacks the sheet or passes the bounds.
std::optional<FolhaXlsx> lerFolhaXlsx(const QString& psCaminho, const QString& psFolha, QString& psErro,
                                      const LimitesXlsx& limites = kLimitesXlsx);

} // namespace planilha
