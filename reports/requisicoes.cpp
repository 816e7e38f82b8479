/*
 * Lists the items requisitioned in a period by querying the business tables directly, so no work
 * table has to be filled beforehand. The same filter object feeds the heading text and the query,
 * which keeps the two in step. The column names of the query are the field names of the design.
 */
#include "reports/requisicoes.h"

#include "common/globais.h"
#include "common/moldura_relatorio.h"

namespace {

// Text that does not fit this pattern gives an invalid date, which is passed on as it is, so the
// caller has to supply two valid dates.
QDate lerDataRequisicoes(const QString& texto) { return QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")); }

} // namespace

QString gfFiltroRequisicoes(const FiltroRequisicoes& f)
{
    return QStringLiteral("Filtro: ") + QStringLiteral("Período entre: ") + f.textoInicial + QStringLiteral(" e ") + f.textoFinal;
}

report::Dados gfLerRequisicoes(const FiltroRequisicoes& f)
{
    // Withdrawals are stored as negative stock adjustments, so -3 is turned into 3 for printing.
    // The inner joins keep just the items whose product and employee both exist.
    QString sql = QStringLiteral(
        "SELECT Requisicao.DataEvento, Requisicao.RequisicaoID, Pessoa.Nome, Produto.Descricao, "
        "AcertoEstoque.Quantidade * -1 AS Quantidade "
        "FROM ((Requisicao INNER JOIN AcertoEstoque ON Requisicao.RequisicaoID = AcertoEstoque.RequisicaoID) "
        "INNER JOIN Produto ON AcertoEstoque.ProdutoID = Produto.ProdutoID) "
        "INNER JOIN Pessoa ON Requisicao.FuncionarioID = Pessoa.PessoaID "
        "WHERE Requisicao.DataEvento >= ? AND Requisicao.DataEvento < ?");
    // The end date counts in full: 31/01/2015 becomes "before 01/02/2015", which includes entries
    // made during that day.
    QVariantList parametros{lerDataRequisicoes(f.textoInicial), lerDataRequisicoes(f.textoFinal).addDays(1)};
    if (f.centroCustoID != 0) {
        sql += QStringLiteral(" AND AcertoEstoque.CentroCustoID = ?");
        parametros << QVariant::fromValue<qlonglong>(f.centroCustoID);
    }
    // The adjustment's id comes last, so the items of one requisition keep a fixed order.
    sql += QStringLiteral(" ORDER BY Requisicao.DataEvento, Requisicao.RequisicaoID, AcertoEstoque.AcertoEstoqueID");
    db::Recordset rs = goConexao->consultar(sql, parametros);
    return report::Dados::doRecordset(rs);
}

std::unique_ptr<report::Relatorio> gfCriarRptRItem()
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptRItem");
    r->orientacao = report::Orientacao::Paisagem;
    r->margens = QMarginsF(1134, 1134, 1134, 1134);
    const CabecalhoPadrao cabecalho = gfMontarCabecalhoPadrao(*r, QStringLiteral("Relatório de Requisições de Itens"));
    const double largura = r->larguraUtil();
    const auto direita = report::Alinhamento::Direita;
    // The item column takes the space between 6600 and the quantity, less a gap of 100. With a
    // width of 14000 the quantity starts at 12400 and the item is 5700 wide. Captions and fields
    // repeat the same positions, so they must be changed together.
    const double item = 6600;
    const double quantidade = largura - 1600;
    gfAdicionarLegendas(*r, cabecalho.alturaCabecalho,
                        {{QStringLiteral("Data"), 0, 1200},
                         {QStringLiteral("Número"), 1300, 1000, direita},
                         {QStringLiteral("Funcionário"), 2500, 4000},
                         {QStringLiteral("Item"), item, quantidade - item - 100},
                         {QStringLiteral("Quantidade"), quantidade, 1600, direita}});
    report::Secao& d = r->detalhe();
    d.altura = 260;
    d.campo(QStringLiteral("DataEvento"), QRectF(0, 0, 1200, 240), QStringLiteral("DataEvento"), QStringLiteral("dd/MM/yyyy"));
    d.campo(QStringLiteral("RequisicaoID"), QRectF(1300, 0, 1000, 240), QStringLiteral("RequisicaoID")).alinhado(direita);
    d.campo(QStringLiteral("Nome"), QRectF(2500, 0, 4000, 240), QStringLiteral("Nome"));
    d.campo(QStringLiteral("Descricao"), QRectF(item, 0, quantidade - item - 100, 240), QStringLiteral("Descricao"));
    d.campo(QStringLiteral("Quantidade"), QRectF(quantidade, 0, 1600, 240), QStringLiteral("Quantidade"),
            QStringLiteral("###,##0.00"))
        .alinhado(direita);
    return r;
}
