#include "treasury/telas/arvore_plano.h"

#include "platform/ui/arvore.h"
#include "platform/ui/progresso.h"
#include "treasury/plano_contas.h"

#include <QProgressBar>

namespace tesouraria {

void gfMontarArvorePlano(ui::Arvore* poArvore, QProgressBar* poProgresso)
{
    poArvore->limpar();
    const QList<GrupoPlano> grupos = gfLerPlanoContas();
    if (poProgresso && !grupos.isEmpty()) {
        poProgresso->setMaximum(int(grupos.size()));
        poProgresso->setValue(0);
    }
    int ordem = 0;
    ui::ProgressoLimitado progresso;
    for (const GrupoPlano& g : grupos) {
        ++ordem;
        if (poProgresso) progresso.moverBarra(poProgresso, ordem);
        const QString chaveGrupo = gfChaveNoPlano(NivelPlano::Grupo, g.id);
        poArvore->adicionarNo(QString(), chaveGrupo, gfTextoNoPlano(g.numero, g.descricao));
        poArvore->definirNegrito(chaveGrupo, true);
        for (const SubGrupoPlano& s : g.subGrupos) {
            const QString chaveSub = gfChaveNoPlano(NivelPlano::SubGrupo, s.id);
            poArvore->adicionarNo(chaveGrupo, chaveSub, gfTextoNoPlano(s.numero, s.descricao));
            for (const ContaPlano& c : s.contas)
                poArvore->adicionarNo(chaveSub, gfChaveNoPlano(NivelPlano::Conta, c.id),
                                      gfTextoNoPlano(c.numero, c.descricao));
        }
        poArvore->definirExpandido(chaveGrupo, true);
    }
    if (poProgresso) poProgresso->setValue(0);
}

ChaveNo gfLerChaveNo(const QString& psChave)
{
    if (psChave.isEmpty()) return {};
    return {psChave.at(0), psChave.mid(1).toLong()};
}

} // namespace tesouraria
