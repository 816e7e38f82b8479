#include "production/telas/grades_terceiros.h"

#include "platform/ui/grade.h"

#include <QColor>

namespace industrializacao {

void prepararGradeTerceiros(ui::Grade* g, const QList<ColunaGrade>& colunas)
{
    g->limpar();
    g->definirColunas(int(colunas.size()));
    g->definirLinhas(1);
    g->definirSelecaoPorLinha(true);
    for (int i = 0; i < colunas.size(); ++i) {
        g->definirLarguraColuna(i, colunas[i].largura);
        g->definirTextoMatriz(0, i, QString::fromUtf8(colunas[i].titulo));
        g->definirAlinhamentoCelula(0, i, colunas[i].alinhamento);
    }
}

void colorirLinhaTerceiros(ui::Grade* g, int piLinha, int piDaColuna)
{
    g->definirCorFundoLinha(piLinha, piLinha % 2 == 1 ? QColor(192, 255, 192) : QColor(Qt::white), piDaColuna);
}

} // namespace industrializacao
