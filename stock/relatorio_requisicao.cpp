#include "stock/relatorio_requisicao.h"

#include "common/globais.h"
#include "common/moldura_relatorio.h"
#include "common/opcoes.h"
#include "platform/db/conexao.h"
#include "platform/db/recordset.h"

namespace estoque {

namespace {

constexpr double kLinhaRequisicao = 260;

// The number in the unit's invoice-number format ("000000" and the like); the bare number without one.
QString numeroFormatadoRequisicao(long numero)
{
    const QString formato = gfPegarFormatacaoNumeroNota().trimmed();
    const QString texto = QString::number(numero);
    return formato.isEmpty() ? texto : texto.rightJustified(formato.size(), QLatin1Char('0'));
}

} // namespace

report::Dados lerItensImpressao(long plRequisicaoId)
{
    db::Recordset rs = goConexao->consultar(
        QStringLiteral(
            "SELECT p.Codigo, p.Descricao, i.Quantidade AS quantidade, u.Descricao AS DescricaoUnidade FROM "
            "(RequisicaoItens i INNER JOIN Produto p ON p.ProdutoID = i.ProdutoID) LEFT JOIN UnidadeMedida u "
            "ON u.UnidadeMedidaID = p.UnidadeMedidaID WHERE i.RequisicaoID = ? ORDER BY p.Codigo, "
            "i.RequisicaoItensID"),
        {qlonglong(plRequisicaoId)});
    return report::Dados::doRecordset(rs);
}

std::unique_ptr<report::Relatorio> criarRptReItens(const CabecalhoImpressaoRequisicao& c)
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptReItens");
    r->margens = QMarginsF(1134, 1134, 1134, 1134);
    const double largura = r->larguraUtil();
    const auto direita = report::Alinhamento::Direita;
    report::Secao& cabecalho = r->adicionarCabecalhoPagina(QStringLiteral("secCabecalho"));
    cabecalho.altura = 2000;
    cabecalho
        .rotulo(QStringLiteral("lblTitulo"), QRectF(0, 0, largura, 320),
                QStringLiteral("Requisição de  Itens de  Estoque: ") + numeroFormatadoRequisicao(c.numero))
        .comTamanho(12)
        .comNegrito();
    cabecalho
        .especial(QStringLiteral("lblPagina"), QRectF(largura - 2400, 360, 2400, 240), report::Especial::PaginaDeTotal,
                  QStringLiteral("Página %p de %P"))
        .alinhado(direita);
    cabecalho.especial(QStringLiteral("lblData"), QRectF(largura - 2400, 600, 1300, 240), report::Especial::Data);
    cabecalho.especial(QStringLiteral("lblHora"), QRectF(largura - 1000, 600, 1000, 240), report::Especial::Hora);
    const struct {
        const char* legenda;
        const char* nome;
        QString valor;
    } linhas[] = {{"Empresa", "lblEmpresa", gsNomeEmpresa},
                  {"Data da Requisição", "lblDataRequisicao", c.data},
                  {"Requerente", "lblRequerente", c.requerente},
                  {"Centro de Custo", "lblCentro", c.centroCusto}};
    double topo = 360;
    for (const auto& l : linhas) {
        cabecalho.rotulo(QStringLiteral("lbl%1Legenda").arg(QLatin1String(l.nome).mid(3)), QRectF(0, topo, 1900, 240),
                         QString::fromUtf8(l.legenda));
        cabecalho.rotulo(QLatin1String(l.nome), QRectF(2000, topo, largura - 4500, 240), l.valor);
        topo += 260;
    }
    cabecalho.rotulo(QStringLiteral("lblUnidade"), QRectF(2000 + (largura - 4500) / 2, 360, (largura - 4500) / 2, 240),
                     c.unidade);
    const double quantidade = largura - 2600;
    cabecalho.rotulo(QStringLiteral("lblReferencia"), QRectF(0, 1600, 1800, 240), QStringLiteral("Referência"));
    cabecalho.rotulo(QStringLiteral("lblProduto"), QRectF(1900, 1600, quantidade - 2000, 240),
                     QStringLiteral("Produto"));
    cabecalho.rotulo(QStringLiteral("lblQuantidade"), QRectF(quantidade, 1600, 1500, 240), QStringLiteral("Quantidade"))
        .alinhado(direita);
    cabecalho.linha(QStringLiteral("linCabecalho"), QPointF(0, 1880), QPointF(largura, 1880));
    report::Secao& d = r->detalhe();
    d.altura = kLinhaRequisicao;
    d.campo(QStringLiteral("Codigo"), QRectF(0, 0, 1800, 240), QStringLiteral("Codigo"));
    d.campo(QStringLiteral("Descricao"), QRectF(1900, 0, quantidade - 2000, 240), QStringLiteral("Descricao"));
    d.campo(QStringLiteral("quantidade"), QRectF(quantidade, 0, 1500, 240), QStringLiteral("quantidade"),
            QStringLiteral("###,###,##0.00"))
        .alinhado(direita);
    d.campo(QStringLiteral("DescricaoUnidade"), QRectF(quantidade + 1600, 0, 1000, 240),
            QStringLiteral("DescricaoUnidade"));
    report::Secao& fim = r->rodapeRelatorio();
    fim.altura = 1000;
    fim.linha(QStringLiteral("linTotal"), QPointF(0, 20), QPointF(largura, 20));
    fim.rotulo(QStringLiteral("lblQuantidadeTotal"), QRectF(quantidade - 2100, 80, 2000, 240),
               QStringLiteral("Quantidade Total"));
    fim.soma(QStringLiteral("sumQuantidade"), QRectF(quantidade, 80, 1500, 240), QStringLiteral("quantidade"),
             QStringLiteral("###,###,##0.00"))
        .alinhado(direita);
    fim.rotulo(QStringLiteral("lblOutrasLegenda"), QRectF(0, 400, 2400, 240), QStringLiteral("Outras Informações"));
    fim.memo(QStringLiteral("lblOutras"), QRectF(0, 660, largura, 240)).crescendo().texto = c.observacao;
    report::Secao& rodape = r->rodapePagina();
    rodape.altura = 360;
    rodape.rotulo(QStringLiteral("lblZelk"), QRectF(0, 80, largura, 240), gfTextoRodapeRelatorio());
    return r;
}

} // namespace estoque
