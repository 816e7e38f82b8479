#include "notas_impressas/telas/apoio_layout.h"

#include "common/globais.h"
#include "common/nulos.h"
#include "common/telas/checagens.h"
#include "platform/ui/grade.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <cmath>
#include <limits>

namespace notas::telas {

namespace {

bool inteiroDoTextoLayout(const QString& psTexto, long& plValor)
{
    double v = 0;
    if (!gfLerNumeroBrasil(psTexto.trimmed(), &v)) return false;
    if (v != std::floor(v) || std::fabs(v) > double(std::numeric_limits<int>::max())) return false;
    plValor = long(v);
    return true;
}

bool exigirInteiroLayout(QLineEdit* poCampo, QLabel* poRotulo, long& plValor)
{
    if (inteiroDoTextoLayout(poCampo->text(), plValor)) return true;
    return gfMarcarFalhaCampo(poCampo, poRotulo, giNivelExperiencia,
                              QStringLiteral("O campo \"%1\" precisa ser um número inteiro.")
                                  .arg(gfLegendaRotulo(poRotulo)),
                              true);
}

} // namespace

bool consistirInteiro(QLineEdit* poCampo, QLabel* poRotulo, long& plValor)
{
    if (!gfConsistirCampoObrigatorio(poCampo, poRotulo, giNivelExperiencia)) return false;
    if (!gfConsistirCampoNumericoOpcional(poCampo, poRotulo, giNivelExperiencia)) return false;
    return exigirInteiroLayout(poCampo, poRotulo, plValor);
}

void configurarGradeLayout(ui::Grade* poGrade, const std::vector<ColunaGrade>& pvColunas)
{
    poGrade->definirLinhasFixas(1);
    poGrade->definirColunas(int(pvColunas.size()));
    poGrade->definirLinhas(1);
    poGrade->definirColunasFixas(0);
    poGrade->definirSelecaoPorLinha(true);
    for (int i = 0; i < int(pvColunas.size()); ++i) {
        const ColunaGrade& c = pvColunas[size_t(i)];
        poGrade->definirLarguraColuna(i, c.larguraTwips);
        poGrade->definirTextoMatriz(0, i, c.titulo);
        poGrade->definirNegritoCelula(0, i, true);
        if (c.numerica) {
            poGrade->definirAlinhamentoCelula(0, i, Qt::AlignRight | Qt::AlignVCenter);
            poGrade->definirAlinhamentoColuna(i, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
}

QString simNao(bool pbSim) { return pbSim ? QStringLiteral("Sim") : QStringLiteral("Não"); }

void habilitarCaixa(QLineEdit* poCaixa, QLabel* poRotulo, bool pbHabilitada)
{
    if (!pbHabilitada) poCaixa->clear();
    poCaixa->setEnabled(pbHabilitada);
    QPalette p = poCaixa->palette();
    p.setColor(QPalette::Base,
               pbHabilitada ? QColor(Qt::white) : poCaixa->parentWidget()->palette().color(QPalette::Window));
    poCaixa->setPalette(p);
    if (poRotulo) poRotulo->setEnabled(pbHabilitada);
}

} // namespace notas::telas
