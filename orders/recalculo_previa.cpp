#include "orders/recalculo_previa.h"

#include "calc/parcelas.h"
#include "calc/totais.h"
#include "common/execucao.h"
#include "transactions/cabecalho_venda.h"

namespace pedidos {

int atualizarPrevia(Previa& p, qint16 piPermissao)
{
    transacoes::CabecalhoVenda& c = p.cabecalho();
    // A draft shows both the ISS withheld and the ISS due.
    transacoes::RegraTotais regra;
    regra.tabela = QStringLiteral("PreviaTransacao");
    regra.issPelaRetencao = false;
    int r = transacoes::atualizarTotais(p.documento, piPermissao, regra);
    if (r != kSqlExecutado) return r;
    if (p.modo.venda() && !condicaoManual(c.condicaoPagamentoId)) {
        r = gfGerarParcelasTransacao(c.centroCustoId, c.data, p.id(), c.totais.total, p.modo.senso, piPermissao, false,
                                     true);
        if (r != kParcelasOk) return r;
    }
    p.parcelas = lerParcelasPrevia(p.id());
    return kSqlExecutado;
}

} // namespace pedidos
