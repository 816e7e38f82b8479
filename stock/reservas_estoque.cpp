#include "stock/reservas_estoque.h"

#include "calc/leitores.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"
#include "platform/ui/servicos.h"
#include "stock/acertos_estoque.h"

namespace estoque {

namespace {

QString colunaReserva(const QString& s, int largura)
{
    return s.left(largura).leftJustified(largura, QLatin1Char(' '));
}

} // namespace

QList<ReservaEstoque> listarReservas()
{
    QList<ReservaEstoque> lista;
    db::Recordset rs =
        goConexao->consultar(QStringLiteral(
                                 "SELECT r.EstoqueReservadoID, p.Codigo, p.Descricao, r.Quantidade, r.PedidoID FROM "
                                 "EstoqueReservado r INNER JOIN Produto p ON p.ProdutoID = r.ProdutoID WHERE "
                                 "r.UnidadeOperacionalID = ? ORDER BY r.PedidoID, p.Codigo"),
                             {qlonglong(ui::servicos().unidadeAtual())});
    for (; !rs.eof(); rs.moveNext())
        lista << ReservaEstoque{long(rs.campo(0).toLongLong()), rs.campo(1).toString(), rs.campo(2).toString(),
                                rs.campo(3).toDouble(), long(rs.campo(4).toLongLong())};
    return lista;
}

QString linhaReserva(const ReservaEstoque& r)
{
    return colunaReserva(r.codigo, 14) + colunaReserva(r.descricao, 53)
           + colunaReserva(gfFormatarValor(r.quantidade), 21) + colunaReserva(QString::number(r.pedidoId), 10);
}

comum::Resultado estornarReserva(long plReservaId, bool pbAcertarFisico, qint16 piPermissao)
{
    return comum::gravarEmTransacao([&]() -> comum::Resultado {
        db::Recordset rs =
            goConexao->consultar(QStringLiteral("SELECT ProdutoID, Quantidade FROM EstoqueReservado WHERE "
                                                "EstoqueReservadoID = ? AND UnidadeOperacionalID = ?"),
                                 {qlonglong(plReservaId), qlonglong(ui::servicos().unidadeAtual())});
        if (rs.eof()) return comum::Resultado::falha(QStringLiteral("Reserva não encontrada nesta unidade."));
        const long produto = long(rs.campo(0).toLongLong());
        const double quantidade = rs.campo(1).toDouble();
        rs.fechar();
        comum::Resultado r = comum::resultadoSql(
            gfExecutarSQL(QStringLiteral("DELETE FROM EstoqueReservado WHERE EstoqueReservadoID = ?"), piPermissao,
                          false, {qlonglong(plReservaId)}));
        if (!r || !pbAcertarFisico) return r;
        NovoAcertoProprio a;
        a.centroCustoId = gfPegarCentroCustoProduto(produto);
        a.motivoId = kMotivoReservado;
        a.produtoId = produto;
        a.quantidade = -quantidade;
        a.data = gdtDataTrabalho;
        // Dated in a closed month the adjustment is refused, naming the month, and the deletion with it.
        return comum::resultadoSql(inserirAcertoProprio(a, piPermissao));
    });
}

ResultadoEstornos estornarReservas(const QList<long>& plReservas, bool pbAcertarFisico, qint16 piPermissao)
{
    ResultadoEstornos total;
    for (long id : plReservas) {
        const comum::Resultado r = estornarReserva(id, pbAcertarFisico, piPermissao);
        if (r)
            ++total.estornadas;
        else
            total.falhas << (r.detalhe.isEmpty() ? r.mensagem : r.mensagem + QStringLiteral(" ") + r.detalhe);
    }
    return total;
}

} // namespace estoque
