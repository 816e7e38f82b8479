/*
 * Reads, checks and writes the rows of TabelaPreco, where one row prices either a product or a
 * service inside a price table. An entry is meant to pass consistirPreco() and then
 * verificarDuplicidadePreco() before gravarPreco(), which repeats neither check. The Secao
 * argument picks the product or service column in the checks and in the save, while the lists and
 * the item loads have one function for each kind. The key in PrecoTabela decides between update
 * and insert, and a successful insert puts the new key there.
 */
#include "products/tabela_preco.h"

#include "calc/consultas.h"
#include "common/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "platform/db/recordset.h"
#include "products/valores.h"

namespace produtos {

namespace {

QVariant chave(const std::optional<long>& id) { return idOuNulo(id); }

// By key, or by the trimmed code when the key is 0.
std::pair<QString, QVariantList> filtroItem(const QString& coluna, long id, const QString& codigo)
{
    // The key wins when both are given: id 12 with code "A1" filters on ProdutoID or ServicoID =
    // 12 and ignores the code. The values travel as parameters, so a typed code never becomes part
    // of the SQL text.
    if (id != 0) return {coluna + QStringLiteral("ID = ?"), {chave(id)}};
    return {QStringLiteral("Codigo = ?"), {codigo.trimmed()}};
}

} // namespace

QList<LinhaPrecoProduto> listarPrecosProdutos(long plTabelaID)
{
    QList<LinhaPrecoProduto> lista;
    {
        // The inner block destroys the recordset before the variant names are looked up, so those
        // further queries do not run while this one is still open.
        db::Recordset rs = calc::consultar(QStringLiteral("SELECT TabelaPreco.TabelaPrecoID, TabelaPreco.ProdutoID, Produto.Codigo, "
                                                          "Produto.Descricao, TabelaPreco.ValorVenda, TabelaPreco.ProdutoGradeID "
                                                          "FROM TabelaPreco INNER JOIN Produto ON TabelaPreco.ProdutoID = Produto.ProdutoID "
                                                          "WHERE TabelaPreco.GrupoTabelaPrecoID = ? ORDER BY Produto.Codigo"),
                                           {chave(plTabelaID)});
        for (; !rs.eof(); rs.moveNext()) {
            LinhaPrecoProduto l;
            l.id = long(rs.campo(0).toLongLong());
            l.produtoID = long(rs.campo(1).toLongLong());
            l.codigo = rs.campo(2).toString();
            l.descricao = rs.campo(3).toString();
            l.valor = rs.campo(4).toDouble();
            l.varianteID = long(rs.campo(5).toLongLong());
            lista << l;
        }
    }
    // A row of the whole product has no variant key, which reads as 0, so it costs no lookup and
    // its text stays empty. Each row with a variant costs one more query.
    for (LinhaPrecoProduto& l : lista)
        if (l.varianteID > 0) l.variante = gfPegarCampoPorID(l.varianteID, QStringLiteral("ProdutoGrade"), QStringLiteral("Descricao")).toUpper();
    return lista;
}

QList<LinhaPrecoServico> listarPrecosServicos(long plTabelaID)
{
    QList<LinhaPrecoServico> lista;
    // Both joins are inner, so a price row whose service is gone, or whose service has no matching
    // unit, drops out of the list. Product rows drop out as well, having no service to join.
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT TabelaPreco.TabelaPrecoID, TabelaPreco.ServicoID, Servico.Codigo, "
                                                      "Servico.Descricao, TabelaPreco.ValorVenda, Servico.UnidadeMedidaID, "
                                                      "UnidadeMedida.Descricao FROM (TabelaPreco INNER JOIN Servico ON "
                                                      "TabelaPreco.ServicoID = Servico.ServicoID) INNER JOIN UnidadeMedida ON "
                                                      "Servico.UnidadeMedidaID = UnidadeMedida.UnidadeMedidaID "
                                                      "WHERE TabelaPreco.GrupoTabelaPrecoID = ? ORDER BY Servico.Codigo"),
                                       {chave(plTabelaID)});
    for (; !rs.eof(); rs.moveNext()) {
        LinhaPrecoServico l;
        l.id = long(rs.campo(0).toLongLong());
        l.servicoID = long(rs.campo(1).toLongLong());
        l.codigo = rs.campo(2).toString();
        l.descricao = rs.campo(3).toString();
        l.valor = rs.campo(4).toDouble();
        l.unidadeID = long(rs.campo(5).toLongLong());
        l.unidade = rs.campo(6).toString();
        lista << l;
    }
    return lista;
}

std::optional<ItemPreco> lerProdutoPreco(long plProdutoID, const QString& psCodigo)
{
    const auto [filtro, parametros] = filtroItem(QStringLiteral("Produto"), plProdutoID, psCodigo);
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT ProdutoID, Codigo, Descricao, ValorReais FROM Produto WHERE ") + filtro, parametros);
    if (rs.eof()) return std::nullopt;
    ItemPreco p;
    p.id = long(rs.campo(0).toLongLong());
    p.codigo = rs.campo(1).toString();
    p.descricao = rs.campo(2).toString();
    p.valor = rs.campo(3).toDouble();
    // The fields are already copied into p, so the recordset can be closed before the grid check,
    // which needs only the product's key.
    rs.fechar();
    p.temGrade = gfVerificarGradeProduto(p.id);
    return p;
}

std::optional<ItemPreco> lerServicoPreco(long plServicoID, const QString& psCodigo)
{
    const auto [filtro, parametros] = filtroItem(QStringLiteral("Servico"), plServicoID, psCodigo);
    // The text ends in "Servico." and the filter starts with a bare column name, giving
    // Servico.ServicoID = ? or Servico.Codigo = ?. A filter that began with anything else would
    // break the statement.
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT Servico.ServicoID, Servico.Codigo, Servico.Descricao, Servico.ValorReais, "
                                                      "UnidadeMedida.Descricao FROM Servico INNER JOIN UnidadeMedida ON "
                                                      "Servico.UnidadeMedidaID = UnidadeMedida.UnidadeMedidaID WHERE Servico.")
                                           + filtro,
                                       parametros);
    if (rs.eof()) return std::nullopt;
    ItemPreco s;
    s.id = long(rs.campo(0).toLongLong());
    s.codigo = rs.campo(1).toString();
    s.descricao = rs.campo(2).toString();
    s.valor = rs.campo(3).toDouble();
    s.unidade = rs.campo(4).toString();
    return s;
}

// Answers the first failure with the names of the control and label to mark, or nothing when the
// entry is good. The sections differ on the value: a service may be left without one, and only
// text that is not a number fails, while a product must have a number.
Checagem consistirPreco(Secao s, const PrecoTabela& p)
{
    if (s == Secao::Servicos) {
        // A row without a service would price nothing and be listed nowhere.
        if (auto f = escolhido(p.itemID.has_value(), QStringLiteral("cmbServico"), QStringLiteral("lblServico"), QStringLiteral("Referência")))
            return f;
        if (emBranco(p.valor) || ehNumero(p.valor)) return std::nullopt;
        return FalhaCampo{QStringLiteral("txtValorServico"), QStringLiteral("lblValorServico"), mensagemNumerico(QStringLiteral("Valor Unitário"))};
    }
    const QString combo = QStringLiteral("cmbProduto"), rotulo = QStringLiteral("lblProduto"), legenda = QStringLiteral("Referência");
    // The text is tested before the key, so an empty combo is reported as a missing field, and
    // text typed without picking an item fails only at the last of the three tests.
    if (auto f = obrigatorio(p.item, combo, rotulo, legenda)) return f;
    if (auto f = tamanhoMaximo(p.item, 100, combo, rotulo, legenda)) return f;
    if (auto f = escolhido(p.itemID.has_value(), combo, rotulo, legenda)) return f;
    return numeroObrigatorio(p.valor, QStringLiteral("txtValorProduto"), QStringLiteral("lblValorProduto"), QStringLiteral("Valor Unitário"));
}

Checagem verificarDuplicidadePreco(Secao s, const PrecoTabela& p)
{
    // The values follow the order of the question marks. The row's own key is excluded so that
    // saving an edited row does not clash with itself.
    QVariantList v{chave(p.tabelaID), chave(p.itemID), chave(p.id)};
    QString sql = QStringLiteral("SELECT TabelaPrecoID FROM TabelaPreco WHERE GrupoTabelaPrecoID = ? AND %1 = ? AND TabelaPrecoID <> ?")
                      .arg(s == Secao::Produtos ? QStringLiteral("ProdutoID") : QStringLiteral("ServicoID"));
    // Without a variant the search stays on the whole product. If product 5 already has a row for
    // variant 7, a new row for variant 8 passes, another for variant 7 clashes, and one without a
    // variant clashes too. A stored row whose ProdutoGradeID is null does not match a variant's
    // search, so both kinds can stand together.
    if (s == Secao::Produtos && p.varianteID) {
        sql += QStringLiteral(" AND ProdutoGradeID = ?");
        v << chave(*p.varianteID);
    }
    if (!calc::existeLinha(sql, v)) return std::nullopt;
    if (s == Secao::Produtos) return FalhaCampo{QStringLiteral("cmbProduto"), QStringLiteral("lblProduto"), kRegistroExistente};
    return FalhaCampo{QStringLiteral("cmbServico"), QStringLiteral("lblServico"), kRegistroExistente};
}

// Changes p as well as the database: the key drops to 0 when its row is not in the chosen table,
// and it takes the new key only after a successful insert. After a failed insert it is therefore
// still 0, and another attempt inserts again.
int gravarPreco(Secao s, PrecoTabela& p, qint16 piPermissao)
{
    const bool produto = s == Secao::Produtos;
    const QVariant valor = numeroArredondado(p.valor, 2);
    // A row of another table is never rewritten from here: the price goes into the chosen table.
    if (p.id != 0
        && !calc::existeLinha(QStringLiteral("SELECT TabelaPrecoID FROM TabelaPreco WHERE TabelaPrecoID = ? AND GrupoTabelaPrecoID = ?"),
                              {chave(p.id), chave(p.tabelaID)}))
        p.id = 0;
    if (p.id != 0) {
        if (produto)
            return gfExecutarSQL(QStringLiteral("UPDATE TabelaPreco SET ProdutoID = ?, ProdutoGradeID = ?, ValorVenda = ? WHERE TabelaPrecoID = ?"),
                                 piPermissao, true, {chave(p.itemID), chave(p.varianteID), valor, chave(p.id)});
        return gfExecutarSQL(QStringLiteral("UPDATE TabelaPreco SET ServicoID = ?, ValorVenda = ? WHERE TabelaPrecoID = ?"), piPermissao, true,
                             {chave(p.itemID), valor, chave(p.id)});
    }
    long novo = 0;
    // The callback receives the key to insert under and returns the result of its statement. It
    // captures by reference, so it is valid only during this call; novo must not be read before
    // the call ends.
    const int r = gfInserirComNovoID(
        QStringLiteral("TabelaPreco"),
        [&](long k) {
            if (produto)
                return gfExecutarSQL(QStringLiteral("INSERT INTO TabelaPreco (TabelaPrecoID, GrupoTabelaPrecoID, ProdutoID, ProdutoGradeID, "
                                                    "ValorVenda) VALUES (?, ?, ?, ?, ?)"),
                                     piPermissao, true, {chave(k), chave(p.tabelaID), chave(p.itemID), chave(p.varianteID), valor});
            return gfExecutarSQL(QStringLiteral("INSERT INTO TabelaPreco (TabelaPrecoID, GrupoTabelaPrecoID, ServicoID, ValorVenda) "
                                                "VALUES (?, ?, ?, ?)"),
                                 piPermissao, true, {chave(k), chave(p.tabelaID), chave(p.itemID), valor});
        },
        &novo);
    if (r == kSqlExecutado) p.id = novo;
    return r;
}

// The row key alone selects what is deleted, for products and services alike; the result is the
// code of gfExecutarSQL().
int excluirPreco(long plId, qint16 piPermissao)
{
    return gfExecutarSQL(QStringLiteral("DELETE FROM TabelaPreco WHERE TabelaPrecoID = ?"), piPermissao, true, {chave(plId)});
}

} // namespace produtos
