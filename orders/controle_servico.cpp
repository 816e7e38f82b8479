#include "orders/controle_servico.h"

#include "common/execucao.h"
#include "common/globais.h"

#include <algorithm>
#include "platform/db/conexao.h"
#include "transactions/valores_parametro.h"

namespace pedidos {

namespace {

QVariant dataControleOuNula(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

} // namespace

std::optional<ItemSerie> lerItemSerie(long plSerieId)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT s.PessoaID, p.Nome, s.ProdutoID, d.Descricao, s.NumeroSerie, s.DataVenda FROM "
                       "ProdutoSerie s INNER JOIN Pessoa p ON p.PessoaID = s.PessoaID INNER JOIN Produto d ON "
                       "d.ProdutoID = s.ProdutoID WHERE s.ProdutoSerieID = ?"),
        {qlonglong(plSerieId)});
    if (rs.eof()) return std::nullopt;
    ItemSerie i;
    i.serieId = plSerieId;
    i.pessoaId = long(rs.campo(0).toLongLong());
    i.cliente = rs.campo(1).toString().toUpper();
    i.produtoId = long(rs.campo(2).toLongLong());
    i.produto = rs.campo(3).toString().toUpper();
    i.numeroSerie = rs.campo(4).toString();
    i.dataVenda = rs.campo(5).toDate();
    return i;
}

QList<LinhaHistoricoServico> historicoServicos(const ItemSerie& item)
{
    QList<LinhaHistoricoServico> lista;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT c.PreviaControleServicoID, s.Codigo, s.Descricao, c.OrdemServico, c.DataServico, "
            "c.PreviaTransacaoServicoID FROM PreviaControleServico c INNER JOIN PreviaTransacaoServico l ON "
            "l.PreviaTransacaoServicoID = c.PreviaTransacaoServicoID INNER JOIN PreviaTransacao a ON "
            "a.PreviaTransacaoID = l.PreviaTransacaoID INNER JOIN PreviaTransacaoEquipamento e ON "
            "e.PreviaTransacaoEquipamentoID = c.PreviaTransacaoEquipamentoID INNER JOIN Servico s ON s.ServicoID = "
            "l.ServicoID WHERE a.ClienteID = ? AND e.ProdutoID = ? UNION ALL SELECT c.PreviaControleServicoID, "
            "s.Codigo, s.Descricao, c.OrdemServico, c.DataServico, c.PreviaTransacaoServicoID FROM "
            "PreviaControleServico c INNER JOIN Servico s ON s.ServicoID = c.ServicoID WHERE c.ProdutoSerieID = ? "
            "AND (c.PreviaTransacaoServicoID IS NULL OR c.PreviaTransacaoServicoID = 0) ORDER BY 5 DESC, 1 DESC"),
        {qlonglong(item.pessoaId), qlonglong(item.produtoId), qlonglong(item.serieId)});
    for (; !rs.eof(); rs.moveNext()) {
        LinhaHistoricoServico l;
        l.id = long(rs.campo(0).toLongLong());
        l.codigo = rs.campo(1).toString();
        l.descricao = rs.campo(2).toString();
        l.ordemServico = rs.campo(3).toString();
        l.dataServico = rs.campo(4).toDate();
        l.daOrdem = rs.campo(5).toLongLong() > 0;
        lista << l;
    }
    return lista;
}

std::optional<ControleServico> lerControleServico(long plId)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT c.PreviaTransacaoServicoID, COALESCE(l.ServicoID, c.ServicoID), s.Codigo, s.Descricao, "
                       "c.OrdemServico, c.DataServico, c.DataGarantia FROM PreviaControleServico c LEFT JOIN "
                       "PreviaTransacaoServico l ON l.PreviaTransacaoServicoID = c.PreviaTransacaoServicoID AND "
                       "c.PreviaTransacaoServicoID > 0 LEFT JOIN Servico s ON s.ServicoID = CASE WHEN "
                       "c.PreviaTransacaoServicoID > 0 THEN l.ServicoID ELSE c.ServicoID END WHERE "
                       "c.PreviaControleServicoID = ?"),
        {qlonglong(plId)});
    if (rs.eof()) return std::nullopt;
    ControleServico c;
    c.id = plId;
    c.linhaServicoId = std::max(0L, long(rs.campo(0).toLongLong()));
    c.servicoId = long(rs.campo(1).toLongLong());
    c.codigo = rs.campo(2).toString();
    c.descricao = rs.campo(3).toString();
    c.ordemServico = rs.campo(4).toString();
    c.dataServico = rs.campo(5).toDate();
    c.dataGarantia = rs.campo(6).toDate();
    return c;
}

comum::Resultado consistirControleServico(const ControleServico& c)
{
    if (c.servicoId <= 0)
        return comum::Resultado::falha(QStringLiteral("O campo \"Serviço\" precisa ser escolhido na lista."),
                                       QStringLiteral("txtServico"));
    if (!c.dataServico.isValid())
        return comum::Resultado::falha(QStringLiteral("O campo \"Data Serviço\" precisa ser informado."),
                                       QStringLiteral("txtDataServico"));
    if (!c.dataGarantia.isValid())
        return comum::Resultado::falha(QStringLiteral("O campo \"Data Garantia\" precisa ser informado."),
                                       QStringLiteral("txtDataGarantia"));
    if (c.ordemServico.trimmed().isEmpty())
        return comum::Resultado::falha(QStringLiteral("O campo \"Nº Ordem de Serviço\" precisa ser informado."),
                                       QStringLiteral("txtOrdemServico"));
    return comum::Resultado::sucesso();
}

comum::Resultado gravarControleServico(const ItemSerie& item, ControleServico& c, qint16 piPermissao)
{
    if (comum::Resultado r = consistirControleServico(c); !r) return r;
    const QVariant ordem = transacoes::textoOuNulo(c.ordemServico.left(20));
    long chave = c.id;
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        if (c.id > 0) {
            int passo = gfExecutarSQL(QStringLiteral("UPDATE PreviaControleServico SET OrdemServico = ?, DataServico = "
                                                     "?, DataGarantia = ? WHERE PreviaControleServicoID = ?"),
                                      piPermissao, false,
                                      {ordem, dataControleOuNula(c.dataServico), dataControleOuNula(c.dataGarantia),
                                       qlonglong(c.id)});
            if (passo == kSqlExecutado && !c.daOrdem())
                passo = gfExecutarSQL(QStringLiteral("UPDATE PreviaControleServico SET ServicoID = ? WHERE "
                                                     "PreviaControleServicoID = ?"),
                                      piPermissao, false, {qlonglong(c.servicoId), qlonglong(c.id)});
            return comum::resultadoSql(passo);
        }
        return comum::resultadoSql(gfInserirComNovoID(
            QStringLiteral("PreviaControleServico"),
            [&](long id) {
                return gfExecutarSQL(
                    QStringLiteral("INSERT INTO PreviaControleServico (PreviaControleServicoID, ProdutoSerieID, "
                                   "PreviaTransacaoServicoID, ServicoID, DataServico, DataGarantia, OrdemServico) "
                                   "VALUES (?, ?, Null, ?, ?, ?, ?)"),
                    piPermissao, false,
                    {qlonglong(id), qlonglong(item.serieId), qlonglong(c.servicoId), dataControleOuNula(c.dataServico),
                     dataControleOuNula(c.dataGarantia), ordem});
            },
            &chave));
    });
    if (r) c.id = chave;
    return r;
}

comum::Resultado excluirControleServico(long plId, qint16 piPermissao)
{
    const std::optional<ControleServico> c = lerControleServico(plId);
    if (!c) return comum::Resultado::falha(comum::kErroExclusao);
    if (c->daOrdem()) return comum::Resultado::falha(kControleDaOrdem);
    return comum::gravarEmTransacao([&] {
        return comum::resultadoSql(gfExecutarSQL(QStringLiteral("DELETE FROM PreviaControleServico WHERE "
                                                                "PreviaControleServicoID = ?"),
                                                 piPermissao, false, {qlonglong(plId)}));
    });
}

} // namespace pedidos
