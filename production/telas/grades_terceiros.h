#pragma once
// What the grids of the customers' goods screens share: headings with their widths (twips) and
// the alternate light green and white of their data rows.
#include <QList>
#include <QString>

namespace ui {
class Grade;
}

namespace industrializacao {

struct ColunaGrade {
    const char* titulo;
    int largura;
    Qt::Alignment alinhamento = Qt::AlignLeft;
};

// Resets the grid to its heading row (key in column 0, width 0).
void prepararGradeTerceiros(ui::Grade* g, const QList<ColunaGrade>& colunas);
// Colours a data row from piDaColuna on.
void colorirLinhaTerceiros(ui::Grade* g, int piLinha, int piDaColuna = 1);

} // namespace industrializacao
