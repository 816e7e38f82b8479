#include "products/composicao.h"

#include "calc/consultas.h"
#include "common/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "products/valores.h"

#include <QSet>

namespace produtos {

namespace {

// Walks the component's own bill of materials, level by level, looking for the product.
bool formaCiclo(long produto, long componente)
{
    QSet<long> vistos{componente};
    QList<long> nivel{componente};
    while (!nivel.isEmpty()) {
        if (nivel.contains(produto)) return true;
        QList<long> abaixo;
        for (long p : nivel) {
            db::Recordset rs =
                calc::consultar(QStringLiteral(
                                    "SELECT ProdutoCompostoID FROM ProdutoComposicao WHERE ProdutoOriginalID = ?"),
                                {chave(p)});
            for (; !rs.eof(); rs.moveNext()) {
                const long c = long(rs.campo(0).toLongLong());
                if (!vistos.contains(c)) {
                    vistos.insert(c);
                    abaixo << c;
                }
            }
        }
        nivel = abaixo;
    }
    return false;
}

int inserirComposicao(long produto, ItemComposicao& i, qint16 permissao)
{
    const long unidade = unidadeAtual();
    long novo = 0;
    const int r = gfInserirComNovoID(
        QStringLiteral("ProdutoComposicao"),
        [&](long k) {
            return gfExecutarSQL(
                QStringLiteral("INSERT INTO ProdutoComposicao (UnidadeOperacionalID, ProdutoComposicaoID, "
                               "ProdutoOriginalID, ProdutoCompostoID, Quantidade, Perda) VALUES (?, ?, ?, ?, ?, ?)"),
                permissao, true,
                {chave(unidade), chave(k), chave(produto), idOuNulo(i.componenteID), numeroArredondado(i.quantidade, 5),
                 i.perda ? 1 : 0});
        },
        &novo);
    if (r == kSqlExecutado) i.id = novo;
    return r;
}

} // namespace

QList<LinhaComposicao> listarComposicao(long plProdutoID)
{
    QList<LinhaComposicao> lista;
    QList<long> componentes;
    {
        db::Recordset rs =
            calc::consultar(QStringLiteral(
                                "SELECT ProdutoComposicao.ProdutoComposicaoID, Produto.Descricao, "
                                "ProdutoComposicao.Quantidade, Produto.ProdutoID FROM ProdutoComposicao "
                                "INNER JOIN Produto ON ProdutoComposicao.ProdutoCompostoID = Produto.ProdutoID "
                                "WHERE ProdutoComposicao.ProdutoOriginalID = ?"),
                            {chave(plProdutoID)});
        for (; !rs.eof(); rs.moveNext()) {
            LinhaComposicao l;
            l.id = long(rs.campo(0).toLongLong());
            l.descricao = rs.campo(1).toString();
            l.quantidade = rs.campo(2).toDouble();
            componentes << long(rs.campo(3).toLongLong());
            lista << l;
        }
    }
    for (int k = 0; k < lista.size(); ++k) lista[k].unidade = gfPegarUnidadeMedidaProduto(componentes[k]);
    return lista;
}

std::optional<ComposicaoLida> lerComposicao(long plId)
{
    db::Recordset rs =
        calc::consultar(QStringLiteral(
                            "SELECT ProdutoComposicao.ProdutoCompostoID, ProdutoComposicao.Quantidade, "
                            "ProdutoComposicao.Perda, Produto.Codigo, Produto.Descricao FROM ProdutoComposicao "
                            "INNER JOIN Produto ON ProdutoComposicao.ProdutoCompostoID = Produto.ProdutoID "
                            "WHERE ProdutoComposicao.ProdutoComposicaoID = ?"),
                        {chave(plId)});
    if (rs.eof()) return std::nullopt;
    ComposicaoLida c;
    c.item.id = plId;
    c.item.componenteID = long(rs.campo(0).toLongLong());
    c.item.quantidade = gfFormatarNumeroBrasil(rs.campo(1).toDouble(), 5);
    c.item.perda = rs.campo(2).toBool();
    c.codigo = rs.campo(3).toString();
    c.descricao = rs.campo(4).toString();
    rs.fechar();
    c.unidade = gfPegarUnidadeMedidaProduto(*c.item.componenteID);
    return c;
}

Checagem consistirComposicao(const ItemComposicao& i)
{
    if (auto f = escolhido(i.componenteID.has_value(), QStringLiteral("cmbItem"), QStringLiteral("lblItem"),
                           QStringLiteral("Item/Matéria Prima")))
        return f;
    if (auto f = numeroObrigatorio(i.quantidade, QStringLiteral("txtQuantidade"), QStringLiteral("lblQuantidade"),
                                   QStringLiteral("Quantidade Utilizada")))
        return f;
    if (numeroDe(i.quantidade) < 0)
        return FalhaCampo{QStringLiteral("txtQuantidade"), QStringLiteral("lblQuantidade"),
                          kQuantidadeComposicaoNegativa};
    return std::nullopt;
}

Checagem verificarDuplicidadeComposicao(long plProdutoID, const ItemComposicao& i)
{
    if (!calc::existeLinha(QStringLiteral(
                               "SELECT ProdutoComposicaoID FROM ProdutoComposicao WHERE ProdutoOriginalID = ? AND "
                               "ProdutoCompostoID = ? AND ProdutoComposicaoID <> ?"),
                           {chave(plProdutoID), idOuNulo(i.componenteID), chave(i.id)}))
        return std::nullopt;
    return FalhaCampo{QStringLiteral("cmbItem"), QStringLiteral("lblItem"), kRegistroExistente};
}

Checagem verificarCicloComposicao(long plProdutoID, const ItemComposicao& i)
{
    if (!i.componenteID || !formaCiclo(plProdutoID, *i.componenteID)) return std::nullopt;
    return FalhaCampo{QStringLiteral("cmbItem"), QStringLiteral("lblItem"), kComposicaoCircular};
}

comum::Resultado gravarComposicao(long plProdutoID, ItemComposicao& i, qint16 piPermissao)
{
    return comum::gravarEmTransacao([&] {
        // The cycle is looked for again inside the transaction: another workstation may
        // have changed a component's list since the screen checked.
        if (verificarCicloComposicao(plProdutoID, i))
            return comum::Resultado::emCaixa(kComposicaoCircular, comum::Caixa::Erro);
        if (numeroDe(i.quantidade) < 0)
            return comum::Resultado::emCaixa(kQuantidadeComposicaoNegativa, comum::Caixa::Erro);
        int r = kSqlErro;
        if (i.id == 0)
            r = inserirComposicao(plProdutoID, i, piPermissao);
        else
            r = gfExecutarSQL(QStringLiteral(
                                  "UPDATE ProdutoComposicao SET ProdutoCompostoID = ?, Quantidade = ?, Perda = ? "
                                  "WHERE ProdutoComposicaoID = ?"),
                              piPermissao, true,
                              {idOuNulo(i.componenteID), numeroArredondado(i.quantidade, 5), i.perda ? 1 : 0,
                               chave(i.id)});
        // A refused write has told the user in its own box.
        return r == kSqlExecutado ? comum::Resultado::sucesso() : comum::Resultado::falha({});
    });
}

int excluirComposicao(long plId, qint16 piPermissao)
{
    return gfExecutarSQL(QStringLiteral("DELETE FROM ProdutoComposicao WHERE ProdutoComposicaoID = ?"), piPermissao,
                         true, {chave(plId)});
}

QList<LinhaCompatibilidade> listarCompatibilidade(long plProdutoID)
{
    QList<LinhaCompatibilidade> lista;
    db::Recordset rs =
        calc::consultar(QStringLiteral("SELECT ProdutoCompatibilidade.ProdutoCompatibilidadeID, Produto.Descricao "
                                       "FROM ProdutoCompatibilidade INNER JOIN Produto ON "
                                       "ProdutoCompatibilidade.ProdutoCompativelID = Produto.ProdutoID "
                                       "WHERE ProdutoCompatibilidade.ProdutoOriginalID = ?"),
                        {chave(plProdutoID)});
    for (; !rs.eof(); rs.moveNext())
        lista << LinhaCompatibilidade{long(rs.campo(0).toLongLong()), rs.campo(1).toString()};
    return lista;
}

std::optional<CompatibilidadeLida> lerCompatibilidade(long plId)
{
    db::Recordset rs =
        calc::consultar(QStringLiteral(
                            "SELECT ProdutoCompatibilidade.ProdutoCompativelID, Produto.Codigo, Produto.Descricao "
                            "FROM ProdutoCompatibilidade INNER JOIN Produto ON "
                            "ProdutoCompatibilidade.ProdutoCompativelID = Produto.ProdutoID "
                            "WHERE ProdutoCompatibilidade.ProdutoCompatibilidadeID = ?"),
                        {chave(plId)});
    if (rs.eof()) return std::nullopt;
    CompatibilidadeLida c;
    c.item.id = plId;
    c.item.compativelID = long(rs.campo(0).toLongLong());
    c.codigo = rs.campo(1).toString();
    c.descricao = rs.campo(2).toString();
    return c;
}

Checagem consistirCompatibilidade(const ItemCompatibilidade& i)
{
    return escolhido(i.compativelID.has_value(), QStringLiteral("cmbItemCom"), QStringLiteral("lblItemCom"),
                     QStringLiteral("Item Compativel"));
}

Checagem verificarDuplicidadeCompatibilidade(long plProdutoID, const ItemCompatibilidade& i)
{
    if (!calc::existeLinha(
            QStringLiteral("SELECT ProdutoCompatibilidadeID FROM ProdutoCompatibilidade WHERE ProdutoOriginalID = ? "
                           "AND ProdutoCompativelID = ? AND ProdutoCompatibilidadeID <> ?"),
            {chave(plProdutoID), idOuNulo(i.compativelID), chave(i.id)}))
        return std::nullopt;
    return FalhaCampo{QStringLiteral("cmbItemCom"), QStringLiteral("lblItemCom"), kRegistroExistente};
}

int gravarCompatibilidade(long plProdutoID, ItemCompatibilidade& i, qint16 piPermissao)
{
    if (i.id != 0)
        return gfExecutarSQL(
            QStringLiteral(
                "UPDATE ProdutoCompatibilidade SET ProdutoCompativelID = ? WHERE ProdutoCompatibilidadeID = ?"),
            piPermissao, true, {idOuNulo(i.compativelID), chave(i.id)});
    const long unidade = unidadeAtual();
    long novo = 0;
    const int r = gfInserirComNovoID(
        QStringLiteral("ProdutoCompatibilidade"),
        [&](long k) {
            return gfExecutarSQL(
                QStringLiteral("INSERT INTO ProdutoCompatibilidade (UnidadeOperacionalID, ProdutoCompatibilidadeID, "
                               "ProdutoOriginalID, ProdutoCompativelID) VALUES (?, ?, ?, ?)"),
                piPermissao, true, {chave(unidade), chave(k), chave(plProdutoID), idOuNulo(i.compativelID)});
        },
        &novo);
    if (r == kSqlExecutado) i.id = novo;
    return r;
}

int excluirCompatibilidade(long plId, qint16 piPermissao)
{
    return gfExecutarSQL(QStringLiteral("DELETE FROM ProdutoCompatibilidade WHERE ProdutoCompatibilidadeID = ?"),
                         piPermissao, true, {chave(plId)});
}

} // namespace produtos
