/*
 * Runs the read-only queries behind the product and service lists. Each function sends one fixed
 * SELECT through calc::consultar, walks the recordset to its end and copies each row into a plain
 * struct. Fields are read by position, so the order of a SELECT's columns and the campo indexes
 * below it must change together. The functions share no state, and a query without rows gives an
 * empty list.
 */
#include "products/pesquisas_produto.h"

#include "calc/consultas.h"
#include "platform/db/recordset.h"

namespace produtos {

QList<LinhaItemLista> listarProdutosPorOrigem(bool pbNacional, bool pbImportado)
{
    QList<LinhaItemLista> lista;
    QString filtro;
    // Each branch picks a constant condition, so no caller's text enters the SQL. With neither
    // flag set the function returns before querying.
    if (pbNacional && pbImportado)
        filtro = QStringLiteral("Nacional = 1 OR Importado = 1");
    else if (pbNacional)
        filtro = QStringLiteral("Nacional = 1");
    else if (pbImportado)
        filtro = QStringLiteral("Importado = 1");
    else
        return lista;
    // The OR needs no parentheses while it is the whole WHERE clause; a further AND condition
    // would need them. A product marked both national and imported is still one row.
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT ProdutoID, Codigo, Descricao, ValorReais, Nacional, Importado FROM Produto WHERE ") + filtro + QStringLiteral(" ORDER BY Descricao"));
    for (; !rs.eof(); rs.moveNext()) {
        LinhaItemLista l;
        l.id = long(rs.campo(0).toLongLong());
        l.codigo = rs.campo(1).toString();
        l.descricao = rs.campo(2).toString();
        l.valor = rs.campo(3).toDouble();
        l.nacional = rs.campo(4).toBool();
        l.importado = rs.campo(5).toBool();
        lista << l;
    }
    return lista;
}

QList<LinhaItemLista> listarServicosLista()
{
    QList<LinhaItemLista> lista;
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT ServicoID, Codigo, Descricao, ValorReais, PercentualISS, PercentualIRRF FROM Servico "
                                                      "ORDER BY Descricao"));
    for (; !rs.eof(); rs.moveNext()) {
        // nacional and importado keep their false defaults here, since the service query has no
        // such columns.
        LinhaItemLista l;
        l.id = long(rs.campo(0).toLongLong());
        l.codigo = rs.campo(1).toString();
        l.descricao = rs.campo(2).toString();
        l.valor = rs.campo(3).toDouble();
        l.iss = rs.campo(4).toDouble();
        l.irrf = rs.campo(5).toDouble();
        lista << l;
    }
    return lista;
}

// The join follows the original product while the filter is on the compatible one. With a link
// whose original is 5 and compatible is 9, asking for 9 lists product 5. The id of each line is
// the key of the link row, not of the product.
QList<LinhaProdutoCompativel> listarProdutosSubstituidosPor(long plProdutoID)
{
    QList<LinhaProdutoCompativel> lista;
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT ProdutoCompatibilidade.ProdutoCompatibilidadeID, Produto.Descricao, Produto.Codigo "
                                                      "FROM ProdutoCompatibilidade INNER JOIN Produto ON "
                                                      "ProdutoCompatibilidade.ProdutoOriginalID = Produto.ProdutoID "
                                                      "WHERE ProdutoCompatibilidade.ProdutoCompativelID = ?"),
                                       {qlonglong(plProdutoID)});
    for (; !rs.eof(); rs.moveNext())
        lista << LinhaProdutoCompativel{long(rs.campo(0).toLongLong()), rs.campo(1).toString(), rs.campo(2).toString()};
    return lista;
}

QList<LinhaProdutoSaida> listarProdutosSaida()
{
    QList<LinhaProdutoSaida> lista;
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT ProdutoID, Descricao, Codigo, CodigoBarra FROM Produto WHERE ExibirSaida = 1 "
                                                      "ORDER BY Descricao"));
    // The braces fill the struct by position, so description comes before code, as in the SELECT.
    for (; !rs.eof(); rs.moveNext())
        lista << LinhaProdutoSaida{long(rs.campo(0).toLongLong()), rs.campo(1).toString(), rs.campo(2).toString(), rs.campo(3).toString()};
    return lista;
}

} // namespace produtos
