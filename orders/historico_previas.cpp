#include "orders/historico_previas.h"

#include "calc/consultas.h"
#include "common/globais.h"
#include "common/opcoes.h"
#include "platform/db/conexao.h"

namespace pedidos {

namespace {

bool especiePedido(const QString& e) { return e == QLatin1String("P") || e == QLatin1String("PC"); }

} // namespace

FiltroHistorico filtroInicial(long plSenso, const QString& psEspecie, long plTipoPrevia, const QString& psContexto)
{
    FiltroHistorico f;
    f.senso = plSenso;
    f.especie = psEspecie;
    f.tipoPrevia = plTipoPrevia;
    f.contexto = psContexto;
    f.inicio = gdtDataTrabalho.addDays(-15);
    f.fim = gdtDataTrabalho;
    f.classePessoaId = plSenso == 1 ? 4 : 1;
    return f;
}

QString legendaHistorico(long plSenso, const QString& psEspecie, long plTipoPrevia)
{
    if (psEspecie == QLatin1String("S")) return QStringLiteral("Histórico de Ordens de Serviço");
    QString legenda = psEspecie == QLatin1String("O") ? QStringLiteral("Histórico de Propostas")
                                                      : QStringLiteral("Histórico de Pedidos");
    if (plSenso == 1) return legenda + QStringLiteral(" de Compra");
    switch (plTipoPrevia) {
    case 1: return legenda + QStringLiteral(" de Venda");
    case 2: return legenda + QStringLiteral(" de Prestação de Serviços");
    case 3: return legenda + QStringLiteral(" de Venda / Prestação de Serviços");
    default: return legenda;
    }
}

QList<LinhaHistorico> listarPrevias(const FiltroHistorico& f)
{
    const bool servico = f.especie == QLatin1String("S");
    const bool pedido = especiePedido(f.especie);
    const QString tabela =
        servico ? QStringLiteral("OrdemServico") : (pedido ? QStringLiteral("Pedido") : QStringLiteral("Orcamento"));
    const QString coluna = tabela + QStringLiteral("ID");
    QString sql = QStringLiteral("SELECT n.%2, a.DataInclusao, c.Nome, v.Nome, cp.Descricao, "
                                 "a.ValorTotalPreviaTransacao FROM PreviaTransacao a INNER JOIN %1 n ON n.%2 = a.%2 "
                                 "LEFT JOIN Pessoa c ON c.PessoaID = a.ClienteID LEFT JOIN Pessoa v ON v.PessoaID = "
                                 "a.VendedorID LEFT JOIN CondicaoPagamento cp ON cp.CondicaoPagamentoID = "
                                 "a.CondicaoPagamentoID WHERE a.SensoID = ? AND a.UnidadeOperacionalID = ?")
                      .arg(tabela, coluna);
    QVariantList p{qlonglong(f.senso), qlonglong(calc::unidadeAtual())};
    if (!servico) {
        sql += QStringLiteral(" AND a.TipoPreviaTransacaoID = ?");
        p << qlonglong(f.tipoPrevia);
    }
    if (pedido && f.contexto == QLatin1String("Vendas") && gfPegarImportarPedidoAprovado())
        sql += QStringLiteral(" AND n.SituacaoID = 8");
    if (f.inicio.isValid()) {
        sql += QStringLiteral(" AND a.DataInclusao >= ?");
        p << f.inicio;
    }
    if (f.fim.isValid()) {
        sql += QStringLiteral(" AND a.DataInclusao < ?");
        p << f.fim.addDays(1);
    }
    if (f.classePessoaId > 0 && f.pessoaId > 0) {
        sql += QStringLiteral(" AND a.ClienteID = ?");
        p << qlonglong(f.pessoaId);
    }
    sql += QStringLiteral(" ORDER BY n.%1 DESC").arg(coluna);
    QList<LinhaHistorico> linhas;
    db::Recordset rs = goConexao->consultar(sql, p);
    for (; !rs.eof(); rs.moveNext()) {
        LinhaHistorico l;
        l.numero = static_cast<long>(rs.campo(0).toLongLong());
        l.data = rs.campo(1).toDate();
        l.cliente = rs.campo(2).toString();
        l.vendedor = rs.campo(3).toString();
        l.condicao = rs.campo(4).toString();
        l.valorTotal = rs.campo(5).toDouble();
        linhas << l;
    }
    return linhas;
}

} // namespace pedidos
