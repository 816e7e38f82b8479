#include "transactions/estoque_terceiro_venda.h"

#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "transactions/venda.h"

#include <QList>

namespace transacoes {
namespace {

struct Movimento {
    long produtoId;
    double quantidade;
};

QList<Movimento> ler(const QString& sql, long transacaoId)
{
    QList<Movimento> lista;
    db::Recordset rs = goConexao->consultar(sql, {qlonglong(transacaoId)});
    for (; !rs.eof(); rs.moveNext())
        // Two decimals, as the lines' own quantities: what goes out and what comes back then
        // balance to zero instead of leaving a residue of the components' five decimals.
        lista.append({long(rs.campo(0).toLongLong()), gfArredondar(rs.campo(1).toDouble(), 2)});
    return lista;
}

} // namespace
} // namespace transacoes

int gfGravarEstoqueTerceiro(long plTransacaoId, long plSenso, qint16 piPermissao)
{
    using namespace transacoes;
    db::Recordset cabecalho =
        goConexao->consultar(QStringLiteral(
                                 "SELECT Natureza.ControleEstoqueTerceiro, Transacao.UnidadeOperacionalID, "
                                 "Transacao.CentroCustoID FROM Transacao INNER JOIN Natureza ON "
                                 "Transacao.NaturezaID = Natureza.NaturezaID WHERE Transacao.TransacaoID = ?"),
                             {qlonglong(plTransacaoId)});
    if (cabecalho.eof()) return kSqlExecutado;
    const bool controla = cabecalho.campo(0).toBool();
    const qlonglong unidade = cabecalho.campo(1).toLongLong();
    const QVariant centro = cabecalho.campo(2).variant();
    cabecalho.fechar();

    // Rows of a nature that no longer controls them would count goods that never left.
    int r = gfExecutarSQL(QStringLiteral("DELETE FROM EstoqueTerceiro WHERE TransacaoID = ?"), piPermissao, false,
                          {qlonglong(plTransacaoId)});
    if (r != kSqlExecutado || !controla) return r == kSqlExecutado ? kSqlExecutado : kSqlErro;

    const QList<Movimento> movimentos =
        plSenso == kEntrada
            ? ler(QStringLiteral("SELECT c.ProdutoCompostoID, SUM(tp.Quantidade * c.Quantidade) FROM "
                                 "TransacaoProduto tp INNER JOIN ProdutoComposicao c ON "
                                 "c.ProdutoOriginalID = tp.ProdutoID WHERE tp.TransacaoID = ? "
                                 "GROUP BY c.ProdutoCompostoID ORDER BY c.ProdutoCompostoID"),
                  plTransacaoId)
            : ler(QStringLiteral("SELECT ProdutoID, Quantidade FROM TransacaoProduto WHERE TransacaoID = ? "
                                 "ORDER BY TransacaoProdutoID"),
                  plTransacaoId);
    for (const Movimento& m : movimentos) {
        r = gfInserirComNovoID(QStringLiteral("EstoqueTerceiro"), [&](long chave) {
            return gfExecutarSQL(QStringLiteral("INSERT INTO EstoqueTerceiro (EstoqueTerceiroID, TransacaoID, "
                                                "ProdutoID, Quantidade, UnidadeOperacionalID, CentroCustoID) "
                                                "VALUES (?, ?, ?, ?, ?, ?)"),
                                 piPermissao, false,
                                 {qlonglong(chave), qlonglong(plTransacaoId), qlonglong(m.produtoId), m.quantidade,
                                  unidade, centro});
        });
        if (r != kSqlExecutado) return kSqlErro;
    }
    return kSqlExecutado;
}
