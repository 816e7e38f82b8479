#include "stock/series_producao.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "platform/db/recordset.h"

namespace estoque {

QList<SerieDaProducao> listarSeriesDaProducao(long plProducao, long plProduto, long plUnidade)
{
    QString sql = QStringLiteral(
        "SELECT S.ProdutoSerieID, S.ProdutoID, S.NumeroSerie, P.Nome FROM ProdutoSerie S LEFT JOIN Pessoa P ON "
        "P.PessoaID = S.PessoaID WHERE S.ProducaoID = ? AND S.UnidadeOperacionalID = ?");
    QVariantList p{qlonglong(plProducao), qlonglong(plUnidade)};
    if (plProduto > 0) {
        sql += QStringLiteral(" AND S.ProdutoID = ?");
        p << qlonglong(plProduto);
    }
    sql += QStringLiteral(" ORDER BY S.ProdutoID, S.ProdutoSerieID");
    QList<SerieDaProducao> r;
    for (db::Recordset rs = goConexao->consultar(sql, p); !rs.eof(); rs.moveNext())
        r << SerieDaProducao{long(rs.campo(0).toLongLong()), long(rs.campo(1).toLongLong()), rs.campo(2).toLongLong(),
                             rs.campo(3).toString()};
    return r;
}

int vincularSerieCliente(long plSerie, long plCliente, qint16 piPermissao)
{
    return gfExecutarSQL(QStringLiteral("UPDATE ProdutoSerie SET PessoaID = ? WHERE ProdutoSerieID = ?"), piPermissao,
                         true, {qlonglong(plCliente), qlonglong(plSerie)});
}

} // namespace estoque
