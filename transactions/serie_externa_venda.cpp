#include "transactions/serie_externa_venda.h"

#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"

namespace transacoes {

QList<SerieExterna> lerSeriesDaLinha(long plTransacaoProdutoId)
{
    QList<SerieExterna> series;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT TransacaoProdutoSeEntradaId, Descricao FROM TransacaoProdutoSeEntrada WHERE "
                       "TransacaoProdutoSaidaId = ? ORDER BY Descricao"),
        {qlonglong(plTransacaoProdutoId)});
    for (; !rs.eof(); rs.moveNext()) series.append({long(rs.campo(0).toLongLong()), rs.campo(1).toString()});
    return series;
}

int amarrarSerie(long plSerieId, long plProdutoId, long plTransacaoProdutoId, qint16 piPermissao)
{
    // Only a serial in stock of the line's product can leave with it.
    return gfExecutarSQL(QStringLiteral("UPDATE TransacaoProdutoSeEntrada SET TransacaoProdutoSaidaId = ?, DataAlteracao = "
                                        "?, UsuarioAlteracao = ? WHERE TransacaoProdutoSeEntradaId = ? AND ProdutoId = ? AND "
                                        "(TransacaoProdutoSaidaId IS NULL OR TransacaoProdutoSaidaId = 0)"),
                         piPermissao, false,
                         {qlonglong(plTransacaoProdutoId), gdtDataTrabalho, qlonglong(glUsuarioID), qlonglong(plSerieId),
                          qlonglong(plProdutoId)});
}

int desamarrarSerie(long plSerieId, long plTransacaoProdutoId, qint16 piPermissao)
{
    return gfExecutarSQL(QStringLiteral("UPDATE TransacaoProdutoSeEntrada SET TransacaoProdutoSaidaId = Null, DataAlteracao "
                                        "= ?, UsuarioAlteracao = ? WHERE TransacaoProdutoSeEntradaId = ? AND "
                                        "TransacaoProdutoSaidaId = ?"),
                         piPermissao, false,
                         {gdtDataTrabalho, qlonglong(glUsuarioID), qlonglong(plSerieId), qlonglong(plTransacaoProdutoId)});
}

bool quantidadeConfere(double pdQuantidade, int piSeries) { return long(gfArredondar(pdQuantidade, 0)) == piSeries; }

} // namespace transacoes
