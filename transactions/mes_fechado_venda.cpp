#include "transactions/mes_fechado_venda.h"

#include "calc/consultas.h"
#include "common/mes_fechado.h"

namespace transacoes {

QDate dataDaTransacao(long plTransacaoId)
{
    if (plTransacaoId <= 0) return {};
    return calc::primeiroValor(QStringLiteral("SELECT Data FROM Transacao WHERE TransacaoID = ?"),
                               {qlonglong(plTransacaoId)})
        .toDate();
}

comum::Resultado recusarTransacaoFechada(long plTransacaoId, const QDate& pdtNovaData)
{
    return comum::recusarMesFechado({dataDaTransacao(plTransacaoId), pdtNovaData}, kCampoDataTransacao);
}

comum::Resultado exigirTransacaoAberta(long plTransacaoId, const QDate& pdtNovaData)
{
    for (const QDate& d : {dataDaTransacao(plTransacaoId), pdtNovaData})
        if (comum::Resultado r = comum::exigirMesAberto(d, kCampoDataTransacao); !r) return r;
    return comum::Resultado::sucesso();
}

comum::Resultado recusarLinhaFechada(long plTransacaoProdutoId)
{
    const db::Valor transacao =
        calc::primeiroValor(QStringLiteral("SELECT TransacaoID FROM TransacaoProduto WHERE TransacaoProdutoID = ?"),
                            {qlonglong(plTransacaoProdutoId)});
    return recusarTransacaoFechada(long(transacao.toLongLong()));
}

} // namespace transacoes
