#include "treasury/telas/campos_caixa.h"

#include "common/consultas.h"
#include "common/telas/combos.h"
#include "platform/ui/combo.h"
#include "platform/ui/grupos.h"
#include "platform/ui/teclado.h"
#include "receivables/telas/campos_contas.h"

#include <QLabel>
#include <QObject>

namespace tesouraria::telas {

void ligarCampoConta(const CampoConta& c, QWidget* pai)
{
    QObject::connect(c.tipo, &ui::GrupoOpcoes::clique, pai, [c](int) { contas::telas::esvaziar(c.conta); });
    QObject::connect(c.conta, &ui::Combo::abrindoLista, pai, [c] {
        if (c.tipo->marcado(1))
            gfMontarComboContaMovimentoFixa(c.conta, c.rotulo, false, true, false);
        else if (c.tipo->marcado(0))
            gfMontarComboContaCaixa(c.conta, c.rotulo, false);
        else
            c.conta->limpar();
    });
    QObject::connect(c.conta, &ui::Combo::clique, pai, [c] {
        if (ui::Combo::navegandoComSetas() || c.conta->indice() < 0) return;
        c.conta->definirTag(c.conta->dadoSelecionado());
    });
}

bool tipoMarcado(const CampoConta& c) { return c.tipo->marcado(0) || c.tipo->marcado(1); }

ContaFinanceira contaEscolhida(const CampoConta& c)
{
    return {c.tipo->marcado(1) ? TipoConta::Banco : TipoConta::Caixa, tipoMarcado(c) ? c.conta->tag().toLong() : 0};
}

void mostrarConta(const CampoConta& c, const ContaFinanceira& pcConta)
{
    c.tipo->marcar(pcConta.tipo == TipoConta::Banco ? 1 : 0);
    c.conta->limpar();
    if (!pcConta.escolhida()) {
        c.conta->definirTexto(QString());
        c.conta->definirTag(QString());
        return;
    }
    c.conta->definirTag(pcConta.id);
    c.conta->definirTexto(pcConta.tipo == TipoConta::Banco ? gfPegarDescricaoContaMovimento(c.conta)
                                                           : gfPegarDescricaoContaCaixa(c.conta));
}

} // namespace tesouraria::telas
