#include "reports/custo_vendas.h"

#include "calc/consultas.h"
#include "calc/estoque.h"
#include "common/execucao.h"
#include "common/formatacao.h"
#include "common/moldura_relatorio.h"
#include "reports/trabalho_relatorio.h"

namespace relatorios {

namespace {

const QString ksTabelaCustoVendas = QStringLiteral("RelatorioAnaliseCMV");

// The product's lines of the unit's transactions of one direction in the period.
const QString ksLinhasCustoVendas = QStringLiteral(
    "FROM TransacaoProduto tp INNER JOIN Transacao t ON tp.TransacaoID = t.TransacaoID "
    "WHERE tp.ProdutoID = ? AND t.SensoID = ? AND t.UnidadeOperacionalID = ? AND t.Data >= ? AND t.Data < ?");

QVariantList parametrosCustoVendas(long produto, int senso, const FiltroCustoVendas& f)
{
    return {qlonglong(produto), senso, qlonglong(calc::unidadeAtual()), f.inicio, f.fim.addDays(1)};
}

double somaLinhasCustoVendas(long produto, int senso, const FiltroCustoVendas& f)
{
    const QString sql = QStringLiteral("SELECT SUM(tp.ValorUnitario * tp.Quantidade + COALESCE(tp.ValorIPI, 0)) ")
                        + ksLinhasCustoVendas;
    return gfArredondar(calc::primeiroValor(sql, parametrosCustoVendas(produto, senso, f)).toDouble(), 2);
}

} // namespace

QString gfLegendaBaseCustoVendas(BaseCustoVendas b)
{
    switch (b) {
    case BaseCustoVendas::MaiorAquisicao: return QStringLiteral("Maior valor de aquisição");
    case BaseCustoVendas::ValorMedio: return QStringLiteral("Valor médio");
    case BaseCustoVendas::ValorVenda: break;
    }
    return QStringLiteral("Valor de Venda");
}

QString gfFiltroCustoVendas(const FiltroCustoVendas& f)
{
    const QString dia = QStringLiteral("dd/MM/yyyy");
    return QStringLiteral("Filtro: ") + QStringLiteral(" Período entre: ") + f.inicio.toString(dia)
           + QStringLiteral(" a ") + f.fim.toString(dia) + QStringLiteral(" - Apuração do Estoque com Base no ")
           + gfLegendaBaseCustoVendas(f.base);
}

double gfPegarValorUnitario(long plProdutoId, const FiltroCustoVendas& f)
{
    if (f.base == BaseCustoVendas::ValorVenda)
        return calc::primeiroValor(QStringLiteral("SELECT ValorReais FROM Produto WHERE ProdutoID = ?"),
                                   {qlonglong(plProdutoId)})
            .toDouble();
    const QString agregado = f.base == BaseCustoVendas::MaiorAquisicao ? QStringLiteral("MAX") : QStringLiteral("AVG");
    const QString sql =
        QStringLiteral("SELECT %1(tp.ValorUnitario + COALESCE(tp.ValorIPI, 0)) ").arg(agregado) + ksLinhasCustoVendas;
    return calc::primeiroValor(sql, parametrosCustoVendas(plProdutoId, 1, f)).toDouble();
}

LinhaCustoVendas gfCalcularCustoVendas(long plProdutoId, const FiltroCustoVendas& f)
{
    LinhaCustoVendas l;
    l.produtoId = plProdutoId;
    const double unitario = gfPegarValorUnitario(plProdutoId, f);
    l.estoqueInicial = gfCalcularEstoqueAteData(plProdutoId, f.inicio.addDays(-1)) * unitario;
    l.estoqueFinal = gfCalcularEstoqueAteData(plProdutoId, f.fim) * unitario;
    l.compras = somaLinhasCustoVendas(plProdutoId, 1, f);
    l.venda = somaLinhasCustoVendas(plProdutoId, 2, f);
    l.custo = l.estoqueInicial + l.compras - l.estoqueFinal;
    l.resultado = l.venda - l.custo;
    return l;
}

CustoVendas msImprimirCustoVendas(const FiltroCustoVendas& f, qint16 piPermissao,
                                  const std::function<void(int, int)>& progresso)
{
    QString sql = QStringLiteral("SELECT ProdutoID, Codigo, Descricao FROM Produto WHERE 1 = 1");
    QVariantList par;
    if (f.somenteExibidos) sql += QStringLiteral(" AND ExibirSaida = 1");
    if (f.subGrupoId > 0) {
        sql += QStringLiteral(" AND SubGrupoProdutoID = ?");
        par << qlonglong(f.subGrupoId);
    }
    sql += QStringLiteral(" ORDER BY ProdutoID");
    QList<LinhaCustoVendas> linhas;
    {
        db::Recordset rs = calc::consultar(sql, par);
        for (; !rs.eof(); rs.moveNext()) {
            LinhaCustoVendas l;
            l.produtoId = long(rs["ProdutoID"].toLongLong());
            l.referencia = rs["Codigo"].toString();
            l.descricao = rs["Descricao"].toString();
            linhas << l;
        }
    }
    const QStringList colunas{QStringLiteral("Referencia"),          QStringLiteral("Descricao"),
                              QStringLiteral("ValorEstoqueInicial"), QStringLiteral("ValorCompras"),
                              QStringLiteral("ValorEstoqueFinal"),   QStringLiteral("ValorCusto"),
                              QStringLiteral("ValorVenda"),          QStringLiteral("ValorResultado")};
    for (int i = 0; i < linhas.size(); ++i) {
        LinhaCustoVendas calculada = gfCalcularCustoVendas(linhas[i].produtoId, f);
        calculada.referencia = linhas[i].referencia;
        calculada.descricao = linhas[i].descricao;
        linhas[i] = calculada;
        if (progresso) progresso(i + 1, int(linhas.size()));
    }
    const TrabalhoGerado g = gfGerarTrabalho(ksTabelaCustoVendas, piPermissao,
                                             {ksTabelaCustoVendas + QStringLiteral("ID")}, [&](LinhasTrabalho& t) {
                                                 for (const LinhaCustoVendas& l : linhas) {
                                                     const QVariantList v{l.referencia,
                                                                          l.descricao,
                                                                          gfArredondar(l.estoqueInicial, 2),
                                                                          gfArredondar(l.compras, 2),
                                                                          gfArredondar(l.estoqueFinal, 2),
                                                                          gfArredondar(l.custo, 2),
                                                                          gfArredondar(l.venda, 2),
                                                                          gfArredondar(l.resultado, 2)};
                                                     if (t.inserir(colunas, v) != kSqlExecutado) return kSqlErro;
                                                 }
                                                 return kSqlExecutado;
                                             });
    return {g.resultado, g.dados};
}

std::unique_ptr<report::Relatorio> gfCriarRptACust()
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptACust");
    r->orientacao = report::Orientacao::Paisagem;
    r->margens = QMarginsF(850, 850, 850, 850);
    const CabecalhoPadrao c =
        gfMontarCabecalhoPadrao(*r, QStringLiteral("Análise do Custo de Mercadorias Vendidas por Itens"));
    const double w = r->larguraUtil();
    const double col = 1700;
    const double valores = w - 6 * col;
    const auto direita = report::Alinhamento::Direita;
    const char* legendas[] = {"Estoque Inicial", "Compras", "Estoque Final", "Custos", "Vendas", "Resultado"};
    const char* campos[] = {"ValorEstoqueInicial", "ValorCompras", "ValorEstoqueFinal",
                            "ValorCusto",          "ValorVenda",   "ValorResultado"};
    QList<ColunaCabecalho> cab{{QStringLiteral("Referência"), 0, 1500},
                               {QStringLiteral("Descrição do Item"), 1600, valores - 1700}};
    for (int i = 0; i < 6; ++i)
        cab << ColunaCabecalho{QString::fromUtf8(legendas[i]), valores + i * col, col - 50, direita};
    gfAdicionarLegendas(*r, c.alturaCabecalho, cab);
    report::Secao& d = r->detalhe();
    d.altura = 260;
    const QString valor = QStringLiteral("###,###,##0.00");
    d.campo(QStringLiteral("Referencia"), QRectF(0, 0, 1500, 240), QStringLiteral("Referencia"));
    d.campo(QStringLiteral("Descricao"), QRectF(1600, 0, valores - 1700, 240), QStringLiteral("Descricao")).reduzindo();
    report::Secao& fim = r->rodapeRelatorio();
    fim.rotulo(QStringLiteral("lblResumo"), QRectF(valores - 1500, 100, 1400, 240), QStringLiteral("Resumo"))
        .comNegrito();
    for (int i = 0; i < 6; ++i) {
        const QString campo = QString::fromLatin1(campos[i]);
        d.campo(campo, QRectF(valores + i * col, 0, col - 50, 240), campo, valor).alinhado(direita);
        fim.soma(QStringLiteral("fnc") + campo, QRectF(valores + i * col, 100, col - 50, 240), campo, valor)
            .alinhado(direita)
            .comNegrito();
    }
    fim.altura = 400;
    return r;
}

} // namespace relatorios
