#include "products/desconto_cliente.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"

namespace produtos {

namespace {

const TabelaDesconto kTabelasDesconto[] = {{QStringLiteral("DescontoClienteProduto"),
                                            QStringLiteral("DescontoClienteProdutoID"),
                                            QStringLiteral("Descontos por Produto")},
                                           {QStringLiteral("DescontoClienteProdutoBaseICMS"),
                                            QStringLiteral("DesconClienteProdutoBaseICMSID"),
                                            QStringLiteral("Descontos na Base do ICMS por Produto")},
                                           {QStringLiteral("DescontoClienteProdutoBaseIPI"),
                                            QStringLiteral("DescontClienteProdutoBaseIPIID"),
                                            QStringLiteral("Descontos na Base do IPI por Produto")}};

int inserirDesconto(const TabelaDesconto& t, long plClienteID, long plProdutoID, double pdPercentual,
                    qint16 piPermissao, long* plChave)
{
    return gfInserirComNovoID(
        t.tabela,
        [&](long chave) {
            return gfExecutarSQL(QStringLiteral("INSERT INTO %1 (%2, ClienteID, ProdutoID, PercentualDesconto) "
                                                "VALUES (?, ?, ?, ?)")
                                     .arg(t.tabela, t.chave),
                                 piPermissao, true,
                                 {qlonglong(chave), qlonglong(plClienteID), qlonglong(plProdutoID), pdPercentual});
        },
        plChave);
}

} // namespace

std::optional<TabelaDesconto> tabelaDesconto(const QString& psNome)
{
    for (const TabelaDesconto& t : kTabelasDesconto)
        if (t.tabela.compare(psNome.trimmed(), Qt::CaseInsensitive) == 0) return t;
    return std::nullopt;
}

QList<LinhaDesconto> listarDescontosCliente(const TabelaDesconto& t, long plClienteID)
{
    QList<LinhaDesconto> linhas;
    db::Recordset rs = calc::consultar(
        QStringLiteral(
            "SELECT D.%2, D.ProdutoID, Produto.Codigo, Produto.Descricao, D.PercentualDesconto FROM %1 D "
            "INNER JOIN Produto ON D.ProdutoID = Produto.ProdutoID WHERE D.ClienteID = ? "
            "ORDER BY Produto.Codigo")
            .arg(t.tabela, t.chave),
        {qlonglong(plClienteID)});
    for (; !rs.eof(); rs.moveNext())
        linhas.append({long(rs.campo(0).toLongLong()), long(rs.campo(1).toLongLong()), rs.campo(2).toString(),
                       rs.campo(3).toString(), rs.campo(4).toDouble()});
    return linhas;
}

std::optional<LinhaDesconto> lerDescontoCliente(const TabelaDesconto& t, long plId)
{
    db::Recordset rs = calc::consultar(
        QStringLiteral(
            "SELECT D.%2, D.ProdutoID, Produto.Codigo, Produto.Descricao, D.PercentualDesconto FROM %1 D "
            "INNER JOIN Produto ON D.ProdutoID = Produto.ProdutoID WHERE D.%2 = ?")
            .arg(t.tabela, t.chave),
        {qlonglong(plId)});
    if (rs.eof()) return std::nullopt;
    return LinhaDesconto{long(rs.campo(0).toLongLong()), long(rs.campo(1).toLongLong()), rs.campo(2).toString(),
                         rs.campo(3).toString(), rs.campo(4).toDouble()};
}

bool descontoExistente(const TabelaDesconto& t, long plClienteID, long plProdutoID, long plExceto)
{
    return !calc::primeiroValor(QStringLiteral(
                                    "SELECT %2 FROM %1 WHERE ClienteID = ? AND ProdutoID = ? AND %2 <> ?")
                                    .arg(t.tabela, t.chave),
                                {qlonglong(plClienteID), qlonglong(plProdutoID), qlonglong(plExceto)})
                .isNull();
}

Checagem consistirDescontoCliente(const TabelaDesconto& t, long plClienteID, const DescontoCliente& d)
{
    if (auto f = escolhido(d.produtoID > 0, QStringLiteral("cmbProduto"), QStringLiteral("lblProduto"),
                           QStringLiteral("Referência")))
        return f;
    if (auto f = numeroObrigatorio(d.percentual, QStringLiteral("txtDesconto"), QStringLiteral("lblDesconto"),
                                   QStringLiteral("Desconto (%)")))
        return f;
    if (descontoExistente(t, plClienteID, d.produtoID, d.id))
        return FalhaCampo{QStringLiteral("txtProduto"), QStringLiteral("lblProduto"), kRegistroExistente};
    return std::nullopt;
}

comum::Resultado gravarDescontoCliente(const TabelaDesconto& t, long plClienteID, DescontoCliente& d,
                                       qint16 piPermissao)
{
    const double percentual = gfArredondar(numeroDe(d.percentual), 2);
    if (d.id > 0)
        return comum::resultadoSql(gfExecutarSQL(
            QStringLiteral("UPDATE %1 SET PercentualDesconto = ? WHERE %2 = ?").arg(t.tabela, t.chave),
            piPermissao, true, {percentual, qlonglong(d.id)}));
    long chave = 0;
    const int r = inserirDesconto(t, plClienteID, d.produtoID, percentual, piPermissao, &chave);
    if (r == kSqlExecutado) d.id = chave;
    return comum::resultadoSql(r);
}

comum::Resultado excluirDescontoCliente(const TabelaDesconto& t, long plId, qint16 piPermissao)
{
    return comum::resultadoSql(gfExecutarSQL(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t.tabela, t.chave),
                                             piPermissao, true, {qlonglong(plId)}),
                               comum::kErroExclusao);
}

QString mensagemDescontoExistente(long plProdutoID)
{
    return QStringLiteral("Produto ") + QLatin1Char(' ') + QString::number(plProdutoID)
           + QStringLiteral(" já possui desconto lançado.");
}

ResultadoDescontoLote gravarDescontosLote(long plClienteID, const QList<long>& plProdutos,
                                          const QString& psPercentual, qint16 piPermissao,
                                          const std::function<void(int, int)>& pfProgresso)
{
    const TabelaDesconto t = *tabelaDesconto(kTabelaDescontoPreco);
    const double percentual = gfArredondar(numeroDe(psPercentual), 2);
    ResultadoDescontoLote r;
    for (int i = 0; i < plProdutos.size(); ++i) {
        if (pfProgresso) pfProgresso(i + 1, int(plProdutos.size()));
        const long produto = plProdutos[i];
        if (descontoExistente(t, plClienteID, produto)) {
            r.jaPossuem << produto;
            continue;
        }
        const int resultado = inserirDesconto(t, plClienteID, produto, percentual, piPermissao, nullptr);
        if (resultado == kSqlExecutado)
            ++r.inseridos;
        else
            r.falharam << produto;
        // A refused permission is refused for every row: the run stops at the first.
        if (piPermissao == 0) break;
    }
    return r;
}

} // namespace produtos
