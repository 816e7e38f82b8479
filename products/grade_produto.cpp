/*
 * Reads, checks and writes the variants stored in ProdutoGrade. The two list functions end in one
 * query function, which picks the source of the price and passes every row through lerLinha. For
 * editing, a variant is loaded with its value as text, goes through the field checks and the
 * duplicate check, and is then written. gravarVariante runs neither check itself, so its caller
 * must do so first.
 */
#include "products/grade_produto.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "platform/db/recordset.h"
#include "products/valores.h"

namespace produtos {

namespace {

// Reads by position, so both list queries must select id, reference, bar code, description and
// price in this order.
LinhaVariante lerLinha(const db::Recordset& rs)
{
    LinhaVariante l;
    l.id = long(rs.campo(0).toLongLong());
    l.codigo = rs.campo(1).toString();
    l.codigoBarra = rs.campo(2).toString();
    l.descricao = rs.campo(3).toString();
    l.valor = rs.campo(4).toDouble();
    return l;
}

} // namespace

QList<LinhaVariante> listarVariantes(long plProdutoID) { return listarVariantesPesquisa(plProdutoID, 0); }

// A table id of 0 or less means the variants' own values. With a table, the inner join drops a
// variant that has no price row in it, and would list a variant twice if the table held two rows
// for it.
QList<LinhaVariante> listarVariantesPesquisa(long plProdutoID, long plTabelaID)
{
    QList<LinhaVariante> lista;
    db::Recordset rs =
        plTabelaID > 0
            ? calc::consultar(QStringLiteral("SELECT ProdutoGrade.ProdutoGradeID, ProdutoGrade.Codigo, ProdutoGrade.CodigoBarra, "
                                             "ProdutoGrade.Descricao, TabelaPreco.ValorVenda FROM ProdutoGrade INNER JOIN TabelaPreco ON "
                                             "(ProdutoGrade.ProdutoGradeID = TabelaPreco.ProdutoGradeID AND "
                                             "ProdutoGrade.ProdutoID = TabelaPreco.ProdutoID) WHERE ProdutoGrade.ProdutoID = ? AND "
                                             "TabelaPreco.GrupoTabelaPrecoID = ? ORDER BY ProdutoGrade.Codigo, ProdutoGrade.Descricao"),
                              {chave(plProdutoID), chave(plTabelaID)})
            : calc::consultar(QStringLiteral("SELECT ProdutoGradeID, Codigo, CodigoBarra, Descricao, ValorUnitario FROM ProdutoGrade "
                                             "WHERE ProdutoID = ? ORDER BY Codigo, Descricao"),
                              {chave(plProdutoID)});
    for (; !rs.eof(); rs.moveNext()) lista << lerLinha(rs);
    return lista;
}

std::optional<Variante> lerVariante(long plId)
{
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT Codigo, Descricao, ValorUnitario FROM ProdutoGrade WHERE ProdutoGradeID = ?"), {chave(plId)});
    if (rs.eof()) return std::nullopt;
    Variante v;
    v.id = plId;
    v.codigo = rs.campo(0).toString();
    v.descricao = rs.campo(1).toString();
    // Formatted as the editor shows it; the checks and the write parse this text again.
    v.valor = gfFormatarValor(rs.campo(2).toDouble());
    return v;
}

// Reports only the first failing field, in the order reference, description, value.
Checagem consistirVariante(const Variante& v)
{
    if (auto f = obrigatorio(v.codigo, QStringLiteral("txtCodigo"), QStringLiteral("lblCodigo"), QStringLiteral("Referência Compl."))) return f;
    if (auto f = obrigatorio(v.descricao, QStringLiteral("txtDescricao"), QStringLiteral("lblDescricao"), QStringLiteral("Descrição Complementar")))
        return f;
    return numeroObrigatorio(v.valor, QStringLiteral("txtValorReal"), QStringLiteral("lblValorReal"), QStringLiteral("Valor de Venda"));
}

// The variant's own id is left out of the search, so saving it with an unchanged description is no
// duplicate. A new variant has id 0.
Checagem verificarDuplicidadeVariante(long plProdutoID, const Variante& v)
{
    if (!calc::existeLinha(QStringLiteral("SELECT ProdutoGradeID FROM ProdutoGrade WHERE ProdutoID = ? AND Descricao = ? AND ProdutoGradeID <> ?"),
                           {chave(plProdutoID), v.descricao.trimmed(), chave(v.id)}))
        return std::nullopt;
    return FalhaCampo{QStringLiteral("txtDescricao"), QStringLiteral("lblDescricao"), kRegistroExistente};
}

int gravarVariante(long plProdutoID, Variante& v, qint16 piPermissao)
{
    const QVariant valor = numeroArredondado(v.valor, 2);
    // An existing variant is found by its own id alone: plProdutoID is not used here, and an
    // update leaves the product and the unit as they were.
    if (v.id != 0)
        return gfExecutarSQL(QStringLiteral("UPDATE ProdutoGrade SET Codigo = ?, Descricao = ?, ValorUnitario = ? WHERE ProdutoGradeID = ?"),
                             piPermissao, true, {textoOuNulo(v.codigo), textoOuNulo(v.descricao), valor, chave(v.id)});
    const long unidade = unidadeAtual();
    long novo = 0;
    const int r = gfInserirComNovoID(
        QStringLiteral("ProdutoGrade"),
        [&](long k) {
            return gfExecutarSQL(QStringLiteral("INSERT INTO ProdutoGrade (UnidadeOperacionalID, ProdutoGradeID, ProdutoID, Codigo, Descricao, "
                                                "ValorUnitario) VALUES (?, ?, ?, ?, ?, ?)"),
                                 piPermissao, true,
                                 {chave(unidade), chave(k), chave(plProdutoID), textoOuNulo(v.codigo), textoOuNulo(v.descricao), valor});
        },
        &novo);
    // The new key reaches v only after a successful insert. After a failure the id is still 0, so
    // saving again inserts instead of updating a row that does not exist.
    if (r == kSqlExecutado) v.id = novo;
    return r;
}

int excluirVariante(long plId, qint16 piPermissao)
{
    return gfExecutarSQL(QStringLiteral("DELETE FROM ProdutoGrade WHERE ProdutoGradeID = ?"), piPermissao, true, {chave(plId)});
}

} // namespace produtos
