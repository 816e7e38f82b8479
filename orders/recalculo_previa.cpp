#include "orders/recalculo_previa.h"

#include "calc/parcelas.h"
#include "calc/totais.h"
#include "common/execucao.h"

namespace pedidos {

int atualizarPrevia(Previa& p, qint16 piPermissao)
{
    const QString tabela = QStringLiteral("PreviaTransacao");
    transacoes::CabecalhoVenda& c = p.cabecalho();
    const SomasProdutos somas = gfSomarProdutos(tabela, p.id());
    TotaisProdutos produtos;
    int r = gfAtualizarTotaisProdutos(tabela, p.id(), piPermissao, &produtos, &somas);
    TotaisServicos servicos;
    if (r == kSqlExecutado) r = gfAtualizarTotaisServicos(tabela, p.id(), piPermissao, &servicos);
    TotalDocumento total;
    if (r == kSqlExecutado) r = gfAtualizarTotalTransacao(tabela, p.id(), piPermissao, &total, &somas);
    if (r != kSqlExecutado) return r;
    c.totais.produtos = produtos.produtos;
    c.totais.icms = produtos.icms;
    c.totais.icmsST = produtos.icmsST;
    c.totais.ipi = produtos.ipi;
    c.totais.servicos = servicos.servicos;
    c.totais.issRetido = servicos.issRetido;
    c.totais.issDevido = servicos.issDevido;
    c.totais.pisRetido = servicos.pisCofinsCssl;
    c.totais.irrf = servicos.irrf;
    c.totais.inss = servicos.inss;
    c.totais.total = total.total;
    if (p.modo.venda() && !condicaoManual(c.condicaoPagamentoId)) {
        r = gfGerarParcelasTransacao(c.centroCustoId, c.data, p.id(), c.totais.total, p.modo.senso, piPermissao, false,
                                     true);
        if (r != kParcelasOk) return r;
    }
    p.parcelas = lerParcelasPrevia(p.id());
    return kSqlExecutado;
}

} // namespace pedidos
