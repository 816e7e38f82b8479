#include "products/pacote_venda.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "platform/db/conexao.h"

namespace produtos {

namespace {

QVariant chavePacote(long id) { return qlonglong(id); }

} // namespace

std::optional<QString> lerNomePacote(long plPacoteID)
{
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT Descricao FROM PacoteVenda WHERE PacoteVendaID = ?"),
                                       {chavePacote(plPacoteID)});
    if (rs.eof()) return std::nullopt;
    return rs.campo(0).toString();
}

Checagem consistirNomePacote(const QString& psNome)
{
    const QString campo = QStringLiteral("cmbDescricao"), rotulo = QStringLiteral("lblDescricao");
    if (auto f = obrigatorio(psNome, campo, rotulo, QStringLiteral("Descrição"))) return f;
    return tamanhoMaximo(psNome, 30, campo, rotulo, QStringLiteral("Descrição"));
}

Checagem verificarDuplicidadePacote(long plPacoteID, const QString& psNome)
{
    if (!calc::existeLinha(QStringLiteral(
                               "SELECT PacoteVendaID FROM PacoteVenda WHERE Descricao = ? AND PacoteVendaID <> ?"),
                           {psNome.trimmed(), chavePacote(plPacoteID)}))
        return std::nullopt;
    return FalhaCampo{QStringLiteral("cmbDescricao"), QStringLiteral("lblDescricao"), kRegistroExistente};
}

int gravarPacote(long& plPacoteID, const QString& psNome, qint16 piPermissao)
{
    if (plPacoteID != 0)
        return gfExecutarSQL(QStringLiteral("UPDATE PacoteVenda SET Descricao = ? WHERE PacoteVendaID = ?"),
                             piPermissao, true, {psNome.trimmed(), chavePacote(plPacoteID)});
    long novo = 0;
    const int r = gfInserirComNovoID(
        QStringLiteral("PacoteVenda"),
        [&](long k) {
            return gfExecutarSQL(QStringLiteral("INSERT INTO PacoteVenda (PacoteVendaID, Descricao) VALUES (?, ?)"),
                                 piPermissao, true, {chavePacote(k), psNome.trimmed()});
        },
        &novo);
    if (r == kSqlExecutado) plPacoteID = novo;
    return r;
}

int excluirPacote(long plPacoteID, qint16 piPermissao)
{
    return gfExecutarSQL(QStringLiteral("DELETE FROM PacoteVenda WHERE PacoteVendaID = ?"), piPermissao, true,
                         {chavePacote(plPacoteID)});
}

QList<ItemPacote> lerItensPacote(long plPacoteID)
{
    QList<ItemPacote> itens;
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT I.PacoteVendaItemID, I.ProdutoID, P.Codigo, P.Descricao, I.Quantidade FROM "
                       "PacoteVendaItem I INNER JOIN Produto P ON P.ProdutoID = I.ProdutoID WHERE I.PacoteVendaID = ? "
                       "ORDER BY P.Descricao"),
        {chavePacote(plPacoteID)});
    for (; !rs.eof(); rs.moveNext())
        itens.append({long(rs.campo(0).toLongLong()), long(rs.campo(1).toLongLong()), rs.campo(2).toString(),
                      rs.campo(3).toString(), rs.campo(4).toDouble()});
    return itens;
}

double quantidadeTotalPacote(const QList<ItemPacote>& itens)
{
    double total = 0;
    for (const ItemPacote& i : itens) total += i.quantidade;
    return total;
}

std::optional<ItemPacote> lerProdutoPacote(long plProdutoID, const QString& psCodigo)
{
    db::Recordset rs =
        plProdutoID != 0
            ? calc::consultar(QStringLiteral("SELECT ProdutoID, Codigo, Descricao FROM Produto WHERE ProdutoID = ?"),
                              {chavePacote(plProdutoID)})
            : calc::consultar(QStringLiteral("SELECT ProdutoID, Codigo, Descricao FROM Produto WHERE Codigo = ?"),
                              {psCodigo.trimmed()});
    if (rs.eof()) return std::nullopt;
    return ItemPacote{0, long(rs.campo(0).toLongLong()), rs.campo(1).toString(), rs.campo(2).toString(), 0};
}

Checagem consistirItemPacote(long plPacoteID, const QString& psProduto, const QString& psQuantidade)
{
    if (auto f = escolhido(plPacoteID > 0 || plPacoteID < 0, QStringLiteral("cmbDescricao"),
                           QStringLiteral("lblDescricao"), QStringLiteral("Descrição")))
        return f;
    const QString produto = QStringLiteral("cmbProduto"), rotulo = QStringLiteral("lblProduto");
    if (auto f = obrigatorio(psProduto, produto, rotulo, QStringLiteral("Referência"))) return f;
    if (auto f = tamanhoMaximo(psProduto, 100, produto, rotulo, QStringLiteral("Referência"))) return f;
    if (auto f = numeroObrigatorio(psQuantidade, QStringLiteral("txtQuantidade"), QStringLiteral("lblQuantidade"),
                                   QStringLiteral("Quantidade")))
        return f;
    if (gfArredondar(numeroDe(psQuantidade), 5) <= 0)
        return FalhaCampo{QStringLiteral("txtQuantidade"), QStringLiteral("lblQuantidade"),
                          kQuantidadePacoteNaoPositiva};
    return std::nullopt;
}

Checagem verificarItemDuplicado(long plPacoteID, long plItemID, long plProdutoID)
{
    if (plItemID != 0) return std::nullopt;
    if (!calc::existeLinha(
            QStringLiteral("SELECT PacoteVendaItemID FROM PacoteVendaItem WHERE PacoteVendaID = ? AND ProdutoID = ?"),
            {chavePacote(plPacoteID), chavePacote(plProdutoID)}))
        return std::nullopt;
    return FalhaCampo{QStringLiteral("cmbProduto"), QStringLiteral("lblProduto"), kRegistroExistente};
}

int gravarItemPacote(long plPacoteID, long& plItemID, long plProdutoID, double pdQuantidade, qint16 piPermissao)
{
    const double quantidade = gfArredondar(pdQuantidade, 5);
    if (!(quantidade > 0)) return kSqlErro;
    if (plItemID != 0)
        return gfExecutarSQL(QStringLiteral("UPDATE PacoteVendaItem SET Quantidade = ? WHERE PacoteVendaItemID = ?"),
                             piPermissao, true, {quantidade, chavePacote(plItemID)});
    long novo = 0;
    const int r = gfInserirComNovoID(
        QStringLiteral("PacoteVendaItem"),
        [&](long k) {
            return gfExecutarSQL(QStringLiteral("INSERT INTO PacoteVendaItem (PacoteVendaItemID, PacoteVendaID, "
                                                "ProdutoID, Quantidade) VALUES (?, ?, ?, ?)"),
                                 piPermissao, true,
                                 {chavePacote(k), chavePacote(plPacoteID), chavePacote(plProdutoID), quantidade});
        },
        &novo);
    if (r == kSqlExecutado) plItemID = novo;
    return r;
}

int excluirItemPacote(long plItemID, qint16 piPermissao)
{
    return gfExecutarSQL(QStringLiteral("DELETE FROM PacoteVendaItem WHERE PacoteVendaItemID = ?"), piPermissao, true,
                         {chavePacote(plItemID)});
}

QList<PacoteLista> lerPacotesComItens()
{
    QList<PacoteLista> pacotes;
    db::Recordset rs = calc::consultar(
        QStringLiteral("SELECT P.PacoteVendaID, P.Descricao, SUM(I.Quantidade) FROM PacoteVenda P INNER JOIN "
                       "PacoteVendaItem I ON I.PacoteVendaID = P.PacoteVendaID GROUP BY P.PacoteVendaID, P.Descricao"));
    for (; !rs.eof(); rs.moveNext())
        pacotes.append({long(rs.campo(0).toLongLong()), rs.campo(1).toString(), rs.campo(2).toDouble()});
    return pacotes;
}

} // namespace produtos
