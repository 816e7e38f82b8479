/*
 * Keeps the web-shop data of a product, one ProdutoWeb row tied to the current operating unit.
 * Reading joins the row with its supplier, and saving checks the amounts, builds one list of
 * values and uses it for either the insert or the update. The caller says through pbNovo which of
 * the two is meant. The unit is fetched from the interface services for each statement, and
 * reading, updating and deleting are all limited to it.
 */
#include "products/produto_web.h"

#include "common/execucao.h"
#include "common/globais.h"
#include "common/nao_negativos.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "platform/ui/servicos.h"

#include <QVariantList>

namespace produtos {

namespace {

// The cast picks a definite type: QVariant has no constructor for long, so passing one directly
// would be ambiguous.
QVariant idWeb(long v) { return qlonglong(v); }
// Text is stored trimmed, and a blank one becomes Null, so "  " and "" leave the same value in the
// database.
QVariant textoWeb(const QString& s)
{
    const QString t = s.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}
// An invalid QDate stands for no date and is stored as Null, so an offer may lack its start, its
// end or both.
QVariant dataWeb(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }
// An empty optional becomes Null while a present 0 stays 0, which keeps "no price" apart from
// "price 0" when the row is read back.
template <class T>
QVariant opcionalWeb(const std::optional<T>& v)
{
    return v ? QVariant::fromValue(*v) : QVariant();
}
long unidadeWeb() { return ui::servicos().unidadeAtual(); }

} // namespace

// An empty result has two causes: no row for this product in the current unit, or a row whose
// supplier is not registered in that same unit, because the inner join then drops it. It therefore
// does not prove that the key is free in ProdutoWeb.
std::optional<DadosProdutoWeb> lerProdutoWeb(long plProdutoId)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral(
                                 "SELECT w.FornecedorID, w.CodigoCategoria, w.TipoApresentacao, w.TipoDestaque, "
                                 "w.DataInicioOferta, w.DataFinalOferta, w.PrecoOferta, w.PesoCubico, w.Modelo, "
                                 "w.CodigoMercadoLivre, w.Disponibilidade, w.Garantia, w.FreteGratis, w.NaoEnviar, "
                                 "p.Nome, p.CpfCnpj, p.Codigo FROM ProdutoWeb w INNER JOIN Pessoa p ON p.PessoaID = "
                                 "w.FornecedorID AND p.UnidadeOperacionalID = w.UnidadeOperacionalID "
                                 "WHERE w.ProdutoID = ? AND w.UnidadeOperacionalID = ?"),
                             {idWeb(plProdutoId), idWeb(unidadeWeb())});
    if (rs.eof()) return std::nullopt;
    DadosProdutoWeb d;
    d.produtoId = plProdutoId;
    // Positions follow the SELECT: 0 to 13 come from ProdutoWeb, 14 to 16 from the supplier. A
    // column inserted in the middle shifts every index after it.
    d.fornecedorId = long(rs.campo(0).toLongLong());
    // Category, offer price and cubic weight are set only when the column is not Null, so their
    // optionals stay empty rather than turning into 0. opcionalWeb does the reverse on saving.
    if (!rs.campo(1).isNull()) d.codigoCategoria = long(rs.campo(1).toLongLong());
    d.tipoApresentacao = rs.campo(2).toInt();
    d.tipoDestaque = rs.campo(3).toInt();
    d.inicioOferta = rs.campo(4).toDate();
    d.finalOferta = rs.campo(5).toDate();
    if (!rs.campo(6).isNull()) d.precoOferta = rs.campo(6).toDouble();
    if (!rs.campo(7).isNull()) d.pesoCubico = rs.campo(7).toDouble();
    d.modelo = rs.campo(8).toString();
    d.codigoMercadoLivre = rs.campo(9).toString();
    d.disponibilidade = rs.campo(10).toString();
    d.garantia = rs.campo(11).toString();
    d.freteGratis = rs.campo(12).toString();
    d.naoEnviar = rs.campo(13).toString();
    d.fornecedorNome = rs.campo(14).toString();
    d.fornecedorCpfCnpj = rs.campo(15).toString();
    d.fornecedorCodigo = rs.campo(16).toString();
    return d;
}

// Complements lerProdutoWeb, which sees the current unit only: this finds a row for the same
// product under any other unit.
bool produtoWebEmOutraUnidade(long plProdutoId)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral(
                                 "SELECT ProdutoID FROM ProdutoWeb WHERE ProdutoID = ? AND UnidadeOperacionalID <> ?"),
                             {idWeb(plProdutoId), idWeb(unidadeWeb())});
    return !rs.eof();
}

// An absent amount is checked as 0 and so passes, and only negative ones are refused. The weight
// is tested first, so with both negative the user is told about the weight.
comum::Resultado consistirValoresWeb(const DadosProdutoWeb& d)
{
    if (comum::Resultado r = comum::recusarNegativo(d.pesoCubico.value_or(0), QStringLiteral("Peso Cúbico"),
                                                    QStringLiteral("txtPesoCubico"));
        !r)
        return r;
    return comum::recusarNegativo(d.precoOferta.value_or(0), QStringLiteral("Preço de Venda da Oferta"),
                                  QStringLiteral("txtPrecoOferta"));
}

// The refusals come before any write: first negative amounts, then, for a new row, a key already
// held by another unit.
comum::Resultado gravarProdutoWeb(const DadosProdutoWeb& d, bool pbNovo, qint16 piPermissao)
{
    if (comum::Resultado r = consistirValoresWeb(d); !r) return r;
    // The row of another unit holds the key: an insert would end as a silent duplicate.
    if (pbNovo && produtoWebEmOutraUnidade(d.produtoId)) return comum::Resultado::falha(kProdutoWebOutraUnidade);
    // These 14 values stand in the column order of both statements below. Only the two keys differ
    // in place: the insert puts them in front, giving 16 parameters, and the update puts them at
    // the end for its WHERE clause.
    const QVariantList valores = {idWeb(d.fornecedorId),       opcionalWeb(d.codigoCategoria),
                                  d.tipoApresentacao,          d.tipoDestaque,
                                  dataWeb(d.inicioOferta),     dataWeb(d.finalOferta),
                                  opcionalWeb(d.precoOferta),  opcionalWeb(d.pesoCubico),
                                  textoWeb(d.modelo),          textoWeb(d.codigoMercadoLivre),
                                  textoWeb(d.disponibilidade), textoWeb(d.garantia),
                                  textoWeb(d.freteGratis),     textoWeb(d.naoEnviar)};
    if (pbNovo) {
        QVariantList p = {idWeb(d.produtoId), idWeb(unidadeWeb())};
        p += valores;
        const int r =
            gfExecutarSQL(QStringLiteral(
                              "INSERT INTO ProdutoWeb (ProdutoID, UnidadeOperacionalID, FornecedorID, CodigoCategoria, "
                              "TipoApresentacao, TipoDestaque, DataInicioOferta, DataFinalOferta, PrecoOferta, "
                              "PesoCubico, Modelo, CodigoMercadoLivre, Disponibilidade, Garantia, FreteGratis, "
                              "NaoEnviar) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          piPermissao, true, p);
        // The earlier check and this insert are separate statements, so a row created in between
        // shows up here as a duplicate key. It gets the same message as the check gives.
        if (r == kSqlChaveDuplicada) return comum::Resultado::falha(kProdutoWebOutraUnidade);
        return comum::resultadoSql(r);
    }
    QVariantList p = valores;
    p << idWeb(d.produtoId) << idWeb(unidadeWeb());
    return comum::resultadoSql(gfExecutarSQL(
        QStringLiteral("UPDATE ProdutoWeb SET FornecedorID = ?, CodigoCategoria = ?, TipoApresentacao = ?, "
                       "TipoDestaque = ?, DataInicioOferta = ?, DataFinalOferta = ?, PrecoOferta = ?, PesoCubico = ?, "
                       "Modelo = ?, CodigoMercadoLivre = ?, Disponibilidade = ?, Garantia = ?, FreteGratis = ?, "
                       "NaoEnviar = ? WHERE ProdutoID = ? AND UnidadeOperacionalID = ?"),
        piPermissao, true, p));
}

// Removes only the web data; the Produto row is not touched. The unit condition leaves a row of
// another unit in place.
comum::Resultado excluirProdutoWeb(long plProdutoId, qint16 piPermissao)
{
    return comum::resultadoSql(
        gfExecutarSQL(QStringLiteral("DELETE FROM ProdutoWeb WHERE ProdutoID = ? AND UnidadeOperacionalID = ?"),
                      piPermissao, true, {idWeb(plProdutoId), idWeb(unidadeWeb())}),
        comum::kErroExclusao);
}

} // namespace produtos
