#pragma once
// Writes one sheet of an .xlsx workbook through libxlsxwriter. The workbook goes to a partial
// file beside the destination and replaces it only when whole, so a failed export never leaves
// half a file under the user's name.
#include <QString>
#include <memory>

namespace planilha {

enum class EstiloCelula { Normal, Negrito, DuasCasas };

class EscritorXlsx {
public:
    explicit EscritorXlsx(const QString& psCaminho);
    ~EscritorXlsx(); // an unfinished workbook is discarded
    EscritorXlsx(const EscritorXlsx&) = delete;
    EscritorXlsx& operator=(const EscritorXlsx&) = delete;

    bool aberto() const; // false when the partial file could not be created
    // Rows and columns from 0.
    void texto(int piLinha, int piColuna, const QString& psValor, EstiloCelula e = EstiloCelula::Normal);
    void numero(int piLinha, int piColuna, double pdValor, EstiloCelula e = EstiloCelula::Normal);
    void estiloColuna(int piColuna, EstiloCelula e);
    // Closes the workbook and puts it in the destination's place; false when either fails.
    bool concluir();

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};

} // namespace planilha
