#include "stock/requisicoes.h"
#include "common/mes_fechado.h"

#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nao_negativos.h"
#include "common/opcoes.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "platform/ui/servicos.h"
#include "stock/acertos_estoque.h"

namespace estoque {

namespace {

QVariant unidadeRequisicao() { return qlonglong(ui::servicos().unidadeAtual()); }
QVariant chaveRequisicao(long v) { return v > 0 ? QVariant(qlonglong(v)) : QVariant(); }
QVariant memoRequisicao(const QString& s)
{
    const QString t = s.trimmed();
    return t.isEmpty() ? QVariant(QStringLiteral(".")) : QVariant(t);
}

bool requisicaoDaUnidade(long id)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT RequisicaoID FROM Requisicao WHERE RequisicaoID = ? AND UnidadeOperacionalID = ?"),
        {qlonglong(id), unidadeRequisicao()});
    return !rs.eof();
}

// Why the requisition's posting may not be written now; empty when it may.
QString recusaDoLancamento(long id, const QDate& dataNova)
{
    if (!requisicaoDaUnidade(id)) return textoRequisicaoInexistente(QString::number(id));
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT MIN(DataAcerto) FROM AcertoEstoque WHERE RequisicaoID = ?"),
                             {qlonglong(id)});
    const QDate lancada = rs.eof() ? QDate() : rs.campo(0).toDate();
    rs.fechar();
    if (comum::dataEmMesFechado(lancada) || comum::dataEmMesFechado(dataNova))
        return comum::mensagemDataFechada(QStringLiteral("Data do Evento"));
    return {};
}

int apagarLancamento(long id, qint16 permissao)
{
    return gfExecutarSQL(QStringLiteral("DELETE FROM AcertoEstoque WHERE RequisicaoID = ?"), permissao, false,
                         {qlonglong(id)});
}

} // namespace

QString textoRequisicaoInexistente(const QString& psNumero)
{
    return QStringLiteral("A Requisição número ") + psNumero + QStringLiteral(" não existe no Banco de Dados.");
}

std::optional<RequisicaoItens> carregarRequisicao(long plId)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT r.RequisicaoID, r.CentroCustoID, r.DataEvento, r.FuncionarioID, p.Nome, r.Observacao FROM "
            "Requisicao r LEFT JOIN Pessoa p ON p.PessoaID = r.FuncionarioID WHERE r.RequisicaoID = ? AND "
            "r.UnidadeOperacionalID = ?"),
        {qlonglong(plId), unidadeRequisicao()});
    if (rs.eof()) return std::nullopt;
    return RequisicaoItens{long(rs.campo(0).toLongLong()), long(rs.campo(1).toLongLong()),
                           rs.campo(2).toDate(),           long(rs.campo(3).toLongLong()),
                           rs.campo(4).toString(),         gfFormatarMemoTexto(rs.campo(5))};
}

comum::Resultado gravarRequisicao(RequisicaoItens& r, qint16 piPermissao)
{
    long novo = 0;
    const comum::Resultado resultado = comum::gravarEmTransacao([&]() -> comum::Resultado {
        if (r.id > 0) {
            if (!requisicaoDaUnidade(r.id))
                return comum::Resultado::falha(textoRequisicaoInexistente(QString::number(r.id)),
                                               QStringLiteral("txtNumero"));
            return comum::resultadoSql(
                gfExecutarSQL(QStringLiteral(
                                  "UPDATE Requisicao SET CentroCustoID = ?, DataEvento = ?, FuncionarioID = ?, "
                                  "Observacao = ? WHERE RequisicaoID = ?"),
                              piPermissao, true,
                              {chaveRequisicao(r.centroCustoId), r.data, chaveRequisicao(r.funcionarioId),
                               memoRequisicao(r.observacao), qlonglong(r.id)}));
        }
        return comum::resultadoSql(gfInserirComNovoID(
            QStringLiteral("Requisicao"),
            [&](long chave) {
                return gfExecutarSQL(QStringLiteral("INSERT INTO Requisicao (RequisicaoID, UnidadeOperacionalID, "
                                                    "CentroCustoID, DataEvento, FuncionarioID, Observacao) VALUES "
                                                    "(?, ?, ?, ?, ?, ?)"),
                                     piPermissao, true,
                                     {qlonglong(chave), unidadeRequisicao(), chaveRequisicao(r.centroCustoId), r.data,
                                      chaveRequisicao(r.funcionarioId), memoRequisicao(r.observacao)});
            },
            &novo));
    });
    if (resultado && r.id == 0) r.id = novo;
    return resultado;
}

QList<ItemRequisicao> itensRequisicao(long plRequisicaoId)
{
    QList<ItemRequisicao> lista;
    db::Recordset rs = goConexao->consultar(
        QStringLiteral("SELECT i.RequisicaoItensID, i.ProdutoID, p.Codigo, p.Descricao, i.Quantidade FROM "
                       "RequisicaoItens i INNER JOIN Produto p ON p.ProdutoID = i.ProdutoID WHERE i.RequisicaoID = ? "
                       "ORDER BY p.Codigo, i.RequisicaoItensID"),
        {qlonglong(plRequisicaoId)});
    for (; !rs.eof(); rs.moveNext())
        lista << ItemRequisicao{long(rs.campo(0).toLongLong()), long(rs.campo(1).toLongLong()), rs.campo(2).toString(),
                                rs.campo(3).toString(), rs.campo(4).toDouble()};
    return lista;
}

std::optional<ItemRequisicao> carregarItem(long plRequisicaoId, long plItemId)
{
    for (const ItemRequisicao& i : itensRequisicao(plRequisicaoId))
        if (i.id == plItemId) return i;
    return std::nullopt;
}

bool produtoRepetidoNaRequisicao(long plRequisicaoId, long plProdutoId, long plExceto)
{
    db::Recordset rs =
        goConexao->consultar(QStringLiteral("SELECT COUNT(*) FROM RequisicaoItens WHERE RequisicaoID = ? "
                                            "AND ProdutoID = ? AND RequisicaoItensID <> ?"),
                             {qlonglong(plRequisicaoId), qlonglong(plProdutoId), qlonglong(plExceto)});
    return !rs.eof() && rs.campo(0).toLongLong() > 0;
}

QString textoItemNegativo(const ItemRequisicao& pItem)
{
    return QStringLiteral("O item ") + pItem.codigo + QStringLiteral(" - ") + pItem.descricao
           + QStringLiteral(" tem quantidade negativa: corrija-o antes de atualizar o saldo do estoque.");
}

comum::Resultado gravarItem(long plRequisicaoId, ItemRequisicao& i, qint16 piPermissao)
{
    long novo = 0;
    const comum::Resultado r = comum::gravarEmTransacao([&]() -> comum::Resultado {
        if (!requisicaoDaUnidade(plRequisicaoId))
            return comum::Resultado::falha(textoRequisicaoInexistente(QString::number(plRequisicaoId)),
                                           QStringLiteral("txtNumero"));
        const double quantidade = gfArredondar(i.quantidade, 2);
        if (comum::Resultado n =
                comum::recusarNegativo(quantidade, QStringLiteral("Quantidade"), QStringLiteral("txtQuantidade"));
            !n)
            return n;
        if (!gfPegarPermiteDuplicidadeItem() && produtoRepetidoNaRequisicao(plRequisicaoId, i.produtoId, i.id))
            return comum::Resultado::falha(kRegistroExistente, QStringLiteral("txtProduto"));
        if (i.id > 0)
            return comum::resultadoSql(
                gfExecutarSQL(QStringLiteral("UPDATE RequisicaoItens SET ProdutoID = ?, "
                                             "Quantidade = ? WHERE RequisicaoItensID = ? AND "
                                             "RequisicaoID = ?"),
                              piPermissao, true,
                              {qlonglong(i.produtoId), quantidade, qlonglong(i.id), qlonglong(plRequisicaoId)}));
        return comum::resultadoSql(gfInserirComNovoID(
            QStringLiteral("RequisicaoItens"),
            [&](long chave) {
                return gfExecutarSQL(QStringLiteral("INSERT INTO RequisicaoItens (RequisicaoItensID, RequisicaoID, "
                                                    "ProdutoID, Quantidade) VALUES (?, ?, ?, ?)"),
                                     piPermissao, true,
                                     {qlonglong(chave), qlonglong(plRequisicaoId), qlonglong(i.produtoId), quantidade});
            },
            &novo));
    });
    if (r && i.id == 0) i.id = novo;
    return r;
}

comum::Resultado excluirItem(long plRequisicaoId, long plItemId, qint16 piPermissao)
{
    return comum::gravarEmTransacao(
        [&]() -> comum::Resultado {
            if (!requisicaoDaUnidade(plRequisicaoId)) return comum::Resultado::falha(comum::kErroExclusao);
            return comum::resultadoSql(
                gfExecutarSQL(QStringLiteral(
                                  "DELETE FROM RequisicaoItens WHERE RequisicaoItensID = ? AND RequisicaoID = ?"),
                              piPermissao, true, {qlonglong(plItemId), qlonglong(plRequisicaoId)}),
                comum::kErroExclusao);
        },
        comum::kErroExclusao);
}

bool requisicaoLancada(long plRequisicaoId)
{
    db::Recordset rs = goConexao->consultar(QStringLiteral("SELECT COUNT(*) FROM AcertoEstoque WHERE RequisicaoID = ?"),
                                            {qlonglong(plRequisicaoId)});
    return !rs.eof() && rs.campo(0).toLongLong() > 0;
}

comum::Resultado lancarRequisicao(long plRequisicaoId, long plCentroCustoId, qint16 piPermissao)
{
    return comum::gravarEmTransacao([&]() -> comum::Resultado {
        const std::optional<RequisicaoItens> r = carregarRequisicao(plRequisicaoId);
        if (const QString recusa = recusaDoLancamento(plRequisicaoId, r ? r->data : QDate()); !recusa.isEmpty())
            return comum::Resultado::falha(recusa);
        if (const int apagado = apagarLancamento(plRequisicaoId, piPermissao); apagado != kSqlExecutado)
            return comum::resultadoSql(apagado);
        // The posting's keys in a row: the write transaction keeps other workstations out.
        long chave = gfPegarProximoID(QStringLiteral("AcertoEstoque"));
        for (const ItemRequisicao& i : itensRequisicao(plRequisicaoId)) {
            // A line below zero would put goods back into stock instead of taking them out.
            if (i.quantidade < 0) return comum::Resultado::falha(textoItemNegativo(i), QStringLiteral("grdProduto"));
            NovoAcertoProprio a;
            a.centroCustoId = plCentroCustoId;
            a.motivoId = kMotivoRequisicao;
            a.produtoId = i.produtoId;
            a.quantidade = -gfArredondar(i.quantidade, 2);
            a.data = r->data;
            a.requisicaoId = plRequisicaoId;
            if (const int inserido = inserirAcertoProprio(a, piPermissao, &chave); inserido != kSqlExecutado)
                return comum::resultadoSql(inserido);
        }
        return comum::Resultado::sucesso(QStringLiteral("Gravação efetuada com êxito."));
    });
}

comum::Resultado estornarRequisicao(long plRequisicaoId, qint16 piPermissao)
{
    return comum::gravarEmTransacao(
        [&]() -> comum::Resultado {
            if (const QString recusa = recusaDoLancamento(plRequisicaoId, QDate()); !recusa.isEmpty())
                return comum::Resultado::falha(recusa);
            return comum::resultadoSql(apagarLancamento(plRequisicaoId, piPermissao), comum::kErroExclusao);
        },
        comum::kErroExclusao);
}

comum::Resultado excluirRequisicao(long plRequisicaoId, qint16 piPermissao)
{
    return comum::gravarEmTransacao(
        [&]() -> comum::Resultado {
            if (const QString recusa = recusaDoLancamento(plRequisicaoId, QDate()); !recusa.isEmpty())
                return comum::Resultado::falha(recusa);
            const QVariantList id{qlonglong(plRequisicaoId)};
            int r = apagarLancamento(plRequisicaoId, piPermissao);
            if (r == kSqlExecutado)
                r = gfExecutarSQL(QStringLiteral("DELETE FROM RequisicaoItens WHERE RequisicaoID = ?"), piPermissao,
                                  false, id);
            if (r == kSqlExecutado)
                r = gfExecutarSQL(QStringLiteral("DELETE FROM Requisicao WHERE RequisicaoID = ?"), piPermissao, true,
                                  id);
            return comum::resultadoSql(r, comum::kErroExclusao);
        },
        comum::kErroExclusao);
}

} // namespace estoque
