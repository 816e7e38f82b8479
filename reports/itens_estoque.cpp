#include "reports/itens_estoque.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/moldura_relatorio.h"

namespace relatorios {

namespace {

const QString ksTabelaItensEstoque = QStringLiteral("RelatorioProduto");

QDate lerDataRanking(const QString& texto) { return QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")); }

} // namespace

ItensEstoque msImprimirItensEstoque(const FiltroItensEstoque& f, qint16 piPermissao,
                                    const std::function<void(int, int)>& progresso)
{
    QString sql = QStringLiteral(
        "SELECT p.ProdutoID, p.Codigo, p.Descricao, p.ValorReais, p.SituacaoTributaria, sg.Descricao AS SubGrupo, "
        "u.Simbologia, cf.Codigo AS Ncm FROM ((Produto p INNER JOIN SubGrupoProduto sg ON p.SubGrupoProdutoID = "
        "sg.SubGrupoProdutoID) INNER JOIN UnidadeMedida u ON p.UnidadeMedidaID = u.UnidadeMedidaID) "
        "LEFT JOIN ClassificacaoFiscal cf ON p.ClassificacaoFiscalID = cf.ClassificacaoFiscalID WHERE 1 = 1");
    QVariantList par;
    if (f.subGrupoId > 0) {
        sql += QStringLiteral(" AND p.SubGrupoProdutoID = ?");
        par << qlonglong(f.subGrupoId);
    }
    if (f.centroCustoId != 0) {
        sql += QStringLiteral(" AND p.CentroCustoID = ?");
        par << qlonglong(f.centroCustoId);
    }
    sql += QStringLiteral(" ORDER BY p.ProdutoID");
    QList<QVariantList> linhas;
    QString grupo;
    {
        db::Recordset rs = calc::consultar(sql, par);
        for (; !rs.eof(); rs.moveNext()) {
            if (linhas.isEmpty()) grupo = rs["SubGrupo"].toString();
            linhas << QVariantList{rs["Codigo"].variant(),
                                   rs["Descricao"].variant(),
                                   gfArredondar(rs["ValorReais"].toDouble(), 2),
                                   rs["Simbologia"].toString().toUpper(),
                                   rs["Ncm"].toString(),
                                   rs["SituacaoTributaria"].toString().toUpper()};
        }
    }
    ItensEstoque r;
    r.filtro = QStringLiteral("Filtro: ");
    if (!linhas.isEmpty())
        r.filtro += f.subGrupoId > 0 ? QStringLiteral(" grupo: ") + grupo : QStringLiteral(" todos os grupos.");
    const QString ordem = f.ordem == OrdemItensEstoque::Alfabetica   ? QStringLiteral("Descricao")
                          : f.ordem == OrdemItensEstoque::Referencia ? QStringLiteral("Codigo")
                          : f.ordem == OrdemItensEstoque::ValorVenda ? QStringLiteral("ValorReais")
                                                                     : QStringLiteral("ClassificacaoNcm");
    // The table has no key: its rows are written, read back in order and removed in the run's frame.
    r.resultado = gfConstruirTrabalho(ksTabelaItensEstoque, piPermissao, [&](ConstrucaoTrabalho& c) {
        if (c.limpar() != kSqlExecutado) return kSqlErro;
        const QString insercao =
            QStringLiteral("INSERT INTO RelatorioProduto (Codigo, Descricao, ValorReais, Simbologia, ClassificacaoNcm, "
                           "SituacaoTributariaICMS, NumeroHD) VALUES (?, ?, ?, ?, ?, ?, ?)");
        for (int i = 0; i < linhas.size(); ++i) {
            if (gfExecutarSQL(insercao, piPermissao, false, QVariantList(linhas[i]) << gsNumeroHD) != kSqlExecutado)
                return kSqlErro;
            if (progresso) progresso(i + 1, int(linhas.size()));
        }
        r.dados = c.ler({ordem, QStringLiteral("Codigo")});
        return c.limpar();
    });
    if (!r.resultado.ok) r.dados = report::Dados();
    return r;
}

std::unique_ptr<report::Relatorio> gfCriarRptIE()
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptIE");
    r->margens = QMarginsF(850, 850, 850, 850);
    const CabecalhoPadrao c = gfMontarCabecalhoPadrao(*r, QStringLiteral("Relatório de Itens de Estoque"));
    report::Secao& cab = r->cabecalhoPagina();
    const double w = r->larguraUtil();
    cab.rotulo(QStringLiteral("lblTitulo2"), QRectF(0, c.alturaCabecalho, w, 240), QString()).comNegrito();
    const auto direita = report::Alinhamento::Direita;
    const double valor = w - 1500;
    const double x[] = {0, 1500, valor - 2500, valor - 1800};
    gfAdicionarLegendas(*r, c.alturaCabecalho + 260,
                        {{QStringLiteral("Referência"), x[0], 1450},
                         {QStringLiteral("Descrição"), x[1], x[2] - x[1] - 50},
                         {QStringLiteral("UND"), x[2], 650},
                         {QStringLiteral("NCM/NBM"), x[3], 1750},
                         {QStringLiteral("Vr.Venda"), valor, 1500, direita}});
    report::Secao& d = r->detalhe();
    d.altura = 260;
    d.campo(QStringLiteral("Codigo"), QRectF(x[0], 0, 1450, 240), QStringLiteral("Codigo")).reduzindo();
    const QRectF descricao(x[1], 0, x[2] - x[1] - 50, 240);
    d.campo(QStringLiteral("Descricao"), descricao, QStringLiteral("Descricao")).reduzindo();
    d.campo(QStringLiteral("Simbologia"), QRectF(x[2], 0, 650, 240), QStringLiteral("Simbologia"));
    d.campo(QStringLiteral("ClassificacaoNcm"), QRectF(x[3], 0, 1750, 240), QStringLiteral("ClassificacaoNcm"));
    d.campo(QStringLiteral("ValorReais"), QRectF(valor, 0, 1500, 240), QStringLiteral("ValorReais"),
            QStringLiteral("###,###,##0.00"))
        .alinhado(direita);
    report::Secao& rodape = r->rodapePagina();
    rodape
        .rotulo(QStringLiteral("lblCadastro"), QRectF(w - 4000, 80, 4000, 240), QStringLiteral("Cadastro de produtos"))
        .comTamanho(7)
        .alinhado(report::Alinhamento::Direita);
    return r;
}

QString gfFiltroRanking(const FiltroRanking& f)
{
    return QStringLiteral("Filtro: ") + QStringLiteral("Período entre: ") + f.textoInicial + QStringLiteral(" e ")
           + f.textoFinal;
}

report::Dados gfLerRanking(const FiltroRanking& f)
{
    const QString sql =
        QStringLiteral(
            "SELECT p.ProdutoID, MAX(p.Codigo) AS Codigo, MAX(p.Descricao) AS Descricao, SUM(tp.Quantidade) AS "
            "QuantidadeTotal, SUM(tp.ValorUnitario * tp.Quantidade) AS ValorTotal FROM (Produto p INNER JOIN "
            "TransacaoProduto tp ON p.ProdutoID = tp.ProdutoID) INNER JOIN Transacao t ON tp.TransacaoID = "
            "t.TransacaoID WHERE t.SensoID = 2 AND t.Data >= ? AND t.Data < ? AND t.UnidadeOperacionalID = ? "
            "GROUP BY p.ProdutoID ORDER BY %1 DESC")
            .arg(f.tipo == TipoRanking::Valor ? QStringLiteral("ValorTotal") : QStringLiteral("QuantidadeTotal"));
    db::Recordset rs = calc::consultar(sql, {lerDataRanking(f.textoInicial), lerDataRanking(f.textoFinal).addDays(1),
                                             qlonglong(calc::unidadeAtual())});
    return report::Dados::doRecordset(rs);
}

std::unique_ptr<report::Relatorio> gfCriarRptRankI()
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptRankI");
    r->margens = QMarginsF(850, 850, 850, 850);
    const CabecalhoPadrao c = gfMontarCabecalhoPadrao(*r, QStringLiteral("Relatório de Ranking de Itens de Estoque"));
    r->controle(QStringLiteral("lblTitulo")).reduzir = true;
    const double w = r->larguraUtil();
    const auto direita = report::Alinhamento::Direita;
    const double q = w - 2 * 1700;
    gfAdicionarLegendas(*r, c.alturaCabecalho,
                        {{QStringLiteral("Código"), 0, 1450},
                         {QStringLiteral("Descrição"), 1500, q - 1550},
                         {QStringLiteral("Quantidade"), q, 1650, direita},
                         {QStringLiteral("Valor"), q + 1700, 1700, direita}});
    report::Secao& d = r->detalhe();
    d.altura = 260;
    d.campo(QStringLiteral("Codigo"), QRectF(0, 0, 1450, 240), QStringLiteral("Codigo")).reduzindo();
    d.campo(QStringLiteral("Descricao"), QRectF(1500, 0, q - 1550, 240), QStringLiteral("Descricao")).reduzindo();
    d.campo(QStringLiteral("QuantidadeTotal"), QRectF(q, 0, 1650, 240), QStringLiteral("QuantidadeTotal"),
            QStringLiteral("###,###,##0.00"))
        .alinhado(direita);
    d.campo(QStringLiteral("ValorTotal"), QRectF(q + 1700, 0, 1700, 240), QStringLiteral("ValorTotal"),
            QStringLiteral("###,###,##0.00"))
        .alinhado(direita);
    return r;
}

} // namespace relatorios
