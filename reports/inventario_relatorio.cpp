#include "reports/inventario_relatorio.h"

#include "calc/consultas.h"
#include "calc/estoque.h"
#include "calc/estoque_terceiros.h"
#include "calc/leitores.h"
#include "common/execucao.h"
#include "common/extenso.h"
#include "common/formatacao.h"
#include "common/moldura_relatorio.h"
#include "common/globais.h"
#include "reports/estoque_relatorios_apoio.h"
#include "reports/trabalho_relatorio.h"
#include "platform/planilha/escritor_xlsx.h"

#include <QFile>

namespace relatorios {

namespace {

const QString ksTabelaInventario = QStringLiteral("RelatorioProduto");
const QString ksTituloInventario = QStringLiteral("RELATÓRIO DE INVENTARIO DE ITENS DE ESTOQUE");

// The price routine answers Brazilian text ("1.234,50").
double valorDoTextoInventario(const QString& texto)
{
    QString t = texto;
    return t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

double valorUnitarioInventario(const FiltroInventario& f, long produto, const db::Valor& venda, const QDate& fim)
{
    switch (f.base) {
    case BaseValorInventario::Venda: return gfArredondar(venda.toDouble(), 2);
    case BaseValorInventario::UltimaEntrada:
        return valorDoTextoInventario(gfPegarValorEntradaProduto(produto, fim, QStringLiteral("ULTIMOVALOR")));
    case BaseValorInventario::Medio: break;
    }
    // The average stops at the balance date, as the highest-value base does.
    return valorDoTextoInventario(gfPegarValorEntradaProduto(produto, gfLerDataDigitada(f.textoValorInicial),
                                                             QStringLiteral("MEDIASIMPLES"), fim));
}

bool entraNoNivel(NivelInventario nivel, double quantidade, const db::Valor& minimo, const db::Valor& maximo)
{
    switch (nivel) {
    case NivelInventario::Todos: return true;
    case NivelInventario::AbaixoMinimo: return !minimo.isNull() && quantidade < minimo.toDouble();
    case NivelInventario::AcimaMaximo: return !maximo.isNull() && quantidade > maximo.toDouble();
    }
    return true;
}

QString inicioFiltroInventario(const FiltroInventario& f)
{
    QString t = QStringLiteral("Filtro: ");
    if (f.terceiroId > 0) t += f.textoTerceiro + QStringLiteral(" -");
    switch (f.nivel) {
    case NivelInventario::Todos: t += QStringLiteral(" Todos os níveis de estoque, "); break;
    case NivelInventario::AbaixoMinimo: t += QStringLiteral(" Níveis de estoque abaixo do permitido, "); break;
    case NivelInventario::AcimaMaximo: t += QStringLiteral(" Níveis de estoque acima do permitido, "); break;
    }
    if (!f.referenciaInicial.isEmpty())
        t += QStringLiteral(" Produtos: ") + f.referenciaInicial + QStringLiteral(" à ") + f.referenciaFinal
             + QStringLiteral(", ");
    else
        t += QStringLiteral(" Produtos: Todos, ");
    return t;
}

QString apuracaoInventario(const FiltroInventario& f)
{
    switch (f.base) {
    case BaseValorInventario::Venda: return QStringLiteral(" Apuração: Valor de Venda");
    case BaseValorInventario::UltimaEntrada: return QStringLiteral(" Apuração: Último Valor de Entrada");
    case BaseValorInventario::Medio: break;
    }
    return QStringLiteral(" Apuração: Valor de Médio apartir de ") + f.textoValorInicial;
}

report::Dados lerProdutosInventario(const FiltroInventario& f)
{
    QString sql = QStringLiteral(
        "SELECT Produto.ProdutoID, Produto.Codigo, Produto.Descricao, Produto.ValorReais, Produto.QuantidadeMinima, "
        "Produto.QuantidadeMaxima, Produto.SituacaoTributaria, UnidadeMedida.Simbologia, "
        "SubGrupoProduto.Descricao AS GrupoDescricao, ClassificacaoFiscal.Codigo AS Ncm "
        "FROM ((Produto INNER JOIN UnidadeMedida ON Produto.UnidadeMedidaID = UnidadeMedida.UnidadeMedidaID) "
        "INNER JOIN SubGrupoProduto ON Produto.SubGrupoProdutoID = SubGrupoProduto.SubGrupoProdutoID) "
        "LEFT JOIN ClassificacaoFiscal ON Produto.ClassificacaoFiscalID = ClassificacaoFiscal.ClassificacaoFiscalID "
        "WHERE Produto.ControlarEstoque = 1");
    QVariantList p;
    if (f.subGrupoId > 0) {
        sql += QStringLiteral(" AND Produto.SubGrupoProdutoID = ?");
        p << qlonglong(f.subGrupoId);
    }
    if (!f.referenciaInicial.isEmpty()) {
        sql += QStringLiteral(" AND Produto.Codigo >= ? AND Produto.Codigo <= ?");
        p << f.referenciaInicial << f.referenciaFinal;
    }
    if (f.somenteExibidos) sql += QStringLiteral(" AND Produto.ExibirSaida = 1");
    sql += QStringLiteral(" ORDER BY Produto.ProdutoID");
    db::Recordset rs = calc::consultar(sql, p);
    return report::Dados::doRecordset(rs);
}

QString ordemInventario(OrdemInventario o)
{
    switch (o) {
    case OrdemInventario::ValorProduto: return QStringLiteral("ValorReais, ");
    case OrdemInventario::Referencia: return QStringLiteral("Codigo, ");
    case OrdemInventario::Alfabetica: return QStringLiteral("Descricao, ");
    case OrdemInventario::Ncm: return QStringLiteral("ClassificacaoNcm, ");
    case OrdemInventario::Nenhuma: break;
    }
    return {};
}

// The report's rows: ValorTotal kept to cents, the chosen order, then the order written.
report::Dados lerLinhasInventario(const FiltroInventario& f)
{
    QString sql = QStringLiteral("SELECT Codigo, Descricao, ClassificacaoNcm, SituacaoTributariaICMS, ValorReais, "
                                 "Simbologia, QuantidadeAtual FROM RelatorioProduto WHERE NumeroHD = ?");
    if (f.somenteMaiorZero) sql += QStringLiteral(" AND QuantidadeAtual > 0");
    sql += QStringLiteral(" ORDER BY ") + ordemInventario(f.ordem) + QStringLiteral("Sequencia");
    db::Recordset rs = calc::consultar(sql, {gsNumeroHD});
    const report::Dados lidas = report::Dados::doRecordset(rs);
    QStringList colunas = lidas.colunas();
    colunas << QStringLiteral("ValorTotal");
    report::Dados d(colunas);
    for (int i = 0; i < lidas.quantidadeLinhas(); ++i) {
        QVariantList linha;
        for (int c = 0; c < lidas.quantidadeColunas(); ++c) linha << lidas.valor(i, c).variant();
        linha << gfArredondar(lidas.valor(i, 4).toDouble() * lidas.valor(i, 6).toDouble(), 2);
        d.acrescentar(linha);
    }
    return d;
}

} // namespace

Inventario msImprimirInventario(const FiltroInventario& f, qint16 piPermissao)
{
    Inventario r;
    const QDate fim = gfLerDataDigitada(f.textoFinal);
    const report::Dados produtos = lerProdutosInventario(f);
    const int total = produtos.quantidadeLinhas();
    r.filtro = inicioFiltroInventario(f);
    if (total > 0)
        r.filtro += f.subGrupoId > 0 ? QStringLiteral(" grupo: ") + produtos.valor(0, 8).toString()
                                     : QStringLiteral(" todos os grupos.");
    const QStringList colunas{QStringLiteral("Codigo"),
                              QStringLiteral("Descricao"),
                              QStringLiteral("ValorReais"),
                              QStringLiteral("Simbologia"),
                              QStringLiteral("QuantidadeAtual"),
                              QStringLiteral("ClassificacaoNcm"),
                              QStringLiteral("SituacaoTributariaICMS")};
    r.resultado = gfConstruirTrabalho(ksTabelaInventario, piPermissao, [&](ConstrucaoTrabalho& t) {
        if (t.limpar() != kSqlExecutado) return kSqlErro;
        LinhasTrabalho linhas(ksTabelaInventario, piPermissao, QStringLiteral("Sequencia"));
        // The stock of every product in one pass over the history, as the closing sums it: own
        // goods, or those the third party holds.
        const QHash<long, double> estoques =
            f.terceiroId > 0 ? calc::estoquesTerceiroAteData(f.terceiroId, fim) : calc::estoquesAteData(fim);
        for (int i = 0; i < total; ++i) {
            const long produto = long(produtos.valor(i, 0).toLongLong());
            const double quantidade = estoques.value(produto);
            if (entraNoNivel(f.nivel, quantidade, produtos.valor(i, 4), produtos.valor(i, 5))) {
                const double unitario = valorUnitarioInventario(f, produto, produtos.valor(i, 3), fim);
                const int e =
                    linhas.inserir(colunas, {produtos.valor(i, 1).toString(), produtos.valor(i, 2).toString(), unitario,
                                             produtos.valor(i, 7).toString(), gfArredondar(quantidade, 2),
                                             produtos.valor(i, 9).toString(), produtos.valor(i, 6).toString()});
                if (e != kSqlExecutado) return e;
            }
            gfMostrarProgressoItens(i + 1, total);
        }
        r.dados = lerLinhasInventario(f);
        return t.limpar();
    });
    if (!r.resultado.ok) r.dados = report::Dados();
    r.filtro += apuracaoInventario(f);
    return r;
}

QString gfSituacaoInventario(const FiltroInventario& f)
{
    return QStringLiteral("Situação existente em ") + gfEscreverDataExtenso(gfLerDataDigitada(f.textoFinal));
}

std::unique_ptr<report::Relatorio> gfCriarRptProdu()
{
    auto r = std::make_unique<report::Relatorio>();
    r->titulo = QStringLiteral("rptProdu");
    r->margens = QMarginsF(850, 850, 850, 850);
    const CabecalhoPadrao c = gfMontarCabecalhoPadrao(*r, QString());
    r->controle(QStringLiteral("lblTitulo")).reduzir = true;
    report::Secao& cab = r->cabecalhoPagina();
    const double w = r->larguraUtil();
    cab.rotulo(QStringLiteral("lblCabecalho"), QRectF(0, c.alturaCabecalho, w, 260), ksTituloInventario)
        .comNegrito()
        .alinhado(report::Alinhamento::Centro);
    cab.rotulo(QStringLiteral("lblSituacao"), QRectF(0, c.alturaCabecalho + 260, w, 240), QString());
    const double n = 1300;
    gfMontarColunasListagem(*r, c.alturaCabecalho + 540,
                            {ColunaListagem::texto(QStringLiteral("Referência"), QStringLiteral("Codigo"), 1300),
                             ColunaListagem::texto(QStringLiteral("Descrição"), QStringLiteral("Descricao"),
                                                   w - 1300 - 1100 - 800 - 3 * n),
                             ColunaListagem::texto(QStringLiteral("NBM/NCM"), QStringLiteral("ClassificacaoNcm"), 1100),
                             ColunaListagem::texto(QStringLiteral("Medida"), QStringLiteral("Simbologia"), 800),
                             ColunaListagem::numero(QStringLiteral("Unitario"), QStringLiteral("ValorReais"), n),
                             ColunaListagem::numero(QStringLiteral("Quantidade"), QStringLiteral("QuantidadeAtual"), n),
                             ColunaListagem::numero(QStringLiteral("Valor Total"), QStringLiteral("ValorTotal"), n)});
    report::Secao& fim = r->rodapeRelatorio();
    fim.linha(QStringLiteral("linTotais"), QPointF(0, 40), QPointF(w, 40));
    fim.rotulo(QStringLiteral("lblValorTotal"), QRectF(w - 6500, 100, 4000, 240),
               QStringLiteral("Valor Total do Inventario R$"))
        .comNegrito();
    fim.soma(QStringLiteral("fncValorTotal"), QRectF(w - 2500, 100, 2440, 240), QStringLiteral("ValorTotal"),
             ksFormatoValor)
        .alinhado(report::Alinhamento::Direita)
        .comNegrito();
    fim.rotulo(QStringLiteral("lblQuantidadeTotal"), QRectF(w - 6500, 360, 4000, 240),
               QStringLiteral("Quantidade Total Apurada"))
        .comNegrito();
    fim.soma(QStringLiteral("fncQuantidadeTotal"), QRectF(w - 2500, 360, 2440, 240), QStringLiteral("QuantidadeAtual"),
             ksFormatoValor)
        .alinhado(report::Alinhamento::Direita)
        .comNegrito();
    fim.altura = 640;
    return r;
}

comum::Resultado gfExportarInventario(const QString& psArquivo, const Inventario& pInventario, const QString& psUnidade,
                                      const FiltroInventario& pFiltro)
{
    const auto falha = [&](const QString& texto) {
        return comum::Resultado::emCaixa(texto + psArquivo, comum::Caixa::Erro);
    };
    planilha::EscritorXlsx livro(psArquivo);
    if (!livro.aberto()) return falha(QStringLiteral("Não foi possível criar a planilha "));
    livro.texto(0, 0, ksTituloInventario);
    livro.texto(1, 0, psUnidade);
    livro.texto(3, 0, QStringLiteral("SALDO EXISTENTE EM ") + pFiltro.textoFinal);
    const char* titulos[] = {"REFERÊNCIA", "DESCRIÇÃO", "NBM/NCM", "MEDIDA", "UNITARIO", "QUANTIDADE", "VALOR TOTAL"};
    for (int c = 0; c < 7; ++c) livro.texto(5, c, QString::fromUtf8(titulos[c]));
    livro.estiloColuna(4, planilha::EstiloCelula::DuasCasas);
    const report::Dados& d = pInventario.dados;
    for (int i = 0; i < d.quantidadeLinhas(); ++i) {
        const int linha = 6 + i;
        livro.texto(linha, 0, d.valor(i, QStringLiteral("Codigo")).toString());
        livro.texto(linha, 1, d.valor(i, QStringLiteral("Descricao")).toString().toUpper());
        livro.texto(linha, 2, d.valor(i, QStringLiteral("ClassificacaoNcm")).toString());
        livro.texto(linha, 3, d.valor(i, QStringLiteral("Simbologia")).toString().toUpper());
        livro.numero(linha, 4, d.valor(i, QStringLiteral("ValorReais")).toDouble(), planilha::EstiloCelula::DuasCasas);
        livro.numero(linha, 5, d.valor(i, QStringLiteral("QuantidadeAtual")).toDouble());
        livro.numero(linha, 6, d.valor(i, QStringLiteral("ValorTotal")).toDouble());
    }
    if (!livro.concluir()) return falha(QStringLiteral("Não foi possível gravar a planilha "));
    return comum::Resultado::sucesso();
}

} // namespace relatorios
