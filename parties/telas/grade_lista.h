#pragma once
// The read-only list grids of the registers: a hidden key column 0, bold headers in
// row 0, whole-row selection, one row per stored record.
#include "parties/listas_funcionario.h"

#include <QList>
#include <QString>

namespace ui {
class Grade;
}

namespace pessoas {

struct ColunaGrade {
    const char* titulo; // empty for the key column
    int largura;        // twips; 0 hides the column
    Qt::Alignment alinhamentoTitulo = Qt::AlignLeft | Qt::AlignVCenter;
};

// Empties the grid to its header row.
void configurarGrade(ui::Grade* poGrade, const QList<ColunaGrade>& pColunas);
// After the header, one row per line: its key in column 0, its texts after it.
void preencherGrade(ui::Grade* poGrade, const QList<ColunaGrade>& pColunas, const QList<LinhaLista>& pLinhas);
// The key of the row last clicked; 0 for the header row or an empty row.
long chaveClicada(const ui::Grade* poGrade);

} // namespace pessoas
