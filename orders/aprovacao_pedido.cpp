#include "orders/aprovacao_pedido.h"

#include "calc/consultas.h"
#include "common/globais.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "orders/gravacao_previa.h"
#include "platform/db/conexao.h"

namespace pedidos {

namespace {

long estadoPedido(long plPedidoId)
{
    return static_cast<long>(
        calc::primeiroValor(QStringLiteral("SELECT SituacaoID FROM Pedido WHERE PedidoID = ?"), {qlonglong(plPedidoId)})
            .toLongLong());
}

inline const QString kSucessoConversao = QStringLiteral("Gravação efetuada com êxito.");

} // namespace

int reservarPedido(const Previa& p, qint16 piPermissao)
{
    if (!p.modo.pedido() || p.nova()) return kSqlErro;
    if (estadoPedido(p.numero) == kAprovado) return kSqlExecutado;
    int r = kSqlExecutado;
    if (p.modo.venda()) {
        struct Linha {
            long produto;
            double quantidade;
        };
        QList<Linha> linhas;
        db::Recordset rs = goConexao->consultar(
            QStringLiteral("SELECT ProdutoID, Quantidade FROM PreviaTransacaoProduto WHERE PreviaTransacaoID = ? "
                           "ORDER BY PreviaTransacaoProdutoID"),
            {qlonglong(p.id())});
        for (; !rs.eof(); rs.moveNext())
            linhas.append({static_cast<long>(rs.campo(0).toLongLong()), rs.campo(1).toDouble()});
        rs.fechar();
        const long unidade = calc::unidadeAtual();
        for (const Linha& l : linhas) {
            r = gfInserirComNovoID(QStringLiteral("EstoqueReservado"), [&](long id) {
                return gfExecutarSQL(QStringLiteral("INSERT INTO EstoqueReservado (EstoqueReservadoID, PedidoID, "
                                                    "ProdutoID, Quantidade, UnidadeOperacionalID, CentroCustoID) "
                                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                                     piPermissao, false,
                                     {qlonglong(id), qlonglong(p.numero), qlonglong(l.produto),
                                      gfArredondar(l.quantidade, 2), qlonglong(unidade),
                                      qlonglong(p.cabecalho().centroCustoId)});
            });
            if (r != kSqlExecutado) return r;
        }
    }
    return gfExecutarSQL(QStringLiteral("UPDATE Pedido SET SituacaoID = 8 WHERE PedidoID = ?"), piPermissao, false,
                         {qlonglong(p.numero)});
}

comum::Resultado aprovarPedido(Previa& p, qint16 piPermissao)
{
    if (p.nova()) return comum::Resultado::emCaixa(kErroAprovarPedido, comum::Caixa::Erro);
    const comum::Resultado r =
        comum::gravarEmTransacao([&] { return comum::resultadoSql(reservarPedido(p, piPermissao)); },
                                 kErroAprovarPedido);
    if (!r) return comum::Resultado::emCaixa(kErroAprovarPedido, comum::Caixa::Erro);
    p.situacaoPedido = kAprovado;
    return r;
}

comum::Resultado reverterPedido(Previa& p, qint16 piPermissao)
{
    if (!p.modo.pedido() || p.nova()) return comum::Resultado::emCaixa(kErroEstornarPedido, comum::Caixa::Erro);
    const QVariantList previa{qlonglong(p.id())};
    // A title the receivables settled is real money: the order keeps it until that payment is
    // reversed there.
    if (calc::existeLinha(QStringLiteral("SELECT l.LancamentoID FROM Lancamento l WHERE l.PreviaTransacaoID = ? AND "
                                         "(l.DataBaixa IS NOT NULL OR l.LancamentoID IN (SELECT LancamentoID FROM "
                                         "LancamentoBaixas))"),
                          previa))
        return comum::Resultado::emCaixa(kPedidoComBaixas, comum::Caixa::Erro);
    const comum::Resultado r = comum::gravarEmTransacao(
        [&] {
            int passo = gfExecutarSQL(QStringLiteral("DELETE FROM EstoqueReservado WHERE PedidoID = ?"), piPermissao,
                                      false, {qlonglong(p.numero)});
            if (passo == kSqlExecutado)
                passo = gfExecutarSQL(QStringLiteral("DELETE FROM Lancamento WHERE PreviaTransacaoID = ?"), piPermissao,
                                      false, previa);
            if (passo == kSqlExecutado)
                passo = gfExecutarSQL(QStringLiteral("UPDATE Pedido SET SituacaoID = 7 WHERE PedidoID = ?"),
                                      piPermissao, false, {qlonglong(p.numero)});
            if (passo == kSqlExecutado)
                passo = gfExecutarSQL(QStringLiteral("UPDATE PreviaTransacao SET SituacaoID = 14 WHERE PedidoID = ?"),
                                      piPermissao, false, {qlonglong(p.numero)});
            return comum::resultadoSql(passo, kErroEstornarPedido);
        },
        kErroEstornarPedido);
    if (!r) return comum::Resultado::emCaixa(kErroEstornarPedido, comum::Caixa::Erro);
    if (auto lida = lerPrevia(p.modo, p.numero)) p = *lida;
    return comum::Resultado::sucesso();
}

comum::Resultado converterPropostaEmPedido(Previa& p, long plNumeroProposta, qint16 piPermissao)
{
    if (!p.modo.pedidoVenda() || plNumeroProposta <= 0) return comum::Resultado::falha(comum::kErroGravacao);
    long numero = 0;
    const comum::Resultado r = comum::gravarEmTransacao([&] {
        const bool existe = calc::existeLinha(
            QStringLiteral("SELECT a.PreviaTransacaoID FROM PreviaTransacao a INNER JOIN Orcamento o ON o.OrcamentoID "
                           "= a.OrcamentoID WHERE a.OrcamentoID = ? AND o.UnidadeOperacionalID = ? AND a.SensoID = ? "
                           "AND a.TipoPreviaTransacaoID = ?"),
            {qlonglong(plNumeroProposta), qlonglong(calc::unidadeAtual()), qlonglong(p.modo.senso),
             qlonglong(p.modo.tipoPrevia())});
        if (!existe) return comum::Resultado::falha(comum::kErroGravacao);
        int passo = gfInserirComNovoID(
            QStringLiteral("Pedido"),
            [&](long id) {
                return gfExecutarSQL(QStringLiteral("INSERT INTO Pedido (PedidoID, UnidadeOperacionalID, "
                                                    "CentroCustoID, SituacaoID) VALUES (?, ?, ?, 7)"),
                                     piPermissao, false,
                                     {qlonglong(id), qlonglong(calc::unidadeAtual()),
                                      qlonglong(p.cabecalho().centroCustoId)});
            },
            &numero);
        if (passo == kSqlExecutado)
            passo =
                gfExecutarSQL(QStringLiteral(
                                  "UPDATE PreviaTransacao SET OrcamentoID = Null, PedidoID = ? WHERE OrcamentoID = ?"),
                              piPermissao, false, {qlonglong(numero), qlonglong(plNumeroProposta)});
        if (passo == kSqlExecutado)
            passo = gfExecutarSQL(QStringLiteral("DELETE FROM Orcamento WHERE OrcamentoID = ?"), piPermissao, false,
                                  {qlonglong(plNumeroProposta)});
        return comum::resultadoSql(passo);
    });
    if (!r) return r;
    if (auto lida = lerPrevia(p.modo, numero)) p = *lida;
    return comum::Resultado::sucesso(kSucessoConversao);
}

} // namespace pedidos
