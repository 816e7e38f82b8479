#include "parties/telas/grade_lista.h"

#include "platform/ui/grade.h"

namespace pessoas {

void configurarGrade(ui::Grade* g, const QList<ColunaGrade>& colunas)
{
    g->limpar();
    g->definirColunas(int(colunas.size()));
    g->definirColunasFixas(0);
    g->definirLinhas(1);
    g->definirLinhasFixas(1);
    for (int i = 0; i < colunas.size(); ++i) {
        g->definirLarguraColuna(i, colunas[i].largura);
        g->definirTextoMatriz(0, i, QString::fromUtf8(colunas[i].titulo));
        g->definirAlinhamentoCelula(0, i, colunas[i].alinhamentoTitulo);
    }
    g->definirNegritoLinha(0, true);
    g->definirSelecaoPorLinha(true);
}

void preencherGrade(ui::Grade* g, const QList<ColunaGrade>& colunas, const QList<LinhaLista>& linhas)
{
    configurarGrade(g, colunas);
    g->definirLinhas(int(linhas.size()) + 1);
    for (int l = 0; l < linhas.size(); ++l) {
        g->definirTextoMatriz(l + 1, 0, QString::number(linhas[l].id));
        for (int c = 0; c < linhas[l].colunas.size() && c + 1 < colunas.size(); ++c)
            g->definirTextoMatriz(l + 1, c + 1, linhas[l].colunas[c]);
        g->definirNegritoLinha(l + 1, false);
    }
}

long chaveClicada(const ui::Grade* g)
{
    const int linha = g->linhaMouse();
    if (linha < g->linhasFixas() || linha >= g->linhas()) return 0;
    return g->textoMatriz(linha, 0).trimmed().toLong();
}

} // namespace pessoas
