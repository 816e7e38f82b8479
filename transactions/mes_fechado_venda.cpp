#include "transactions/mes_fechado_venda.h"

#include "calc/consultas.h"
#include "common/mes_fechado.h"
#include "transactions/tipos_venda.h"

namespace transacoes {

QDate dataDaTransacao(long plTransacaoId)
{
    if (plTransacaoId <= 0) return {};
    return calc::primeiroValor(QStringLiteral("SELECT Data FROM Transacao WHERE TransacaoID = ?"),
                               {qlonglong(plTransacaoId)})
        .toDate();
}

QString situacaoNFeQueFechaTransacao(long plTransacaoId)
{
    if (plTransacaoId <= 0) return {};
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT SituacaoID FROM NotaFiscal WHERE TransacaoID = ?"),
                                       {qlonglong(plTransacaoId)});
    for (; !rs.eof(); rs.moveNext()) {
        const long situacao = long(rs.campo(0).toLongLong());
        // Only the NF-e's cancellation at the authority writes 13 on the invoice row; a printed
        // invoice cancelled here marks Cancelado alone and may be printed again.
        if (situacao == kNFeCancelada) return QStringLiteral("cancelada");
        if (QString palavra = palavraSituacaoNFe(situacao); !palavra.isEmpty()) return palavra;
    }
    return {};
}

comum::Resultado recusarNFeEmitida(long plTransacaoId)
{
    const QString situacao = situacaoNFeQueFechaTransacao(plTransacaoId);
    if (situacao.isEmpty()) return comum::Resultado::sucesso();
    return comum::Resultado::emCaixa(QStringLiteral("A NF-e desta transação está ") + situacao
                                         + QStringLiteral(", alteração não permitida."),
                                     comum::Caixa::Erro);
}

comum::Resultado recusarTransacaoFechada(long plTransacaoId, const QDate& pdtNovaData)
{
    if (comum::Resultado r =
            comum::recusarMesFechado({dataDaTransacao(plTransacaoId), pdtNovaData}, kCampoDataTransacao);
        !r)
        return r;
    return recusarNFeEmitida(plTransacaoId);
}

comum::Resultado exigirTransacaoAberta(long plTransacaoId, const QDate& pdtNovaData)
{
    for (const QDate& d : {dataDaTransacao(plTransacaoId), pdtNovaData})
        if (comum::Resultado r = comum::exigirMesAberto(d, kCampoDataTransacao); !r) return r;
    comum::Resultado r = recusarNFeEmitida(plTransacaoId);
    if (!r) comum::anotarRecusaNaGravacao(r);
    return r;
}

comum::Resultado recusarLinhaFechada(long plTransacaoProdutoId)
{
    const db::Valor transacao =
        calc::primeiroValor(QStringLiteral("SELECT TransacaoID FROM TransacaoProduto WHERE TransacaoProdutoID = ?"),
                            {qlonglong(plTransacaoProdutoId)});
    return recusarTransacaoFechada(long(transacao.toLongLong()));
}

} // namespace transacoes
