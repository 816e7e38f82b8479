/*
 * Applies one percentage to the unit value of each product line of a stored transaction and
 * recomputes the taxes that depend on it. The typed text becomes an AlteracaoValores, which
 * msAlterarValores carries through the write: each line read from the database is revalued and
 * taxed in memory, then saved, and the document's totals follow only when no line failed. The
 * caller's document is the working copy throughout, so it is reloaded or put back at the end.
 */
#include "transactions/alteracao_valores_venda.h"

#include "calc/impostos_produto.h"
#include "calc/precos.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/nulos.h"
#include "common/globais.h"
#include "transactions/cabecalho_venda.h"
#include "transactions/linha_produto_venda.h"
#include "transactions/mes_fechado_venda.h"

namespace transacoes {

namespace {

double centavosAlteracao(double v) { return gfArredondar(v, 2); }

// The line taxed again on its new unit value, with the line save's own computation.
void taxarLinhaAlterada(const CabecalhoVenda& c, ProdutoDocumento& l, const AlteracaoValores& a)
{
    // Starts from the line's current value, so repeated changes compound: 100 less 10% is 90, and
    // again 81. It must come before the copy into i, which feeds the taxes.
    l.valorUnitario = novoValorUnitario(l.valorUnitario, a);
    l.descontoConcedido = a.percentualComMais ? 0 : a.percentual;
    const double reducaoIPI = gfPegarDescontoBaseIPICliente(c.pessoaId, l.produtoId);
    const double reducaoICMS = gfPegarDescontoBaseICMSCliente(c.pessoaId, l.produtoId);
    if (reducaoIPI != 0) l.descontoBaseIPI = reducaoIPI;
    if (reducaoICMS != 0) l.descontoBaseICMS = reducaoICMS;
    ImpostosProduto i;
    i.valorUnitario = l.valorUnitario;
    i.quantidade = l.quantidade;
    i.aliquotaIPI = l.aliquotaIPI;
    i.descontoBaseICMS = l.descontoBaseICMS;
    i.descontoBaseIPI = l.descontoBaseIPI;
    i.aliquotaICMS = l.aliquotaICMS;
    i.margem = l.margem;
    ContextoImpostosProduto contexto =
        lerContextoImpostosProduto(c.transacaoId, l.produtoId, c.endereco.estadoId, i.margem);
    contexto.consumidorFinal = a.consumidorFinal;
    calcularImpostosProduto(i, contexto);
    const double bruto = centavosAlteracao(l.valorUnitario * l.quantidade);
    l.basesDigitadas = false;
    l.baseICMS = centavosAlteracao(i.baseICMS);
    l.baseICMSST = centavosAlteracao(i.baseICMSST);
    l.valorICMSST = centavosAlteracao(i.valorICMSST);
    l.margem = i.margem;
    l.valorIPI = l.aliquotaIPI > 0 ? centavosAlteracao(i.valorIPI) : 0;
    // With 10 units at 9.00 and a 20% reduction, bruto is 90.00 and the IPI base 72.00.
    l.baseIPI = l.aliquotaIPI > 0 ? centavosAlteracao(bruto - bruto * l.descontoBaseIPI / 100.0) : 0;
    l.valorICMS = l.aliquotaICMS > 0 ? gfArredondar(i.valorICMS, gdPercentualICMS != -1 ? 4 : 2) : 0;
}

} // namespace

bool lerPercentualAlteracao(const QString& psTexto, AlteracaoValores& a)
{
    QString texto = psTexto.trimmed();
    // A "+" only sets this flag; it does not turn the change into an increase, which acrescimo
    // decides.
    a.percentualComMais = texto.contains(QLatin1Char('+'));
    texto.remove(QLatin1Char('+'));
    double p = 0;
    if (!gfLerNumeroBrasil(texto.trimmed(), &p)) return false;
    a.percentual = p;
    return true;
}

double novoValorUnitario(double pdValorUnitario, const AlteracaoValores& a)
{
    if (a.acrescimo) return pdValorUnitario * (1 + a.percentual / 100.0);
    // 12.34 less 10% is 11.106, kept as 11.11; raised by 10% it stays 13.574.
    return centavosAlteracao(pdValorUnitario * (100 - a.percentual) / 100.0);
}

ResultadoComBaixa msAlterarValores(DocumentoVenda& d, const AlteracaoValores& a, qint16 piPermissao)
{
    // The lambda alters d before the outcome is known; this copy undoes that on failure.
    const DocumentoVenda antes = d;
    const comum::Resultado gravacao = comum::gravarEmTransacao([&] {
        if (!transacaoDaUnidade(d.cabecalho.transacaoId)) return resultadoDoPasso(kSqlErro);
        if (comum::Resultado aberto = recusarTransacaoFechada(d.cabecalho.transacaoId); !aberto) return aberto;
        lerLinhasDocumento(d);
        int resultado = kSqlExecutado;
        for (ProdutoDocumento& l : d.produtos) {
            taxarLinhaAlterada(d.cabecalho, l, a);
            resultado = msAlterarProdutoValores(d, l, piPermissao);
            if (resultado != kSqlExecutado) break;
        }
        if (resultado == kSqlExecutado) resultado = atualizarDocumento(d, piPermissao, false);
        return resultadoDoPasso(resultado);
    });
    if (gravacao)
        lerLinhasDocumento(d);
    else
        d = antes;
    return baixarDepoisDaGravacao(d, piPermissao, gravacao);
}

} // namespace transacoes
