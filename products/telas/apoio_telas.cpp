/*
 * Joins the results of the product checks to the controls of a screen, and holds small readers for
 * grids and combos. A failed check carries object names, which aprovar() resolves among the
 * children of the form it is given.
 */
#include "products/telas/apoio_telas.h"

#include "common/globais.h"
#include "common/telas/checagens.h"
#include "platform/ui/combo.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

namespace produtos::telas {

// No record is kept of the label that failed last: its colour is the only trace, so labels and
// buttons in the failure colour are found by looking at the whole form.
bool aprovar(QWidget* poFormulario, const Checagem& pcChecagem)
{
    // The cores name only the failing field: the labels that passed turn black here.
    for (QWidget* w : poFormulario->findChildren<QWidget*>())
        if ((qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) && gfCorRotulo(w) == kCorFalhaCampo)
            gfMarcarCampoCorreto(w);
    if (!pcChecagem)
        return true;
    return gfMarcarFalhaCampo(poFormulario->findChild<QWidget*>(pcChecagem->campo),
                              poFormulario->findChild<QWidget*>(pcChecagem->rotulo), giNivelExperiencia,
                              pcChecagem->mensagem, true);
}

void configurarGrade(ui::Grade* poGrade, std::initializer_list<Coluna> pColunas, bool pbNegrito)
{
    poGrade->definirColunas(int(pColunas.size()));
    poGrade->definirLinhas(1);
    poGrade->definirSelecaoPorLinha(true);
    int c = 0;
    for (const Coluna& col : pColunas) {
        poGrade->definirLarguraColuna(c, col.largura);
        poGrade->definirTextoMatriz(0, c, QString::fromUtf8(col.titulo));
        poGrade->definirNegritoCelula(0, c, pbNegrito);
        poGrade->definirAlinhamentoCelula(0, c, col.alinhamento | Qt::AlignVCenter);
        ++c;
    }
}

long chaveClicada(const ui::Grade* poGrade)
{
    const int l = poGrade->linhaMouse();
    // Row 0 is the heading. A grid fresh from configurarGrade() has one row, so any click on it
    // answers 0.
    return l >= 1 && l < poGrade->linhas() ? poGrade->textoMatriz(l, 0).toLong() : 0;
}

std::optional<long> escolha(const ui::Combo* poCombo)
{
    // The index is tested first so that "nothing chosen" stays distinct from an item whose datum
    // is 0.
    if (poCombo->indice() < 0) return std::nullopt;
    return poCombo->dadoSelecionado();
}

void avisarErro(const QString& psMensagem)
{
    ui::dialogos().mensagem(psMensagem, ui::Botoes::Ok, ui::Icone::Critico, gsUsuario);
}

} // namespace produtos::telas
