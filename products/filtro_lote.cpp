/*
 * Builds one SELECT from the batch filter, over Produto or over a price table's rows joined to it,
 * and reads the result into a list. The SQL text and the bound values in p grow side by side, so a
 * condition with a placeholder must append its value at the same step. The key helpers turn an id
 * into a list item's text key and back.
 */
#include "products/filtro_lote.h"

#include "calc/consultas.h"

#include <QStringList>
#include <QVariantList>

namespace produtos {

QList<ItemLote> listarItensLote(const FiltroLote& f)
{
    const bool tabela = f.grupoTabelaPrecoID > 0;
    // Both queries return id, reference, description and value in this order, because the reading
    // loop goes by position. Both also end in a WHERE condition, so each later filter can simply
    // start with AND.
    QString sql =
        tabela
            ? QStringLiteral("SELECT TabelaPreco.TabelaPrecoID, Produto.Codigo, Produto.Descricao, "
                             "TabelaPreco.ValorVenda FROM TabelaPreco INNER JOIN Produto ON "
                             "TabelaPreco.ProdutoID = Produto.ProdutoID WHERE TabelaPreco.GrupoTabelaPrecoID = ?")
            : QStringLiteral("SELECT Produto.ProdutoID, Produto.Codigo, Produto.Descricao, Produto.ValorReais "
                             "FROM Produto WHERE Produto.ProdutoID > 0");
    QVariantList p;
    if (tabela) p << qlonglong(f.grupoTabelaPrecoID);
    if (!f.referenciaInicial.trimmed().isEmpty() && !f.referenciaFinal.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND Produto.Codigo >= ? AND Produto.Codigo <= ?");
        p << f.referenciaInicial.trimmed() << f.referenciaFinal.trimmed();
    }
    const struct {
        bool marcado;
        const char* coluna;
    } marcas[] = {{f.materiaPrima, "MateriaPrima"},
                  {f.revenda, "AquiridoDeTerceiros"},
                  {f.importado, "Importado"},
                  {f.nacional, "Nacional"}};
    // Column names cannot be bound as values, so they are put into the text; they come only from
    // these fixed arrays.
    for (const auto& m : marcas)
        if (m.marcado) sql += QStringLiteral(" AND Produto.%1 <> 0").arg(QLatin1String(m.coluna));
    const struct {
        long id;
        const char* coluna;
    } cadastros[] = {{f.subGrupoID, "SubGrupoProdutoID"},
                     {f.unidadeID, "UnidadeMedidaID"},
                     {f.marcaID, "MarcaID"},
                     {f.classificacaoID, "ClassificacaoFiscalID"},
                     {f.centroCustoID, "CentroCustoID"}};
    for (const auto& c : cadastros) {
        if (c.id <= 0) continue;
        sql += QStringLiteral(" AND Produto.%1 = ?").arg(QLatin1String(c.coluna));
        p << qlonglong(c.id);
    }
    sql += QStringLiteral(" ORDER BY Produto.Codigo");
    QList<ItemLote> itens;
    for (db::Recordset rs = calc::consultar(sql, p); !rs.eof(); rs.moveNext())
        itens.append({long(rs.campo(0).toLongLong()), rs.campo(1).toString(), rs.campo(2).toString(),
                      rs.campo(3).toDouble()});
    return itens;
}

QString chaveItemLote(long plId) { return QStringLiteral("P") + QString::number(plId); }

// "P1234" gives 1234. An id of more than nine digits would come back cut short.
long idDaChaveLote(const QString& psChave) { return psChave.mid(1, 9).toLong(); }

} // namespace produtos
